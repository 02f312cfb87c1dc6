"""The buildings of a level, each a small description that builds its scene object.

Every building stands on the building ring, facing the plaza; its trigger zones lie on the zone
ring in front of it, at the angles the description gives, so that the straight line between any
two zones crosses the open plaza (layout.py checks it). A zone is where the player stands: the
tutorial's arrow and any autopilot walk to its centre.

Each build() returns a Built: the object tree, the zones (for the layout check), the places worth
walking to, and what the level's catalogue must hold for the building's kinds.
"""

import math
import re
from dataclasses import dataclass, field as dc_field
from typing import Optional

from . import feedback
from .scene import CROP_LAYER, Frame, comp, guid, mesh, node, polar

ZONE_SIZE = 3.0  # zones are ZONE_SIZE x 2 x ZONE_SIZE trigger boxes

ZONE_LOOKS = {
    "Donate": ("zone_donate", "FEED"),
    "Collect": ("zone_collect", "COLLECT"),
    "Upgrade": ("zone_upgrade", "UPGRADE"),
}
# The word painted on a zone's marker: a line's height in world units, smaller for a long word
# so that it fits beside an upgrade zone's bar (which lies along the zone's back edge; the word
# moves a little away from it).
# Every zone's word is the same size: the longest word fits.
ZONE_WORD_WIDTH = 2.1
ZONE_WORD_ADVANCE = 0.62  # a capital's width in line heights, about
LONGEST_ZONE_WORD = 7     # "COLLECT", "UPGRADE"
ZONE_WORD_SIZE = round(ZONE_WORD_WIDTH / (ZONE_WORD_ADVANCE * LONGEST_ZONE_WORD), 3)
UPGRADE_WORD_SHIFT = 0.25


def zone_word_size(word):
    if len(word) > LONGEST_ZONE_WORD:
        raise ValueError(f"zone word {word!r} is longer than {LONGEST_ZONE_WORD} letters")
    return ZONE_WORD_SIZE

# The signs over a building (its name, then its price bubble above) stand one above the other on
# the screen. The play camera looks north and down at CAMERA_PITCH, so they are stacked along the
# camera's up direction, which keeps the screen distance between them whatever the building's
# turn (the signs' group turns back to face north). Distances are in world units on the screen.
CAMERA_PITCH = 55
SCREEN_UP = (0.0, math.cos(math.radians(CAMERA_PITCH)), math.sin(math.radians(CAMERA_PITCH)))
LABEL_SIZE = 0.9       # a building's name
PRICE_SIZE = 0.8       # the bubble's main line (price and icon)
LEVEL_SIZE = 0.5       # the bubble's level line ("LV2")
PLATE_PAD = 0.25       # a plate is this many line heights wider than its text on every side
BUBBLE_GROWTH = 1.5    # the bubble's size in the info zone (InfoBubble.LARGE_SCALE)
SIGN_GAP = 0.15
LABEL_PLATE = "#1d2330c8"
PRICE_PLATE = "#ffffff"
LEVEL_PLATE = "#2d4a86"


def plate_height(size):
    return size * (1 + 2 * PLATE_PAD)


# From the name label to the bubble's level line, and from that to the price line (within the
# bubble, so both grow apart as it grows): room for the grown bubble.
BUBBLE_ABOVE_LABEL = (plate_height(LABEL_SIZE) / 2 + BUBBLE_GROWTH * plate_height(LEVEL_SIZE) / 2 + SIGN_GAP)
PRICE_ABOVE_LEVEL = (plate_height(LEVEL_SIZE) + plate_height(PRICE_SIZE)) / 2 + SIGN_GAP


def along_screen_up(distance):
    return tuple(distance * c for c in SCREEN_UP)


@dataclass
class Zone:
    path: str         # the zone object's path in the scene
    centre: tuple     # world position of its centre on the ground
    yaw: float        # its box turns with its building
    owner: str        # the building it serves
    takes: bool       # it takes from the player (donate, upgrade); a collect zone only gives

    @staticmethod
    def of(owner, name, flags, centre, yaw):
        return Zone(f"{owner}/{name}", centre, yaw, owner, flags[0] != "Collect")


@dataclass
class Built:
    node: dict
    zones: list = dc_field(default_factory=list)
    # Where the player goes, by name ("Factory/DonateZone"): world positions on the ground.
    targets: dict = dc_field(default_factory=dict)
    plants: list = dc_field(default_factory=list)
    items: set = dc_field(default_factory=set)    # kinds whose item the catalogue must hold
    models: set = dc_field(default_factory=set)   # kinds whose product model it must hold


class Context:
    """What every building of one level shares: the level's name (for identifiers), the two
    rings, and its data sheets (each facility's skins follow its sheet's rows)."""

    def __init__(self, level, zone_ring, building_ring, sheet_rows):
        self.level = level
        self.zone_ring = zone_ring
        self.building_ring = building_ring
        self.sheet_rows = sheet_rows

    def rows(self, sheet):
        return self.sheet_rows(sheet)


def sheet_ref(sheet):
    return f"asset:sheets/{sheet}.json"


def unlock_component(unlock):
    """FacilityUnlockCondition from [(facility, level), ...] (at most two)."""
    if not unlock:
        return []
    if len(unlock) > 2:
        raise ValueError("an unlock condition names at most two facilities")
    fields = {}
    for (facility, level), letter in zip(unlock, "AB"):
        fields[f"requireFacility{letter}"] = facility
        fields[f"requireLevel{letter}"] = level
    return [comp("FacilityUnlockCondition", **fields)]


def zone_node(owner, name, flags, local, yaw_local=0.0, word=None):
    """A trigger zone `name` under `owner` at `local`, with a floor marker and a word painted on it
    (the kind's word unless `word` is given)."""
    look, kind_word = ZONE_LOOKS[flags[0]]
    word = word or kind_word
    return node(
        name, at=local, rotation=[0, yaw_local, 0] if yaw_local else None,
        components=[
            comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[ZONE_SIZE, 2, ZONE_SIZE]),
            comp("FacilityCollider", fcType=flags if len(flags) > 1 else flags[0]),
        ],
        children=[
            mesh("Marker", "Cube", look, at=(0, 0.02, 0), scale=(ZONE_SIZE, 0.04, ZONE_SIZE)),
            node("Word", at=(0, 0.06, UPGRADE_WORD_SHIFT if flags[0] == "Upgrade" else 0), components=[
                comp("WorldText", text=word, color="#1b1b1b", fontSize=zone_word_size(word), alignment="Center",
                     facing="Ground")]),
        ] + ([feedback.upgrade_bar(owner, name, ZONE_SIZE)] if flags[0] == "Upgrade" else []))


def display_name(name):
    """"LolipopFactory" reads as "LOLIPOP FACTORY"."""
    return re.sub(r"(?<=[a-z])(?=[A-Z])", " ", name).upper()


def label_text(words, size, color, plate, on_top, order):
    return comp("WorldText", text=words, color=color, fontSize=size, alignment="Center", sortingOrder=order,
                drawOnTop=on_top, plateColor=plate, platePadding=PLATE_PAD)


def signs(owner, words, at, yaw, picture=False, bubble=True):
    """The signs over a building at `at` (its local position): its name on a dark plate and, above
    it, the price bubble (main line on a white plate, level line on a blue one; for research a
    picture beside the main line). Drawn over the world, so that neither the building, its pile
    nor a carried stack hides them."""
    path = f"{owner}/Signs/Bubble"
    fields = {"mainLabel": f"{path}/Main", "subLabel": f"{path}/Sub"}
    children = [
        node("Sub", components=[label_text("", LEVEL_SIZE, "#ffffff", LEVEL_PLATE, True, 31)]),
        node("Main", at=along_screen_up(PRICE_ABOVE_LEVEL),
             components=[label_text("", PRICE_SIZE, "#202020", PRICE_PLATE, True, 31)]),
    ]
    if picture:
        fields["mainSprite"] = f"{path}/Picture"
        children.append(node("Picture", at=tuple(a + b for a, b in zip(along_screen_up(PRICE_ABOVE_LEVEL),
                                                                        (-2.0, 0, 0))),
                             scale=(0.8, 0.8, 0.8), components=[comp("SpriteRenderer", sortingOrder=32)]))
    items = [node("Label", components=[label_text(words, LABEL_SIZE, "#ffffff", LABEL_PLATE, True, 30),
                                       comp("SceneLabel", mainLabel=f"{owner}/Signs/Label")])]
    if bubble:
        items.append(node("Bubble", at=along_screen_up(BUBBLE_ABOVE_LABEL),
                          components=[comp("InfoBubble", **fields)], children=children))
    # The group turns back against the building's yaw: its children's offsets are world axes.
    return node("Signs", at=at, rotation=[0, -yaw, 0] if yaw else None, components=[comp("SignClearance")],
                children=items)


def skin_nodes(rows, body_mat, roof_mat, width, depth):
    """One look per data-sheet row: each level a little taller, with a roof of its own colour."""
    skins = []
    for level in range(rows):
        height = 2.4 + 0.6 * level
        skins.append(node(f"Lv{level}", active=level == 0, children=[
            mesh("Body", "Cube", body_mat, at=(0, height / 2, 0), scale=(width, height, depth)),
            mesh("Roof", "Cube", roof_mat, at=(0, height + 0.2, 0),
                 scale=(width + 0.4, 0.4, depth + 0.4)),
            mesh("Sign", "Cube", f"level{min(level, 3)}", at=(0, height * 0.6, depth / 2 + 0.05),
                 scale=(0.6 * (level + 1), 0.4, 0.1)),
        ]))
    return skins


def vfx(at, colour):
    return node("UpgradeVFX", at=at, components=[comp("ParticleEffect", duration=1.2, startColor=colour)])


def pile(name, kind, at, count_x=4, count_z=3):
    return node(name, at=at, components=[comp("ResourcePile", resType=kind, countX=count_x, countZ=count_z)])


def pile_with_label(owner, name, kind, at, count_x=4, count_z=3):
    """A pile whose "MAX" sign shows while it holds its capacity."""
    path = f"{owner}/{name}"
    obj = pile(name, kind, at, count_x, count_z)
    obj["components"][0]["maxLabel"] = f"{path}/Full"
    obj["children"] = [node("Full", active=False, at=(1.2, 2.2, -0.5), components=[
        comp("WorldText", text="MAX", color="#ff4040", fontSize=0.8, alignment="Center")])]
    return obj


class RingBuilding:
    """A building on the building ring whose zones lie at the given angles of the zone ring. A
    building that sets `radius` stands elsewhere on its spoke: its zone `radius` from the centre,
    the building behind it (the chest in the middle of the plaza, a door out beyond the ring)."""
    radius = None

    def zone_radius(self, ctx):
        return ctx.zone_ring if self.radius is None else self.radius

    def frame(self, ctx, angle):
        if self.radius is None:
            return Frame(polar(ctx.building_ring, angle))
        return Frame(polar(self.radius + (ctx.building_ring - ctx.zone_ring), angle))

    def zone(self, ctx, frame, owner, name, flags, angle, built, inset=0.0, word=None):
        world = polar(self.zone_radius(ctx) - inset, angle)
        local = frame.to_local(world)
        built.zones.append(Zone.of(owner, name, flags, world, frame.yaw))
        built.targets[f"{owner}/{name}"] = world
        return zone_node(owner, name, flags, local, word=word)


@dataclass
class Treasure(RingBuilding):
    """The chest of coins that starts a level."""
    name: str
    angle: float
    sheet: str
    kind: str = "Coin"
    radius: Optional[float] = None

    def build(self, ctx):
        frame = self.frame(ctx, self.angle)
        built = Built(node=None, items={self.kind})
        children = [
            mesh("Chest", "Cube", "chest", at=(0, 0.6, 0), scale=(2.2, 1.2, 1.4)),
            mesh("Lid", "Cube", "chest_lid", at=(0, 1.3, -0.2), scale=(2.3, 0.3, 1.5)),
            pile("Pile", self.kind, at=(-1.2, 1.5, 0.4), count_x=4, count_z=2),
            signs(self.name, "TREASURE", (0, 2.6, 0), frame.yaw, bubble=False),
            self.zone(ctx, frame, self.name, "CollectZone", ["Collect"], self.angle, built),
        ]
        built.node = node(self.name, at=frame.origin, rotation=frame.rotation(),
                          guid=guid(ctx.level, self.name),
                          components=[comp("TreasureFC", dataSheet=sheet_ref(self.sheet),
                                           resourcePile=f"{self.name}/Pile")],
                          children=children)
        return built


@dataclass
class Research(RingBuilding):
    """The research station: paid step by step, each step in its own kind."""
    name: str
    angle: float
    sheet: str
    entries: list  # [(amount, kind), ...]: entry i takes the station from level i to i + 1
    unlock: Optional[list] = None
    radius: Optional[float] = None

    def build(self, ctx):
        frame = self.frame(ctx, self.angle)
        built = Built(node=None)
        children = [
            mesh("Base", "Cube", "research", at=(0, 1.2, 0), scale=(4, 2.4, 3.5)),
            mesh("Dome", "Sphere", "research_dome", at=(0, 2.6, 0), scale=(3, 2, 3)),
            mesh("Mast", "Cylinder", "steel", at=(1.3, 3.6, -0.8), scale=(0.1, 1.2, 0.1)),
            signs(self.name, "RESEARCH", (0, 4.4, 0), frame.yaw, picture=True),
            self.zone(ctx, frame, self.name, "UpgradeZone", ["Upgrade", "Info"], self.angle, built),
        ]
        entries = [{"resAmount": amount, "resType": kind} for amount, kind in self.entries]
        built.node = node(self.name, at=frame.origin, rotation=frame.rotation(),
                          guid=guid(ctx.level, self.name),
                          components=[comp("ResearchFC", dataSheet=sheet_ref(self.sheet),
                                           infoBubble=f"{self.name}/Signs/Bubble",
                                           researchEntries=entries)] + unlock_component(self.unlock),
                          children=children)
        return built


@dataclass
class Field:
    """A sugar cane field: a grid of plants around its harvest spot at `angle`, `radius` from the
    plaza's centre, and its upgrade zone straight behind the plants (seen from the plaza), so that
    no walk to the harvest spot crosses it. The plants are triggers on the crop layer: they block
    no walk, and the farm tool alone sees them."""
    name: str
    angle: float
    sheet: str
    radius: float = 15.0
    upgrade_behind: float = 7.0  # from the harvest spot, away from the plaza
    grid: tuple = (3, 3)
    spacing: float = 1.2
    regenerate: float = 15.0
    drops: int = 3
    health: int = 3
    kind: str = "RawSugar"
    unlock: Optional[list] = None

    def build(self, ctx):
        centre = polar(self.radius, self.angle)
        frame = Frame(centre)
        built = Built(node=None, items={self.kind})
        plants = []
        cols, rows = self.grid
        for r in range(rows):
            for c in range(cols):
                local = ((c - (cols - 1) / 2) * self.spacing, 0.0, (r - (rows - 1) / 2) * self.spacing)
                plants.append(self.plant(len(plants), local))
                built.plants.append(frame.to_world(local))
        upgrade_local = (0.0, 0.0, -self.upgrade_behind)  # local +Z faces the plaza
        upgrade_world = frame.to_world(upgrade_local)
        built.zones.append(Zone.of(self.name, "UpgradeZone", ["Upgrade"], upgrade_world, frame.yaw))
        built.targets[f"{self.name}/UpgradeZone"] = upgrade_world
        built.targets[f"{self.name}/HarvestSpot"] = centre
        soil = (cols * self.spacing + 1.2, 0.04, rows * self.spacing + 1.2)
        children = [
            mesh("Soil", "Cube", "soil", at=(0, 0.02, 0), scale=soil),
            node("HarvestSpot"),
            node("Plants", children=plants),
            signs(self.name, "SUGAR CANE", (0, 0.0, -self.signs_behind(soil)), frame.yaw),
            zone_node(self.name, "UpgradeZone", ["Upgrade", "Info"], upgrade_local),
        ]
        built.node = node(self.name, at=centre, rotation=frame.rotation(), guid=guid(ctx.level, self.name),
                          components=[comp("SugarCaneField", dataSheet=sheet_ref(self.sheet),
                                           infoBubble=f"{self.name}/Signs/Bubble")] + unlock_component(self.unlock),
                          children=children)
        return built

    def signs_behind(self, soil):
        """The signs stand on the ground between the soil and the upgrade zone (away from the
        plaza): on the screen they come between the plants and the zone's word."""
        soil_edge = soil[2] / 2
        zone_edge = self.upgrade_behind - ZONE_SIZE / 2
        # A little nearer the zone than the middle: the bubble's top then stays below the feet
        # of a player harvesting in the middle of the field.
        return (soil_edge + zone_edge) / 2 + 0.3

    def plant(self, index, local):
        name = f"Plant{index}"
        visual = f"{self.name}/Plants/{name}/Visual"
        return node(
            name, at=local, tag="Crop", layer=CROP_LAYER,
            components=[
                comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[0.6, 2, 0.6]),
                comp("SugarCane", visual=visual, vibrator=visual, healthMax=self.health, deltaHeight=0.2,
                     dropResCount=self.drops, regenerateDelay=self.regenerate, resType=self.kind),
            ],
            children=[node("Visual", components=[comp("Vibrator", _x=True, _z=True)], children=[
                mesh("Cane", "Cylinder", "cane", at=(0, 1, 0), scale=(0.22, 1, 0.22)),
                mesh("Leaves", "Sphere", "leaves", at=(0, 2.1, 0), scale=(0.7, 0.5, 0.7)),
            ])])


@dataclass
class Factory(RingBuilding):
    """A factory turning `consume` into `product`; zones at the donate, collect and upgrade angles."""
    name: str
    angles: tuple  # (donate, collect, upgrade)
    consume: str
    product: str
    sheet: str
    look: str = "factory"
    unlock: Optional[list] = None
    collect_inset: float = 0.0  # the collect zone this much nearer the centre than the ring

    def build(self, ctx):
        donate, collect, upgrade = self.angles
        frame = self.frame(ctx, collect)
        built = Built(node=None, items={self.consume, self.product})
        o = self.name
        donate_zone = self.zone(ctx, frame, o, "DonateZone", ["Donate"], donate, built)
        collect_zone = self.zone(ctx, frame, o, "CollectZone", ["Collect"], collect, built, self.collect_inset)
        upgrade_zone = self.zone(ctx, frame, o, "UpgradeZone", ["Upgrade", "Info"], upgrade, built)
        dx = donate_zone["transform"]["position"][0]
        cx = collect_zone["transform"]["position"][0]
        front = min(donate_zone["transform"]["position"][2], collect_zone["transform"]["position"][2])
        rows = ctx.rows(self.sheet)
        children = [
            node("Skins", children=skin_nodes(rows, self.look, f"{self.look}_roof", 5, 3.6)),
            pile_with_label(o, "RawPile", self.consume, at=(dx - 1.0, 0, front - 2.0)),
            pile_with_label(o, "ProductPile", self.product, at=(cx - 1.2, 0, front - 2.0)),
            mesh("Belt", "Cube", "belt", at=(0, 0.5, 2.1), scale=(4.4, 0.2, 0.8)),
            node("LineStart", at=(-2.0, 0.7, 2.1)),
            node("LineEnd", at=(2.0, 0.7, 2.1)),
            vfx((0, 3, 0), "#ffd23f"),
            signs(o, display_name(o), (0, 2.4 + 0.6 * (rows - 1) + 1.2, 0), frame.yaw),
            donate_zone, collect_zone, upgrade_zone,
        ]
        built.node = node(
            o, at=frame.origin, rotation=frame.rotation(), guid=guid(ctx.level, o),
            components=[comp("FactoryFC", dataSheet=sheet_ref(self.sheet), infoBubble=f"{o}/Signs/Bubble",
                             rawMatPile=f"{o}/RawPile", productPile=f"{o}/ProductPile",
                             skins=[f"{o}/Skins/Lv{i}" for i in range(rows)],
                             upgradeVFX=f"{o}/UpgradeVFX", productionStartPos=f"{o}/LineStart",
                             productionEndPos=f"{o}/LineEnd", consumeType=self.consume,
                             productType=self.product)] + unlock_component(self.unlock),
            children=children)
        return built


@dataclass
class Market(RingBuilding):
    """A market buying `kind`; its customers queue behind it and walk home away from the plaza."""
    name: str
    angles: tuple  # (donate, collect, upgrade)
    kind: str
    sheet: str
    spots: int = 4
    look: str = "market"
    unlock: Optional[list] = None
    collect_inset: float = 0.0  # the collect zone this much nearer the centre than the ring

    def build(self, ctx):
        donate, collect, upgrade = self.angles
        frame = self.frame(ctx, collect)
        built = Built(node=None, items={self.kind, "Coin"}, models={self.kind})
        o = self.name
        donate_zone = self.zone(ctx, frame, o, "DonateZone", ["Donate"], donate, built)
        collect_zone = self.zone(ctx, frame, o, "CollectZone", ["Collect"], collect, built, self.collect_inset)
        upgrade_zone = self.zone(ctx, frame, o, "UpgradeZone", ["Upgrade", "Info"], upgrade, built)
        dx = donate_zone["transform"]["position"][0]
        cx = collect_zone["transform"]["position"][0]
        front = min(donate_zone["transform"]["position"][2], collect_zone["transform"]["position"][2])
        rows = ctx.rows(self.sheet)
        # The queue stands behind the building, front spot first, and served customers walk off
        # sideways and away, so no customer ever crosses the plaza.
        spots = [node(f"S{k}", at=(0, 0, -3.2 - 1.3 * k)) for k in range(self.spots)]
        back = -3.2 - 1.3 * self.spots
        children = [
            node("Skins", children=skin_nodes(rows, self.look, f"{self.look}_roof", 5, 3.6)),
            mesh("Counter", "Cube", "wood", at=(0, 0.5, -2.3), scale=(2.4, 1, 0.6)),
            pile_with_label(o, "Stand", self.kind, at=(dx - 1.0, 0, front - 2.0)),
            pile_with_label(o, "Coins", "Coin", at=(cx - 1.2, 0, front - 2.0), count_x=5, count_z=3),
            vfx((0, 3, 0), "#7bd3ff"),
            signs(o, display_name(o), (0, 2.4 + 0.6 * (rows - 1) + 1.2, 0), frame.yaw),
            donate_zone, collect_zone, upgrade_zone,
            node("Lineup", components=[comp(
                "CustomerLineup", mainSpline=f"{o}/Path", customerTemplate="asset:templates/customer.json",
                spawnPos=f"{o}/Spawn", customersNode=f"{o}/Customers",
                nodes=[f"{o}/Spots/S{k}" for k in range(self.spots)])]),
            node("Path", components=[comp("Spline", points=[[0, 0, -3.2], [-3.5, 0, -3.6], [-7, 0, -6],
                                                             [-9, 0, -11]])]),
            node("Spawn", at=(1.5, 0, back)),
            node("Customers"),
            node("Spots", children=spots),
        ]
        built.node = node(
            o, at=frame.origin, rotation=frame.rotation(), guid=guid(ctx.level, o),
            components=[comp("MarketFC", dataSheet=sheet_ref(self.sheet), rawMatPile=f"{o}/Stand",
                             productPile=f"{o}/Coins", infoBubble=f"{o}/Signs/Bubble", lineup=f"{o}/Lineup",
                             upgradeVFX=f"{o}/UpgradeVFX",
                             skins=[f"{o}/Skins/Lv{i}" for i in range(rows)],
                             resTypes=self.kind)] + unlock_component(self.unlock),
            children=children)
        return built


@dataclass
class Door(RingBuilding):
    """The level's door: its whole price in coins completes the level."""
    name: str
    angle: float
    sheet: str
    unlock: Optional[list] = None
    radius: Optional[float] = None

    def build(self, ctx):
        frame = self.frame(ctx, self.angle)
        built = Built(node=None)
        children = [
            mesh("PillarLeft", "Cube", "door", at=(-1.6, 2, 0), scale=(0.8, 4, 0.8)),
            mesh("PillarRight", "Cube", "door", at=(1.6, 2, 0), scale=(0.8, 4, 0.8)),
            mesh("Lintel", "Cube", "door_top", at=(0, 4.3, 0), scale=(4.2, 0.7, 1)),
            mesh("Portal", "Quad", "portal", at=(0, 2, 0), scale=(2.4, 4, 1)),
            signs(self.name, "EXIT", (0, 5.4, 0), frame.yaw),
            self.zone(ctx, frame, self.name, "UpgradeZone", ["Upgrade", "Info"], self.angle, built, word="OPEN"),
        ]
        built.node = node(self.name, at=frame.origin, rotation=frame.rotation(),
                          guid=guid(ctx.level, self.name),
                          components=[comp("LevelDoor", dataSheet=sheet_ref(self.sheet),
                                           infoBubble=f"{self.name}/Signs/Bubble")] + unlock_component(self.unlock),
                          children=children)
        return built
