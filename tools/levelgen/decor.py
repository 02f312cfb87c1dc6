"""Decoration that no game rule reads: it stands beside the economy and never on a walk between
two places, and has no collider, so nothing plays differently with or without it."""

from .scene import comp, material, node, rounded

CRATE = (0.7, 0.45, 0.45)  # a sugar crate, as the carried ones look


def crate_row(name, points, along=8, high=2):
    """Sugar crates waiting by the field: `along` to a row on a curve through `points` (world
    ground points), stacked `high`. The library's PlaceOnSpline spreads them over the curve's
    length when the scene loads, each turned along the curve. Its offsets across the curve are
    in each crate's own scaled units: a gap of 1.05 stacks the next crate a hair above."""
    crates = [node(f"Crate{i}", scale=CRATE, components=[
        comp("MeshRenderer", mesh="Cube", material=material("sugar_crate"))]) for i in range(along * high)]
    return node(name, children=[
        node("Path", components=[comp("Spline", points=[rounded(p) for p in points])]),
        node("Crates", components=[comp(
            "PlaceOnSpline", tracer=f"{name}/Path", count=[1, high, along], gapVec2=[1, 1.05], angleOffset=[0, 90, 0],
            positionOffset=[0, 0.5])], children=crates),
    ])
