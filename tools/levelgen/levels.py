"""The game's three levels. The figures of each facility's levels live in its data sheet
(assets/sheets/<level>/<facility>.json); what lives here is the layout, who unlocks what, the
research steps, the wallet and the ability tables.

Angles are degrees clockwise from north (+Z) around the plaza; zones sit on the zone ring at their
angles, buildings on the building ring behind them.

Ability tables: a row unlocks when its facility reaches the row's level (research raises the
stack and the walking speed, the field the farm tool's reach). The levels carry over from level
to level, so each level's table repeats the rows of the levels before it and adds its own.
"""

from .decor import crate_row
from .facilities import Door, Factory, Field, Market, Research, Treasure
from .level import Abilities, Level, Tutorial

MOVEMENT_1 = [(0, 5.0), (1, 5.5), (3, 6.0)]
STACK_1 = [(0, 20), (1, 30), (2, 40), (3, 50)]
FARM_1 = [(0, 1.8), (1, 2.4), (2, 3.0)]

MOVEMENT_2 = MOVEMENT_1 + [(1, 6.5), (3, 7.0)]
STACK_2 = STACK_1 + [(1, 60), (2, 70), (3, 80)]
FARM_2 = FARM_1 + [(1, 3.5), (2, 4.0)]

MOVEMENT_3 = MOVEMENT_2 + [(1, 7.5), (3, 8.0)]
STACK_3 = STACK_2 + [(1, 90), (2, 100), (3, 120)]
FARM_3 = FARM_2 + [(1, 4.4), (2, 4.7)]

# Level 1 teaches the loop in the order of the tutorial's steps: the chest's coins pay the first
# research, harvested sugar the second (which opens the factory), the factory's lollipops the
# third (which opens the market and the door), and the market's coins pay the door.
LEVEL1 = Level(
    name="level1",
    wallet={"Coin": 0, "RawSugar": 0, "Lolipop01": 0},
    abilities=Abilities(movement=MOVEMENT_1, stack=STACK_1, farm=FARM_1),
    zone_ring=13, building_ring=19,
    facilities=[
        Treasure("Treasure", angle=-35, sheet="level1/treasure"),
        Research("Research", angle=0, sheet="level1/research",
                 entries=[(10, "Coin"), (6, "RawSugar"), (4, "Lolipop01")]),
        Field("SugarCaneField", angle=180, sheet="level1/field", radius=15, grid=(3, 3), spacing=1.5,
              regenerate=10),
        Factory("Factory", angles=(75, 95, 115), consume="RawSugar", product="Lolipop01",
                sheet="level1/factory", unlock=[("Research", 2)]),
        Market("Market", angles=(-115, -95, -75), kind="Lolipop01", sheet="level1/market",
               unlock=[("Research", 3)]),
        Door("LevelDoor", angle=35, sheet="level1/door", unlock=[("Research", 3)]),
    ],
    tutorial=Tutorial(treasure="Treasure", research="Research", field="SugarCaneField", factory="Factory",
                      market="Market", door="LevelDoor"),
    # Round the back of the field's upgrade zone, where no walk between two places goes (they all
    # come to it from the north).
    decor=[crate_row("SugarCrates", [(-4.5, 0, -20.5), (-3.8, 0, -24.5), (0, 0, -26), (3.8, 0, -24.5),
                                     (4.5, 0, -20.5)], along=14)],
)

# Level 2 adds a candy line beside the lollipop one: the first research opens the candy factory,
# the second its market; the third, paid in candy, raises the abilities once more.
LEVEL2 = Level(
    name="level2",
    wallet={"Coin": 0, "RawSugar": 0, "Lolipop01": 0, "Candy": 0},
    abilities=Abilities(movement=MOVEMENT_2, stack=STACK_2, farm=FARM_2),
    zone_ring=16, building_ring=22, spawn=(0.0, 0.0, 1.0), landing=(-4.5, 0.0, 1.0),
    facilities=[
        Treasure("Treasure", angle=0, radius=5, sheet="level2/treasure"),
        Research("Research", angle=90, radius=18.5, sheet="level2/research",
                 entries=[(15, "Coin"), (10, "Lolipop01"), (10, "Candy")]),
        Field("SugarCaneField", angle=180, sheet="level2/field", radius=7.5, grid=(4, 4), spacing=1.5,
              regenerate=15, upgrade_behind=8.5),
        Factory("LolipopFactory", angles=(40, 49, 58), consume="RawSugar", product="Lolipop01",
                sheet="level2/lolipop_factory", collect_inset=4),
        Market("LolipopMarket", angles=(-58, -49, -40), kind="Lolipop01", sheet="level2/lolipop_market",
               collect_inset=4),
        Factory("CandyFactory", angles=(116, 125, 134), consume="RawSugar", product="Candy",
                sheet="level2/candy_factory", look="factory_candy", unlock=[("Research", 1)], collect_inset=4),
        Market("CandyMarket", angles=(-134, -125, -116), kind="Candy", sheet="level2/candy_market",
               look="market_candy", unlock=[("Research", 2)], collect_inset=4),
        # Visible from the start, so that coins always have somewhere to go: a stack full of coins
        # with nothing to pay could take nothing else.
        Door("LevelDoor", angle=0, sheet="level2/door"),
    ],
)

# Level 3 runs three lines at once: lollipops, candy and donuts, all from sugar.
LEVEL3 = Level(
    name="level3",
    wallet={"Coin": 0, "RawSugar": 0, "Lolipop01": 0, "Candy": 0, "Donut01": 0},
    abilities=Abilities(movement=MOVEMENT_3, stack=STACK_3, farm=FARM_3),
    zone_ring=19, building_ring=25, spawn=(0.0, 0.0, 1.0), landing=(-4.5, 0.0, 1.0),
    facilities=[
        Treasure("Treasure", angle=0, radius=5, sheet="level3/treasure"),
        Research("Research", angle=-74, sheet="level3/research",
                 entries=[(20, "Coin"), (15, "Candy"), (15, "Donut01")]),
        Field("SugarCaneField", angle=166, sheet="level3/field", radius=9.3, grid=(4, 5), spacing=1.5,
              regenerate=15, upgrade_behind=9.7),
        Factory("LolipopFactory", angles=(28, 37, 46), consume="RawSugar", product="Lolipop01",
                sheet="level3/lolipop_factory", collect_inset=4),
        Market("LolipopMarket", angles=(-46, -37, -28), kind="Lolipop01", sheet="level3/lolipop_market",
               collect_inset=4),
        Factory("CandyFactory", angles=(74, 83, 92), consume="RawSugar", product="Candy",
                sheet="level3/candy_factory", look="factory_candy", collect_inset=4),
        Market("CandyMarket", angles=(-120, -111, -102), kind="Candy", sheet="level3/candy_market",
               look="market_candy", collect_inset=4),
        Factory("DonutFactory", angles=(120, 129, 138), consume="RawSugar", product="Donut01",
                sheet="level3/donut_factory", look="factory_donut", unlock=[("Research", 1)], collect_inset=4),
        Market("DonutMarket", angles=(-166, -157, -148), kind="Donut01", sheet="level3/donut_market",
               look="market_donut", unlock=[("Research", 2)], collect_inset=4),
        Door("LevelDoor", angle=0, sheet="level3/door"),
    ],
)

LEVELS = [LEVEL1, LEVEL2, LEVEL3]

# The colours every renderer of the levels and templates names, as material assets.
PALETTE = {
    "grass": "#6fbf4a", "plaza": "#d9c9a3", "soil": "#7a5230", "cane": "#8fd14f", "leaves": "#4e9a2e",
    "character": "#3d7be0", "skin": "#f2c9a0", "customer": "#e07a3d", "wood": "#9c6b3c",
    "steel": "#b8c2cc", "rope": "#5a4630", "balloon": "#e84a5f", "arrow": "#ff7a1a",
    "coin": "#ffd23f", "sugar_crate": "#f5f0e1", "lolipop_crate": "#ff6fb5", "candy_crate": "#9b5de5",
    "donut_crate": "#c68642", "stick": "#fafafa", "lolipop": "#ff4f9a", "candy": "#8e44ad",
    "donut": "#d2915a", "zone_donate": "#4da3ff", "zone_collect": "#5ad17a", "zone_upgrade": "#ffcc33",
    "bubble": "#ffffff", "level0": "#bdbdbd", "level1": "#7fd1ff", "level2": "#ffd166", "level3": "#ef476f",
    "chest": "#8d5524", "chest_lid": "#c68642", "research": "#4f6d7a", "research_dome": "#9ad1d4",
    "factory": "#c0504d", "factory_roof": "#7f2f2d", "factory_candy": "#8064a2", "factory_candy_roof": "#4f3b6b",
    "factory_donut": "#c07a3a", "factory_donut_roof": "#7a4a1f", "market": "#4bacc6", "market_roof": "#2a6f82",
    "market_candy": "#9bbb59", "market_candy_roof": "#5e7a2c", "market_donut": "#f79646",
    "market_donut_roof": "#a45f1f", "belt": "#404040", "door": "#6d6875", "door_top": "#b5838d",
    "portal": "#ffe5ec",
}
