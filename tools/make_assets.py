#!/usr/bin/python3
"""Draws the game's placeholder pictures and writes them under assets/.

Run from anywhere: /usr/bin/python3 tools/make_assets.py  (Debian's python3-pil is all it needs).
The output is the same on every run, so regenerated files show up in git only when the
drawings change.
"""

import pathlib
import sys

from art import atlas, props, tiles, ui

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"


def save(picture, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    picture.save(path, optimize=True)
    print(f"  {path.relative_to(ROOT)}  {picture.width}x{picture.height}")


def main():
    frames = {}
    frames.update(tiles.draw_all())
    frames.update(props.draw_all())
    frames.update(ui.atlas_frames())
    plist = ASSETS / "Imagens" / "Game.plist"
    plist.parent.mkdir(parents=True, exist_ok=True)
    sheet, placed = atlas.write(frames, plist, "Game.png")
    print(f"  {plist.relative_to(ROOT)}  {len(placed)} frames in {sheet.width}x{sheet.height}")

    for name, make in ui.LAYOUT_IMAGES.items():
        save(make(), ASSETS / "Builder" / "Imagens" / name)
    save(ui.splash(), ASSETS / "Splash-Vertical.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
