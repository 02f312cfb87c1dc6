"""What a level shows on the screen beside the world: the wallet's bar of chips (the kind's inline
icon, the same one prices and gains show, and a count for each kind the level's wallet tracks)
and the level-complete panel.

Sizes are pixels of the reference screen (the screen itself: every canvas is an overlay). The
bar sits at the top left; the game lays its chips out in rows that keep clear of the sound and
haptics buttons at the top right.
"""

from . import icons
from .scene import comp, guid, node

# The order the chips stand in.
CHIP_ORDER = ["Coin", "RawSugar", "Lolipop01", "Candy", "Donut01"]
ICON = 56          # the icon's square
COUNT_SIZE = 64    # the count's line height
PANEL = "#1d2330"  # the bar's and the panel's ground


def chip(kind):
    path = f"UI/Wallet/{kind}"
    return node(kind, components=[
        comp("UIRect", anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], sizeDelta=[ICON, COUNT_SIZE + 8]),
        comp("WalletChip", resType=kind, countLabel=f"{path}/Count"),
    ], children=[
        node("Icon", components=[
            comp("UIRect", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], sizeDelta=[ICON, ICON]),
            comp("UIText", text=icons.markup(kind), raycastTarget=False, fontSize=ICON,
                 alignment="Left")]),
        node("Count", components=[
            comp("UIRect", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5],
                 anchoredPosition=[ICON + 8, 0], sizeDelta=[-(ICON + 8), 0]),
            comp("UIText", color="#ffffff", raycastTarget=False, fontSize=COUNT_SIZE, alignment="Left")]),
    ])


def wallet_bar(kinds):
    """The bar of chips, one per kind the wallet tracks, in CHIP_ORDER."""
    shown = [k for k in CHIP_ORDER if k in kinds]
    return node("Wallet", components=[
        comp("UIRect", anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[16, -16],
             sizeDelta=[200, 88]),
        comp("ShapeImage", shape="Rectangle", color=PANEL + "e0", raycastTarget=False, cornerRadius=22),
        comp("UIKeepClear"),
        comp("PlayerResGUI", chips=[f"UI/Wallet/{k}" for k in shown], rightMargin=230, padding=14, gap=26),
    ], children=[chip(k) for k in shown])


def text_line(name, y, size, color="#ffffff"):
    return node(name, components=[
        comp("UIRect", anchorMin=[0, 0.5], anchorMax=[1, 0.5], anchoredPosition=[0, y], sizeDelta=[0, size + 8]),
        comp("UIText", color=color, raycastTarget=False, fontSize=size, alignment="Center")])


def level_complete_panel(level):
    """Shown over the exit flight (and over its fade to black): which level, what it earned, how
    long it took. Drawn after the black cover, so the fade does not hide it. Its numbers are kept
    across restarts, so it has an identifier."""
    path = "UI/LevelComplete/Panel"
    number = int(level.removeprefix("level"))
    return node("LevelComplete", guid=guid(level, "UI/LevelComplete"), components=[
        comp("UIRect", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("UIGroup", alpha=0),
        comp("LevelCompletePanel", levelNumber=number, group="UI/LevelComplete", panel=path,
             titleLabel=f"{path}/Title", coinsLabel=f"{path}/Coins", timeLabel=f"{path}/Time"),
    ], children=[node("Panel", active=False, components=[
        comp("UIRect", anchoredPosition=[0, 60], sizeDelta=[640, 400]),
        comp("ShapeImage", shape="Rectangle", color=PANEL + "ee", raycastTarget=False, cornerRadius=36,
             outlineWidth=6, outlineColor="#ffd23f"),
    ], children=[text_line("Title", 110, 72, "#ffd23f"), text_line("Coins", -10, 56), text_line("Time", -100, 56)])])
