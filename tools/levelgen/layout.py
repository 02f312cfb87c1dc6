"""Checks that a level can be played by walking in straight lines.

Nothing solid stands between the places worth walking to (zones are triggers, plants too), but
walking through a zone on the way is not always harmless: an upgrade zone takes coins, a donate
zone takes goods. So the straight line between any two places must keep clear, with room for the
character's body, of every zone that takes, except those of the building a walk starts or ends at
(its zones sit side by side: leaving one of them by way of its neighbour feeds the same building).
Collect zones only give, so walks may cross them. Zones must not overlap, and none may lie within
the farm tool's reach of a plant (standing there would start the sickle).
"""

import math

from .facilities import ZONE_SIZE

BODY_RADIUS = 0.4   # the character's capsule
CLEARANCE = 0.3     # room left beside a zone on the way past it


def local_xz(point, zone):
    """`point` in the zone's own frame (its box is axis-aligned there)."""
    y = math.radians(zone.yaw)
    dx, dz = point[0] - zone.centre[0], point[2] - zone.centre[2]
    return (dx * math.cos(y) - dz * math.sin(y), dx * math.sin(y) + dz * math.cos(y))


def segment_box_distance(a, b, half):
    """Distance in the plane between segment ab and the square [-half, half]^2 (0 when they meet)."""
    best = float("inf")
    steps = 64
    for i in range(steps + 1):
        t = i / steps
        x = a[0] + (b[0] - a[0]) * t
        z = a[1] + (b[1] - a[1]) * t
        dx = max(abs(x) - half, 0.0)
        dz = max(abs(z) - half, 0.0)
        best = min(best, math.hypot(dx, dz))
    return best


def problems(zones, targets, plants, reach):
    """Every layout fault as a line of text; empty when the level is sound. `targets` maps each
    place's name to (position, the building whose zone it is, or None)."""
    found = []
    half = ZONE_SIZE / 2
    for i, a in enumerate(zones):
        for b in zones[i + 1:]:
            if math.dist(a.centre, b.centre) < ZONE_SIZE * math.sqrt(2):
                found.append(f"zones {a.path} and {b.path} overlap")
    names = sorted(targets)
    for i, first in enumerate(names):
        for second in names[i + 1:]:
            (a, owner_a), (b, owner_b) = targets[first], targets[second]
            for zone in zones:
                if not zone.takes or zone.owner in (owner_a, owner_b):
                    continue
                d = segment_box_distance(local_xz(a, zone), local_xz(b, zone), half)
                if d < BODY_RADIUS + CLEARANCE:
                    found.append(f"the walk {first} -> {second} passes through {zone.path}")
    for zone in zones:
        for plant in plants:
            if math.dist(zone.centre, plant) < reach + half + 0.5:
                found.append(f"{zone.path} lies within the farm tool's reach of a plant")
                break
    return found
