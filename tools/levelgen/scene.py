"""The scene document vocabulary: objects, components, meshes, texts, identifiers, and the local
frame of a building that faces the plaza.

Everything here returns plain dictionaries in the shape the scene loader reads
(platform/scene/SceneLoader.h); references between objects are paths of names from a root.
"""

import math
import uuid

# Identifiers are derived from the level and the object's path, so regenerating a level keeps
# every save key as it was; a renamed object gets a new key (its old save no longer applies).
GUID_NAMESPACE = uuid.UUID("4f3c2a18-7b6e-4d51-9a0c-5e2f1d7b8c36")

CROP_LAYER = 8  # the plants' layer: the farm tool's reach sees this layer only


def guid(level, path):
    return str(uuid.uuid5(GUID_NAMESPACE, f"sugarworks/{level}/{path}"))


def material(name):
    return f"asset:materials/{name}.json"


def rounded(values):
    """Coordinates with a few decimals: the files stay readable and diff well."""
    return [round(float(v), 3) + 0.0 for v in values]


def node(name, at=None, rotation=None, scale=None, components=None, children=None, **keys):
    """One scene object. `keys` may give tag, layer, active, guid or template."""
    obj = {"name": name}
    for key in ("tag", "layer", "active", "guid", "template"):
        if key in keys:
            obj[key] = keys[key]
    unknown = set(keys) - {"tag", "layer", "active", "guid", "template"}
    if unknown:
        raise ValueError(f"{name}: unknown object keys {sorted(unknown)}")
    transform = {}
    if at is not None:
        transform["position"] = rounded(at)
    if rotation is not None:
        transform["rotation"] = rounded(rotation)
    if scale is not None:
        transform["scale"] = rounded(scale)
    if transform:
        obj["transform"] = transform
    if components:
        obj["components"] = list(components)
    if children:
        obj["children"] = list(children)
    return obj


def comp(type_name, **fields):
    return {"type": type_name, **fields}


def mesh(name, shape, mat, at=None, scale=None, rotation=None):
    return node(name, at=at, scale=scale, rotation=rotation,
                components=[comp("MeshRenderer", mesh=shape, material=material(mat))])


def text(name, words, at, size=1.0, color="#ffffff"):
    return node(name, at=at, components=[comp("WorldText", text=words, color=color, fontSize=size,
                                              alignment="Center")])


def polar(radius, degrees):
    """The ground point at `radius` from the plaza's centre, `degrees` clockwise from +Z (north)."""
    a = math.radians(degrees)
    return (radius * math.sin(a), 0.0, radius * math.cos(a))


class Frame:
    """A building's frame on the ground: origin at the building, local +Z facing the plaza's centre
    (yaw about +Y, which turns +Z toward +X), so the zones in front of it face the player."""

    def __init__(self, origin):
        self.origin = origin
        self.yaw = math.degrees(math.atan2(-origin[0], -origin[2]))
        y = math.radians(self.yaw)
        self.right = (math.cos(y), 0.0, -math.sin(y))
        self.forward = (math.sin(y), 0.0, math.cos(y))

    def rotation(self):
        return [0.0, self.yaw, 0.0]

    def to_local(self, world):
        d = [world[i] - self.origin[i] for i in range(3)]
        return (dot(d, self.right), d[1], dot(d, self.forward))

    def to_world(self, local):
        return tuple(self.origin[i] + local[0] * self.right[i] + local[2] * self.forward[i] +
                     (local[1] if i == 1 else 0.0) for i in range(3))


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))
