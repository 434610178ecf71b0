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
    # The splash stands centred on a screen 960 units high: the rows above and below never
    # show, and an opaque picture needs no alpha, so start-up decodes less.
    save(ui.splash().crop((0, 160, 720, 1120)).convert("RGB"), ASSETS / "Splash-Vertical.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
