#!/usr/bin/env python3
"""Writes the game's particle files (assets/res/Particula-*.plist) in the format of
docs/formats.md. Plain Python 3, no other packages; the output is the same on every run."""

from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "assets" / "res"

# Embers rising from a lava tile; they ride along with the track.
LAVA = {
    "maxParticles": 20, "emissionRate": 10.0, "duration": -1.0,
    "particleLife": 0.9, "particleLifeVariance": 0.3,
    "speed": 30.0, "speedVariance": 10.0, "angle": 90.0, "angleVariance": 25.0,
    "gravityY": 10.0,
    "startSize": 10.0, "startSizeVariance": 3.0, "endSize": 3.0,
    "startColor": [1.0, 0.55, 0.1, 1.0], "startColorVariance": [0.0, 0.15, 0.05, 0.0],
    "endColor": [1.0, 0.15, 0.0, 0.0],
    "positionType": "relative",
    "sourcePositionVarianceX": 22.0, "sourcePositionVarianceY": 6.0,
    "blendAdditive": True,
}

# Cold sparkles drifting over an ice tile.
GELO = {
    "maxParticles": 14, "emissionRate": 6.0, "duration": -1.0,
    "particleLife": 1.2, "particleLifeVariance": 0.4,
    "speed": 12.0, "speedVariance": 6.0, "angle": 90.0, "angleVariance": 60.0,
    "startSize": 8.0, "startSizeVariance": 3.0, "endSize": 2.0,
    "startColor": [0.8, 0.95, 1.0, 0.9], "startColorVariance": [0.1, 0.05, 0.0, 0.1],
    "endColor": [0.6, 0.85, 1.0, 0.0],
    "positionType": "relative",
    "sourcePositionVarianceX": 26.0, "sourcePositionVarianceY": 10.0,
    "blendAdditive": True,
}

# A quick burst of many-coloured confetti that falls and ends by itself.
PARABENS = {
    "maxParticles": 80, "emissionRate": 320.0, "duration": 0.25,
    "particleLife": 1.4, "particleLifeVariance": 0.4,
    "speed": 320.0, "speedVariance": 90.0, "angle": 90.0, "angleVariance": 50.0,
    "gravityY": -520.0,
    "startSize": 12.0, "startSizeVariance": 4.0, "endSize": 9.0,
    "startColor": [0.6, 0.6, 0.6, 1.0], "startColorVariance": [0.4, 0.4, 0.4, 0.0],
    "endColor": [0.6, 0.6, 0.6, 0.0], "endColorVariance": [0.4, 0.4, 0.4, 0.0],
    "positionType": "free",
    "sourcePositionVarianceX": 10.0,
    "blendAdditive": False,
}

# Golden sparks flying out all round when something is bought.
COMPRA = {
    "maxParticles": 50, "emissionRate": 250.0, "duration": 0.2,
    "particleLife": 0.8, "particleLifeVariance": 0.25,
    "speed": 220.0, "speedVariance": 60.0, "angle": 90.0, "angleVariance": 180.0,
    "gravityY": -150.0,
    "startSize": 14.0, "startSizeVariance": 4.0, "endSize": 2.0,
    "startColor": [1.0, 0.85, 0.2, 1.0], "startColorVariance": [0.0, 0.1, 0.1, 0.0],
    "endColor": [1.0, 1.0, 0.6, 0.0],
    "positionType": "free",
    "blendAdditive": True,
}


def value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    if isinstance(v, float):
        return f"<real>{v:g}</real>"
    if isinstance(v, str):
        return f"<string>{v}</string>"
    return "<array>" + "".join(value(x) for x in v) + "</array>"


def plist(entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    lines += [f"    <key>{k}</key>{value(v)}" for k, v in entries.items()]
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    for name, entries in [("Lava", LAVA), ("Gelo", GELO), ("Parabens", PARABENS),
                          ("Compra", COMPRA)]:
        (ROOT / f"Particula-{name}.plist").write_text(plist(entries))


if __name__ == "__main__":
    main()
