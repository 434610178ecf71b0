#!/usr/bin/python3
"""Draws a contact sheet of a timeline animation (docs/formats.md): one row per sequence
with every few frames, the way the engine places the parts. For a quick look at an
animation; the sheet is not an asset and is not committed.

  /usr/bin/python3 tools/timeline_sheet.py assets/res/Gaf-Personagem.gaf --dress -o /tmp/character.png
  /usr/bin/python3 tools/timeline_sheet.py assets/res/Animacao-Inicial.gaf \\
      --rider assets/res/Gaf-Personagem.gaf -o /tmp/intro.png

--dress adds rows with the sixteen characters dressed as the catalogue dresses them, and
their busts as the menus build them (head and body pictures on one point);
--rider draws another animation standing on the part "AnchorPoint" (at a third of its size,
mirrored, in the sequence "Montanha", as the intro shows the character). Needs python3-pil."""

import argparse
import json
import os

from PIL import Image, ImageDraw

from make_timelines import CHARACTERS

BACKGROUND = (236, 232, 222, 255)
STAGE = (255, 255, 255, 255)


class Timeline:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.doc = json.load(f)
        atlas = self.doc["atlas"]
        image = Image.open(os.path.join(os.path.dirname(path), atlas["image"])).convert("RGBA")
        self.scale = atlas.get("scale", 1)
        self.regions = {r["name"]: image.crop((r["rect"][0], r["rect"][1], r["rect"][0] + r["rect"][2],
                                               r["rect"][1] + r["rect"][3])) for r in atlas["regions"]}
        self.parts = {p["id"]: p for p in self.doc["parts"]}
        self.by_name = {p["name"]: p for p in self.doc["parts"]}
        self.width = self.doc["size"][0] * self.scale
        self.height = self.doc["size"][1] * self.scale

    def sequence(self, name):
        return next(s for s in self.doc.get("sequences", []) if s["name"] == name)

    def draw(self, canvas, frame, origin, k, looks=None, hidden=(), mirror=False):
        """Draws a frame with the root's content box's bottom-left at `origin` (pixels, y down),
        k pixels per unit. `looks` maps a part name to the part whose picture and anchor it
        takes, as the game's dressing does."""
        looks = looks or {}
        states = sorted(self.doc["frames"][frame]["states"], key=lambda s: s.get("z", 0))
        for st in states:
            part = self.parts[st["part"]]
            if part["name"] in hidden:
                continue
            look = self.by_name.get(looks.get(part["name"]), part)
            region = self.regions.get(look.get("region", ""))
            if region is None:
                continue
            w, h = region.size
            ax, ay = look.get("anchor", [0.5, 0.5])
            a, b, c, d, tx, ty = st["transform"]
            tx, ty = tx * self.scale, ty * self.scale
            if mirror:
                a, b, tx = -a, b, self.width - tx
                c = -c
            x0 = -a * ax * w + c * h * (1 - ay) + tx
            y0 = -b * ax * w + d * h * (1 - ay) + ty
            # Picture pixels (u, v) to sheet pixels.
            fwd = (k * a, -k * c, origin[0] + k * x0, -k * b, k * d, origin[1] - k * y0)
            det = fwd[0] * fwd[4] - fwd[1] * fwd[3]
            if abs(det) < 1e-9:
                continue
            ia, ib = fwd[4] / det, -fwd[1] / det
            id_, ie = -fwd[3] / det, fwd[0] / det
            ic = -(ia * fwd[2] + ib * fwd[5])
            if_ = -(id_ * fwd[2] + ie * fwd[5])
            layer = region.transform(canvas.size, Image.AFFINE, (ia, ib, ic, id_, ie, if_), Image.BILINEAR)
            alpha = st.get("alpha", 1)
            if alpha < 1:
                layer.putalpha(layer.getchannel("A").point(lambda v: int(v * alpha)))
            canvas.alpha_composite(layer)

    def point_of(self, frame, name):
        part = self.by_name.get(name)
        for st in self.doc["frames"][frame]["states"]:
            if part and st["part"] == part["id"]:
                return st["transform"][4] * self.scale, st["transform"][5] * self.scale
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("timeline")
    parser.add_argument("-o", "--out", default="/tmp/timeline-sheet.png")
    parser.add_argument("--columns", type=int, default=10, help="frames shown per sequence")
    parser.add_argument("--cell", type=int, default=0, help="cell height in pixels")
    parser.add_argument("--dress", action="store_true", help="add the sixteen dressed characters")
    parser.add_argument("--rider", help="an animation to draw on the part AnchorPoint")
    args = parser.parse_args()

    timeline = Timeline(args.timeline)
    rider = Timeline(args.rider) if args.rider else None
    cell_h = args.cell or (200 if timeline.height <= 400 else 300)
    margin = 0.12
    k = cell_h / (timeline.height * (1 + 2 * margin))
    cell_w = int(timeline.width * (1 + 2 * margin) * k)
    label_w = 110
    rows = list(timeline.doc.get("sequences", []))
    extra = 3 if args.dress else 0
    sheet = Image.new("RGBA", (label_w + cell_w * max(args.columns, 8 if args.dress else 0) + 8,
                               (len(rows) + extra) * (cell_h + 4) + 4), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    character_hidden = ("AnchorPoint",) if "CABECA" in timeline.by_name else ()

    def cell(col, row):
        """A cell of its own, so nothing drawn off its stage spills into a neighbour; returns
        the cell, where it goes, and the stage's bottom-left corner inside it."""
        image = Image.new("RGBA", (cell_w - 4, cell_h), STAGE)
        box_x = timeline.width * margin * k
        box_y = cell_h - timeline.height * margin * k
        ImageDraw.Draw(image).rectangle((box_x, box_y - timeline.height * k, box_x + timeline.width * k, box_y),
                                        outline=(210, 200, 190))
        return image, (label_w + col * cell_w + 2, 4 + row * (cell_h + 4)), (box_x, box_y)

    for row, seq in enumerate(rows):
        count = seq["last"] - seq["first"] + 1
        step = max(1, -(-count // args.columns))
        draw.text((6, 6 + row * (cell_h + 4)), "%s\n%d-%d\n(%d frames)\nevery %d" % (
            seq["name"], seq["first"], seq["last"], count, step), fill=(40, 30, 20))
        for col, frame in enumerate(range(seq["first"], seq["last"] + 1, step)):
            image, at_sheet, origin = cell(col, row)
            timeline.draw(image, frame, origin, k, hidden=character_hidden)
            if rider:
                at = timeline.point_of(frame, "AnchorPoint")
                if at:
                    small = seq["name"] == "Montanha"
                    rk = k * (0.3 if small else 1.0)
                    anchor = rider.point_of(rider.doc["labels"]["Parado"], "AnchorPoint") or (0, 0)
                    if small:
                        anchor = (rider.width - anchor[0], anchor[1])
                    ro = (origin[0] + at[0] * k - anchor[0] * rk, origin[1] - at[1] * k + anchor[1] * rk)
                    rider.draw(image, rider.doc["labels"]["Parado"], ro, rk, hidden=("AnchorPoint",), mirror=small)
            note = ImageDraw.Draw(image)
            note.text((origin[0] + 2, origin[1] - timeline.height * k + 2), str(frame), fill=(120, 110, 100))
            for e in timeline.doc.get("events", []):
                if seq["first"] <= e["frame"] <= seq["last"] and frame <= e["frame"] < frame + step:
                    note.text((origin[0] + 2, origin[1] - timeline.height * k + 14),
                              "%s %s @%d" % (e["name"], e["parameters"][3] if len(e.get("parameters", [])) > 3
                                             else "", e["frame"]), fill=(200, 30, 30))
            sheet.paste(image, at_sheet)

    if args.dress:
        for i, (head, body, feet) in enumerate(CHARACTERS):
            row = len(rows) + i // 8
            if i % 8 == 0:
                draw.text((6, 6 + row * (cell_h + 4)), "characters\n%d-%d" % (i + 1, i + 8), fill=(40, 30, 20))
            image, at_sheet, origin = cell(i % 8, row)
            looks = {"CABECA": head, "FRENTE": body, "PE_1": feet, "PE_2": feet}
            timeline.draw(image, 0, origin, k, looks=looks, hidden=character_hidden)
            ImageDraw.Draw(image).text((origin[0] + 2, origin[1] - timeline.height * k + 2),
                                       "%d %s %s %s" % (i + 1, head, body, feet), fill=(120, 110, 100))
            sheet.paste(image, at_sheet)

    if args.dress:
        # The menus' busts: the head's and the body's pictures on one point, body over head.
        row = len(rows) + 2
        draw.text((6, 6 + row * (cell_h + 4)), "busts\n1-16", fill=(40, 30, 20))
        for i, (head, body, _) in enumerate(CHARACTERS):
            image = Image.new("RGBA", (cell_w // 2 - 4, cell_h), STAGE)
            centre = (image.size[0] / 2, image.size[1] / 2)
            for name in (head, body):
                part = timeline.by_name[name]
                picture = timeline.regions[part["region"]]
                ax, ay = part["anchor"]
                w, h = picture.size
                small = picture.resize((max(1, int(w * k)), max(1, int(h * k))), Image.LANCZOS)
                image.alpha_composite(small, (int(centre[0] - ax * w * k), int(centre[1] - (1 - ay) * h * k)))
            ImageDraw.Draw(image).text((3, 3), str(i + 1), fill=(120, 110, 100))
            sheet.paste(image, (label_w + i * (cell_w // 2) + 2, 4 + row * (cell_h + 4)))

    sheet.convert("RGB").save(args.out)
    print(args.out)


if __name__ == "__main__":
    main()
