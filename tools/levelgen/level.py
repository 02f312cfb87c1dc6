"""One level scene: the game manager with the catalogue, wallet and facility registry, the
player's abilities, the character, the cameras, the on-screen controls, the balloon flights, the
tutorial (first level only), the ground, and the buildings.
"""

from dataclasses import dataclass, field as dc_field
from typing import Optional

from . import decor, feedback, hud, icons, layout, sounds
from .facilities import Context
from .scene import comp, guid, mesh, node

# What the catalogue gives each kind: its item template, its product model, its icon text (shown
# after amounts in labels).
ITEMS = {
    "Coin": "templates/items/coin.json",
    "RawSugar": "templates/items/sugar.json",
    "Lolipop01": "templates/items/lolipop.json",
    "Candy": "templates/items/candy.json",
    "Donut01": "templates/items/donut.json",
}
MODELS = {
    "Lolipop01": "templates/products/lolipop.json",
    "Candy": "templates/products/candy.json",
    "Donut01": "templates/products/donut.json",
}
# The icon texts are inline icons (tools/levelgen/icons.py draws them).
ICONS = {kind: icons.markup(kind) for kind in icons.KIND_ICON}

CAMERA_PITCH = 55  # the play camera looks north and down, so the joystick's up walks north
CAMERA_DISTANCE = 26
FIELD_OF_VIEW = 50


@dataclass
class Abilities:
    """The three ability tables: (facility level that unlocks the row, value). A later level
    repeats the rows of the levels before it, so that levels carried over index real rows."""
    movement: list
    stack: list
    farm: list


@dataclass
class Tutorial:
    """The first level's guide: the facilities it watches and the places its arrow points at."""
    treasure: str
    research: str
    field: str
    factory: str
    market: str
    door: str


@dataclass
class Level:
    name: str                 # also the scene file's name
    wallet: dict              # the kinds the wallet tracks, with a fresh level's amounts
    abilities: Abilities
    facilities: list          # in the registry's order
    zone_ring: float = 13.0
    building_ring: float = 19.0
    spawn: tuple = (0.0, 0.0, -1.0)
    # Beside the spawn point, not between it and the camera (which looks north from the south):
    # the balloon that stays parked there must never hide the character.
    landing: tuple = (-4.5, 0.0, -1.0)
    tutorial: Optional[Tutorial] = None
    ground: float = 90.0
    # Scene objects that only dress the level (see decor.py).
    decor: list = dc_field(default_factory=list)
    built: list = dc_field(default_factory=list, init=False)

    def build(self, sheet_rows):
        ctx = Context(self.name, self.zone_ring, self.building_ring, sheet_rows)
        self.built = [facility.build(ctx) for facility in self.facilities]
        return {"objects": self.roots()}

    # ---- what the layout check needs

    def zones(self):
        return [zone for b in self.built for zone in b.zones]

    def targets(self):
        """Every place worth walking to: {name: (position, the building whose zone it is)}."""
        places = {"SpawnPoint": (self.spawn, None)}
        owners = {zone.path: zone.owner for zone in self.zones()}
        for b in self.built:
            for name, position in b.targets.items():
                places[name] = (position, owners.get(name))
        return places

    def plants(self):
        return [plant for b in self.built for plant in b.plants]

    def layout_problems(self):
        reach = max(value for _, value in self.abilities.farm)
        return layout.problems(self.zones(), self.targets(), self.plants(), reach)

    # ---- the scene's roots

    def roots(self):
        roots = [self.game_manager(), self.player_abilities(), self.sequence()]
        if self.tutorial:
            roots += self.tutorial_objects()
        roots += [node("Cheat", components=[comp("Cheat")]), self.level_input(), self.ground_object(),
                  node("Player", at=self.spawn, template="templates/character.json"),
                  node("SpawnPoint", at=self.spawn),
                  node("BalloonLanding", at=self.landing, children=[
                      node("Balloon", template="templates/balloon.json")])]
        roots += self.cameras()
        roots.append(self.controls())
        roots += [b.node for b in self.built]
        roots += self.decor
        roots.append(sounds.sound_player())
        roots += feedback.roots()
        return roots

    def level_input(self):
        """The player's first press starts the level; Esc loads it again from its save."""
        return node("LevelInput", components=[comp("CheckFirstInput"),
                                               comp("CheckResetScene", OnReset="ReloadScene")])

    def game_manager(self):
        items, models = set(self.wallet), set()
        for b in self.built:
            items |= b.items
            models |= b.models
        for facility in self.facilities:
            for _, kind in getattr(facility, "entries", []):
                items.add(kind)
        catalogue = comp(
            "IdleConst",
            resTemplateDict={k: f"asset:{ITEMS[k]}" for k in ITEMS if k in items},
            productModelDict={k: f"asset:{MODELS[k]}" for k in MODELS if k in models},
            resIconDict=dict(ICONS))
        return node("GameManager", components=[comp("IdleGameManager")], children=[
            node("IdleConst", components=[catalogue]),
            node("PlayerRes", guid=guid(self.name, "GameManager/PlayerRes"),
                 components=[comp("PlayerRes", saveResources=self.wallet)]),
            node("Facilities", components=[comp("FacilitiesManager",
                                                facilities=[f.name for f in self.facilities])]),
            node("WorkersManager", components=[comp("WorkersManager")]),
        ])

    def player_abilities(self):
        def rows(table):
            return [{"unlockLevel": level, "value": value} for level, value in table]
        a = self.abilities
        return node("PlayerAbilities", components=[comp(
            "PlayerAbilities", farmToolData=rows(a.farm), movementData=rows(a.movement),
            stackCountData=rows(a.stack))])

    def sequence(self):
        return node("LevelSequence", guid=guid(self.name, "LevelSequence"), components=[comp(
            "LevelSequence", blackCover="UI/BlackCover", balloonCam="BalloonCam", joystickInput="UI/Joystick",
            playerAnimation="Player/Model", hotBalloon="BalloonLanding/Balloon", playerSpawnPos="SpawnPoint",
            balloonStartHeight=20)])

    def tutorial_objects(self):
        t = self.tutorial
        spots = {
            "treasureSpot": f"{t.treasure}/CollectZone",
            "researchSpot": f"{t.research}/UpgradeZone",
            "sugarCaneSpot": f"{t.field}/HarvestSpot",
            "levelDoorSpot": f"{t.door}/UpgradeZone",
            "factoryMatSpot": f"{t.factory}/DonateZone",
            "factoryProductSpot": f"{t.factory}/CollectZone",
            "marketMatSpot": f"{t.market}/DonateZone",
            "marketProductSpot": f"{t.market}/CollectZone",
        }
        tutorial = node("Tutorial", guid=guid(self.name, "Tutorial"), components=[comp(
            "Tutorial", **spots, researchFC=t.research, marketFC=t.market, factoryFC=t.factory, arrow="Arrow")])
        start = self.targets()[spots["treasureSpot"]][0]
        arrow = node("Arrow", at=start, components=[comp("PointingArrow", visual="Arrow/Visual",
                                                         edgeArrow="UI/EdgeArrow")], children=[
            node("Visual", at=(0, 3.2, 0), children=[
                mesh("Shaft", "Cylinder", "arrow", at=(0, 0.9, 0), scale=(0.25, 0.6, 0.25)),
                node("Head", rotation=(90, 0, 0),
                     components=[comp("Cone", color="#ff7a1a", radius=0.6, length=1.0)]),
            ])])
        return [tutorial, arrow]

    def ground_object(self):
        size = self.ground
        plaza = 2 * self.zone_ring + 4
        return node("Ground", components=[comp("GroundPlane")], children=[
            mesh("Grass", "Cube", "grass", at=(0, -0.05, 0), scale=(size, 0.1, size)),
            mesh("Plaza", "Cylinder", "plaza", at=(0, 0.005, 0), scale=(plaza, 0.01, plaza)),
        ])

    def cameras(self):
        rotation = (CAMERA_PITCH, 0, 0)
        lens = {"fieldOfView": FIELD_OF_VIEW, "nearClip": 0.3, "farClip": 300}
        follow_pose = follow_camera_position(self.spawn)
        return [
            node("Main Camera", tag="MainCamera", at=follow_pose, rotation=rotation, components=[
                comp("Camera", fieldOfView=FIELD_OF_VIEW, nearClipPlane=0.3, farClipPlane=300),
                comp("CameraBrain", blendTime=0.6)]),
            node("PlayerCam", at=follow_pose, rotation=rotation, components=[
                comp("VirtualCamera", priority=10, follow="Player", followOffset=[0, 1, 0],
                     cameraDistance=CAMERA_DISTANCE, damping=0.15, lens=lens),
                # In a zone, the zone's building is kept in view with the character.
                comp("ZoneFraming", blendTime=0.4)]),
            node("SpotCam", active=False, rotation=rotation, components=[comp(
                "VirtualCamera", priority=20, followOffset=[0, 1, 0], cameraDistance=CAMERA_DISTANCE + 4,
                damping=0.3, lens=lens)]),
            node("BalloonCam", active=False, rotation=(40, 0, 0), components=[comp(
                "VirtualCamera", priority=30, follow="BalloonLanding/Balloon", followOffset=[0, 3, 0],
                cameraDistance=32, damping=0.2, lens=lens)]),
            node("CameraAgent"),
            node("CameraManager", components=[comp("CameraManager", normalCam="PlayerCam", spotCam="SpotCam",
                                                   cameraAgent="CameraAgent")]),
            self.screen_shake(),
        ]

    def screen_shake(self):
        # A small nod on an upgrade, a heavy jolt when the door opens.
        def source(name, amplitude, frequency, duration, velocity):
            return node(name, components=[comp("CameraImpulseSource", amplitude=amplitude, frequency=frequency,
                                               duration=duration, defaultVelocity=velocity)])
        return node("ScreenShake", components=[comp(
            "ScreenShake", sourceLight="ScreenShake/Light", sourceMedium="ScreenShake/Medium",
            sourceHeavy="ScreenShake/Heavy")], children=[
            source("Light", 0.08, 14, 0.25, [0, -1, 0]),
            source("Medium", 0.18, 12, 0.35, [0, -1, 0]),
            source("Heavy", 0.45, 9, 0.6, [0.35, -1, 0]),
        ])

    def controls(self):
        full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
        return node("UI", components=[comp("UIRect", **full)], children=[
            node("Joystick", components=[
                comp("UIRect", **full),
                comp("OnScreenJoystick", radius=0.12, deadZone=0.15),
                comp("JoystickInput", target="Player", moveSpeed=self.abilities.movement[0][1])]),
            hud.wallet_bar(self.wallet),
            *([self.edge_arrow()] if self.tutorial else []),
            node("BlackCover", active=False, components=[
                comp("UIRect", **full),
                comp("UIImage", color="#000000", raycastTarget=False)]),
            hud.level_complete_panel(self.name),
        ])

    def edge_arrow(self):
        """The tutorial's spot, shown at the screen's edge while the view does not hold it (the
        arrow points at it; the top margin keeps it under the wallet's bar)."""
        full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
        return node("EdgeArrow", components=[
            comp("UIRect", **full),
            comp("EdgeArrow", targetOffset=[0, 1, 0], arrow="UI/EdgeArrow/Arrow", margin=60, topMargin=180),
        ], children=[
            node("Arrow", active=False, components=[
                comp("UIRect", anchorMin=[0, 0], anchorMax=[0, 0], sizeDelta=[72, 72]),
                comp("ShapeImage", color="#ff7a1a", raycastTarget=False, shape="Polygon", sideCount=3,
                     tipRadius=6, outlineWidth=5, outlineColor="#ffffff"),
            ]),
        ])


def follow_camera_position(target):
    """Where the play camera stands when it frames `target` (behind it along its forward axis)."""
    import math
    pitch = math.radians(CAMERA_PITCH)
    forward = (0.0, -math.sin(pitch), math.cos(pitch))
    return tuple(target[i] + (1 if i == 1 else 0) - CAMERA_DISTANCE * forward[i] for i in range(3))
