"""The level's sounds: one player per cue, each an audio source with the clip (assets/audio, made by
tools/make_sounds.py) and a rising pitch. Pick-ups, payments and sales come in quick runs, so
their pitch climbs with each repeat and falls back after a quiet second; the one-off cues keep
their pitch.
"""

from .scene import comp, node

RISING = ["collect", "pay", "sell"]
ONE_OFF = ["upgrade", "unlock", "door"]


def cue(name, rising):
    pitch = {} if rising else {"pitchRange": [1, 1], "increasement": 0}
    return node(name.capitalize(), components=[
        comp("AudioSource", volume=0.6 if rising else 0.8),
        comp("RisingPitch", **pitch),
        comp("AudioNode", audioClip=f"asset:audio/{name}.json")])


def sound_player():
    return node("Sounds", components=[comp("GameSounds", **{
        f"{name}Sound": f"Sounds/{name.capitalize()}" for name in RISING + ONE_OFF})],
        children=[cue(n, True) for n in RISING] + [cue(n, False) for n in ONE_OFF])
