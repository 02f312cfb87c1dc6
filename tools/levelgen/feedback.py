"""What a level shows on top of its economy: floating "+N" labels (one pool of them), the gains
over the character, the welcome-back banner, the save file's notices, and the bars that fill at
upgrade zones."""

from .scene import comp, node

BANNER_WIDTH = 600
BANNER_HEIGHT = 64
BANNER_TOP = 232  # below the wallet's bar at its tallest (two rows of chips) and the toggles


def roots():
    return [label_pool(), node("WalletGains", components=[comp("WalletGainLabels", target="Player")]),
            node("WelcomeBack", components=[comp("WelcomeBack")]), banner()]


def label_pool():
    """Labels pop up, hold, then rise and fade; the pool's own object keeps the copies."""
    label = node("Template", components=[
        comp("WorldText", text="+1", color="#ffd84a", fontSize=1.0, alignment="Center", sortingOrder=20),
        comp("TweenLabel", textMesh="Labels/Template", enterTime=0.25, showTime=0.45, exitTime=0.5,
             hasEnterAlpha=True, enterAlpha=0, hasEnterScale=True, enterScale=[0.4, 0.4, 0.4],
             enterScaleEase="OutBack", easeOvershoot=2, hasExitAlpha=True, exitAlpha=0,
             hasExitPos=True, exitOffset=[0, 1.2, 0], exitPosEase="OutQuad"),
    ])
    return node("Labels", components=[comp("ObjectPool", template="Labels/Template"),
                                      comp("LabelPool", pool="Labels")], children=[label])


def banner():
    """The banner shows centred under the wallet's bar and the toggles, so that it covers neither,
    and hides above the top edge (from the start too): moveOffset is the way from its place to
    there."""
    path = "FeedbackUI/Toast/Panel"
    full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    panel = node("Panel", active=False, components=[
        comp("UIRect", anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
             anchoredPosition=[0, -BANNER_TOP], sizeDelta=[BANNER_WIDTH, BANNER_HEIGHT]),
        comp("ShapeImage", shape="Rectangle", color="#1e2a38ee", raycastTarget=False, cornerRadius=18),
    ], children=[node("Text", components=[
        comp("UIRect", **full),
        comp("UIText", color="#ffe9a8", raycastTarget=False, fontSize=30, alignment="Center")])])
    return node("FeedbackUI", components=[comp("UIRect", **full)], children=[
        node("Toast", components=[comp("Toast", label=f"{path}/Text", panel=path,
                                       moveOffset=BANNER_TOP + BANNER_HEIGHT + 8)],
             children=[panel]),
        save_notice()])


def save_notice():
    """The save file's troubles (a damaged file replaced, a read-only file, failing writes), at the
    bottom of the screen, clear of the wallet's bar and the banner at the top."""
    path = "FeedbackUI/SaveNotice/Panel"
    panel = node("Panel", active=False, components=[
        comp("UIRect", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 24],
             sizeDelta=[720, 100]),
        comp("ShapeImage", shape="Rectangle", color="#5b1d1dee", raycastTarget=False, cornerRadius=18,
             outlineWidth=3, outlineColor="#ffb35c"),
    ], children=[node("Text", components=[
        comp("UIRect", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-32, 0]),
        comp("UIText", color="#ffffff", raycastTarget=False, fontSize=26, alignment="Center")])])
    return node("SaveNotice", components=[
        comp("UIRect", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        comp("SaveNoticeBanner", panel=path, label=f"{path}/Text", lineLength=44, padding=14)],
        children=[panel])


def upgrade_bar(owner, zone, zone_size):
    """A bar lying on the zone's floor along its back edge, filled by what is paid."""
    path = f"{owner}/{zone}/Bar"
    width = zone_size - 0.5
    return node("Bar", at=(0, 0.07, -zone_size / 2 + 0.45), rotation=(90, 0, 0), components=[
        comp("RectangleProgressBar", fill=f"{path}/Fill"),
        comp("UpgradeProgress", facility=owner, bar=path),
    ], children=[
        node("Back", components=[comp("Rectangle", color="#2b2b2bcc", width=width + 0.12, height=0.42,
                                      cornerRadius=0.1)]),
        node("Fill", at=(0, 0, -0.01), components=[comp("Rectangle", color="#3ddc5a", width=width,
                                                        height=0.3, cornerRadius=0.08)]),
    ])
