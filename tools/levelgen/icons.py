"""The pictures of the resource kinds (assets/icons.json): what the catalogue's icon texts
(<sprite=NAME>) draw inside prices, gains and the HUD's chips, a line high wherever they stand.

Each icon is a few shapes drawn in order. They are laid out here in pixels of a 56-pixel square
(the HUD chip's icon, where they were first drawn) and written in line heights.
"""

SQUARE = 56.0

# The icon of each kind the catalogue knows, by its name in the markup.
KIND_ICON = {"Coin": "coin", "RawSugar": "cane", "Lolipop01": "lollipop", "Candy": "candy", "Donut01": "donut"}


def shape(kind, at, size, color, **look):
    part = {"shape": kind}
    if at != (0, 0):
        part["at"] = [round(v / SQUARE, 4) for v in at]
    part["size"] = [round(v / SQUARE, 4) for v in size]
    part["color"] = color
    for key in ("strokeWidth", "outlineWidth", "cornerRadius"):
        if key in look:
            look[key] = round(look[key] / SQUARE, 4)
    part.update(look)
    return part


ICONS = {
    "coin": [
        shape("Circle", (0, 0), (50, 50), "#ffd23f", outlineWidth=3, outlineColor="#b07d0a"),
        shape("Circle", (0, 0), (34, 34), "#e9a90e", strokeWidth=3),
    ],
    "cane": [
        shape("Polygon", (10, 12), (26, 26), "#4e9a2e", sideCount=3, rotation=-35),
        shape("Rectangle", (-3, 0), (16, 52), "#8fd14f", cornerRadius=6, outlineWidth=2, outlineColor="#3e7a1e"),
        shape("Rectangle", (-3, 9), (20, 4), "#3e7a1e", cornerRadius=2),
        shape("Rectangle", (-3, -9), (20, 4), "#3e7a1e", cornerRadius=2),
    ],
    "lollipop": [
        shape("Rectangle", (0, -14), (7, 28), "#fafafa", cornerRadius=3, outlineWidth=1, outlineColor="#9a9a9a"),
        shape("Circle", (0, 8), (38, 38), "#ff4f9a", outlineWidth=2, outlineColor="#b3195e"),
        shape("Circle", (0, 8), (22, 22), "#ffd0e6", strokeWidth=3),
    ],
    "candy": [
        shape("Polygon", (-17, 0), (22, 22), "#b27ad6", sideCount=3, rotation=-90),
        shape("Polygon", (17, 0), (22, 22), "#b27ad6", sideCount=3, rotation=90),
        shape("Circle", (0, 0), (30, 30), "#8e44ad", outlineWidth=2, outlineColor="#5b2372"),
    ],
    "donut": [
        shape("Circle", (0, 0), (50, 50), "#d2915a", strokeWidth=16, outlineWidth=2, outlineColor="#8a5326"),
        shape("Circle", (0, 0), (44, 44), "#ff8fc0", strokeWidth=9),
    ],
}


def markup(kind):
    """The catalogue's icon text of a kind."""
    return f"<sprite={KIND_ICON[kind]}>"


def document():
    return {"icons": ICONS}
