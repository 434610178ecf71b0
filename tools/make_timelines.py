#!/usr/bin/python3
"""Draws the game's two timeline animations and writes them in our JSON timeline format
(docs/formats.md): assets/res/Gaf-Personagem.gaf (the character: slots, variants, marker and
its sequences) and assets/res/Animacao-Inicial.gaf (the intro story), each with its atlas PNG.

Run from anywhere: /usr/bin/python3 tools/make_timelines.py [--out assets/res]
Needs Debian's python3-pil. The output is deterministic, so re-running changes nothing."""

import argparse
import json
import math
import os

from PIL import Image, ImageDraw, ImageFilter

# Every picture is drawn this many times larger and scaled down, for smooth edges.
SS = 4
# The dark warm brown of every outline, the same as the interface's text outlines.
INK = (68, 51, 19, 255)
LINE = 3.2


def rgba(c, a=255):
    return (c[0], c[1], c[2], a) if len(c) == 3 else c


def lighter(c, k=0.35):
    return tuple(int(v + (255 - v) * k) for v in c[:3]) + (255,)


def darker(c, k=0.25):
    return tuple(int(v * (1 - k)) for v in c[:3]) + (255,)


class Canvas:
    """A picture drawn in 1x units on a supersampled RGBA image, y down from the top-left.
    `pivot` is the point (in 1x units) that the animation places."""

    def __init__(self, w, h, pivot):
        self.w, self.h, self.pivot = w, h, pivot
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def _box(self, x0, y0, x1, y1):
        return [x0 * SS, y0 * SS, x1 * SS, y1 * SS]

    def _pts(self, pts):
        return [(x * SS, y * SS) for x, y in pts]

    def ellipse(self, box, fill, line=LINE, ink=INK):
        x0, y0, x1, y1 = box
        if line:
            self.d.ellipse(self._box(x0 - line / 2, y0 - line / 2, x1 + line / 2, y1 + line / 2), fill=ink)
        self.d.ellipse(self._box(x0 + line / 2, y0 + line / 2, x1 - line / 2, y1 - line / 2), fill=rgba(fill))

    def circle(self, cx, cy, r, fill, line=LINE, ink=INK):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, line, ink)

    def rrect(self, box, radius, fill, line=LINE, ink=INK):
        x0, y0, x1, y1 = box
        if line:
            self.d.rounded_rectangle(self._box(x0 - line / 2, y0 - line / 2, x1 + line / 2, y1 + line / 2),
                                     (radius + line / 2) * SS, fill=ink)
        self.d.rounded_rectangle(self._box(x0 + line / 2, y0 + line / 2, x1 - line / 2, y1 - line / 2),
                                 max(radius - line / 2, 0) * SS, fill=rgba(fill))

    def poly(self, pts, fill, line=LINE, ink=INK):
        if line:
            self.d.polygon(self._pts(pts), fill=ink)
            self.d.polygon(self._pts(shrink(pts, line * 0.55)), fill=rgba(fill))
        else:
            self.d.polygon(self._pts(pts), fill=rgba(fill))

    def line(self, pts, width, fill=INK):
        self.d.line(self._pts(pts), fill=rgba(fill), width=max(1, int(width * SS)), joint="curve")
        r = width / 2
        for x, y in (pts[0], pts[-1]):
            self.d.ellipse(self._box(x - r, y - r, x + r, y + r), fill=rgba(fill))

    def dot(self, cx, cy, r, fill):
        self.d.ellipse(self._box(cx - r, cy - r, cx + r, cy + r), fill=rgba(fill))

    def arc(self, box, start, end, width, fill=INK):
        self.d.arc(self._box(*box), start, end, fill=rgba(fill), width=max(1, int(width * SS)))

    def shine(self, box, alpha=90):
        """A soft highlight, the glossy look of the whole set."""
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).ellipse(self._box(*box), fill=(255, 255, 255, alpha))
        layer = layer.filter(ImageFilter.GaussianBlur(2 * SS))
        self.img.alpha_composite(clip_to(layer, self.img))

    def finish(self):
        """Scales down and trims to the drawn pixels; returns (image, pivot in its pixels)."""
        small = self.img.resize((self.w, self.h), Image.LANCZOS)
        box = small.getbbox() or (0, 0, 1, 1)
        x0, y0 = max(box[0] - 1, 0), max(box[1] - 1, 0)
        x1, y1 = min(box[2] + 1, self.w), min(box[3] + 1, self.h)
        return small.crop((x0, y0, x1, y1)), (self.pivot[0] - x0, self.pivot[1] - y0)


def clip_to(layer, base):
    """Keeps the layer only where the base has paint."""
    alpha = base.getchannel("A")
    la = layer.getchannel("A")
    la = Image.composite(la, Image.new("L", la.size, 0), alpha.point(lambda v: 255 if v > 8 else 0))
    layer.putalpha(la)
    return layer


def shrink(pts, by):
    """Moves every vertex of a convex-ish polygon toward its centre."""
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    out = []
    for x, y in pts:
        dx, dy = x - cx, y - cy
        dist = math.hypot(dx, dy) or 1.0
        k = max(dist - by, 0) / dist
        out.append((cx + dx * k, cy + dy * k))
    return out


# --- the character ----------------------------------------------------------------------

SKIN = {
    "light": (255, 219, 178),
    "rosy": (250, 200, 170),
    "tan": (232, 178, 128),
    "brown": (184, 122, 80),
    "dark": (124, 80, 52),
}

# The head is a big round face; its pivot is the chin, which sits on the body's neck.
HEAD_W, HEAD_H = 150, 150
CHIN = (75, 138)
FACE_C = (75, 94)
FACE_R = 44


def face(c, skin, blush=True, eyes="round", mouth="smile"):
    cx, cy = FACE_C
    c.circle(cx, cy, FACE_R, SKIN[skin])
    # Ears.
    c.ellipse((cx - FACE_R - 6, cy - 2, cx - FACE_R + 8, cy + 16), SKIN[skin])
    c.circle(cx, cy, FACE_R - 1.6, SKIN[skin], line=0)
    c.shine((cx - 30, cy - 38, cx + 4, cy - 14), 70)
    # Looking a little to the right, the way the character faces.
    ex = cx + 6
    for dx in (-15, 15):
        if eyes == "glasses":
            c.circle(ex + dx, cy - 2, 11, (235, 245, 255), line=2.6)
            c.dot(ex + dx + 3, cy - 2, 4.2, INK)
        elif eyes == "sleepy":
            c.arc((ex + dx - 8, cy - 8, ex + dx + 8, cy + 6), 200, 340, 2.8)
        else:
            c.ellipse((ex + dx - 7, cy - 13, ex + dx + 7, cy + 7), (255, 255, 255), line=2.4)
            c.dot(ex + dx + 2.5, cy - 2, 4.4, INK)
            c.dot(ex + dx + 4, cy - 5, 1.5, (255, 255, 255))
    if eyes == "glasses":
        c.line([(ex - 4, cy - 3), (ex + 4, cy - 3)], 2.4)
    # Nose and cheeks.
    c.ellipse((ex + 2, cy + 5, ex + 12, cy + 13), darker(SKIN[skin], 0.12), line=0)
    if blush:
        for dx in (-26, 28):
            c.dot(ex + dx, cy + 14, 6, (255, 130, 130, 110))
    if mouth == "smile":
        c.arc((ex - 12, cy + 6, ex + 14, cy + 28), 20, 160, 3)
    elif mouth == "grin":
        c.d.chord(c._box(ex - 14, cy + 8, ex + 16, cy + 32), 0, 180, fill=INK)
        c.d.chord(c._box(ex - 11, cy + 11, ex + 13, cy + 24), 0, 180, fill=(255, 255, 255, 255))
    elif mouth == "o":
        c.ellipse((ex - 3, cy + 17, ex + 7, cy + 28), (150, 50, 50), line=2.4)


def hair_cap(c, color, top=None, fringe=True):
    """Hair covering the top of the head."""
    cx, cy = FACE_C
    r = FACE_R + 3
    c.d.pieslice(c._box(cx - r - 1.5, cy - r - 1.5, cx + r + 1.5, cy + r + 1.5), 180, 360, fill=INK)
    c.d.pieslice(c._box(cx - r + 1.6, cy - r + 1.6, cx + r - 1.6, cy + r - 1.6), 180, 360, fill=rgba(color))
    if fringe:
        for i in range(5):
            x = cx - 34 + i * 17
            c.poly([(x - 9, cy - 10), (x + 9, cy - 10), (x + 2, cy + 4)], color, line=0)
    c.shine((cx - 30, cy - r, cx + 10, cy - r + 16), 80)


def head_police(skin):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    face(c, skin)
    hair_cap(c, (92, 58, 34), fringe=False)
    navy = (40, 64, 140)
    c.poly([(cx - 48, cy - 24), (cx + 48, cy - 24), (cx + 56, cy - 58), (cx - 40, cy - 66)], navy)
    c.rrect((cx - 50, cy - 30, cx + 62, cy - 16), 6, (24, 28, 40))
    c.circle(cx + 6, cy - 44, 8, (250, 204, 60), line=2.4)
    c.shine((cx - 30, cy - 64, cx + 20, cy - 48), 70)
    return c


def head_beanie(skin):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    # Messy ginger hair poking out under a red beanie.
    for dx, dy in ((-44, -4), (-38, 10), (40, -6), (44, 8)):
        c.circle(cx + dx, cy + dy, 10, (222, 110, 40))
    face(c, skin)
    for dx in (-8, 0, 8):
        c.dot(cx + 6 + dx + 18, cy + 8 + abs(dx) / 4, 1.6, (170, 90, 50))
        c.dot(cx + 6 + dx - 16, cy + 8 + abs(dx) / 4, 1.6, (170, 90, 50))
    red = (214, 48, 56)
    c.d.pieslice(c._box(cx - 50, cy - 70, cx + 50, cy + 20), 180, 360, fill=INK)
    c.d.pieslice(c._box(cx - 47, cy - 67, cx + 47, cy + 17), 180, 360, fill=rgba(red))
    c.rrect((cx - 50, cy - 32, cx + 50, cy - 16), 7, darker(red, 0.15))
    c.circle(cx, cy - 72, 10, (250, 240, 230))
    c.shine((cx - 32, cy - 64, cx + 6, cy - 42), 80)
    return c


def head_moustache(skin):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    face(c, skin, blush=False)
    hair_cap(c, (36, 30, 30))
    ex = cx + 6
    c.poly([(ex - 16, cy + 16), (ex - 2, cy + 10), (ex + 4, cy + 10), (ex + 20, cy + 16), (ex + 12, cy + 22),
            (ex + 1, cy + 17), (ex - 10, cy + 22)], (36, 30, 30), line=1.5)
    return c


def head_spiky(skin):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    yellow = (252, 206, 60)
    spikes = []
    for i in range(7):
        a = math.radians(200 + i * 23)
        spikes.append((cx + math.cos(a) * 66, cy - 8 + math.sin(a) * 66))
    pts = []
    for i, tip in enumerate(spikes):
        a0 = math.radians(190 + i * 23)
        pts.append((cx + math.cos(a0) * 40, cy - 8 + math.sin(a0) * 40))
        pts.append(tip)
    pts.append((cx + 46, cy - 4))
    pts.append((cx - 46, cy - 4))
    face(c, skin, mouth="grin")
    c.d.polygon(c._pts(pts), fill=INK)
    c.d.polygon(c._pts(shrink(pts, 3)), fill=rgba(yellow))
    c.shine((cx - 30, cy - 60, cx + 10, cy - 36), 90)
    return c


def head_butler(skin):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    face(c, skin, eyes="glasses", mouth="smile")
    grey = (200, 200, 206)
    for dx in (-40, 40):
        c.ellipse((cx + dx - 10, cy - 20, cx + dx + 10, cy + 8), grey)
    c.shine((cx - 24, cy - 42, cx + 12, cy - 22), 120)
    ex = cx + 6
    c.poly([(ex - 18, cy + 18), (ex, cy + 11), (ex + 18, cy + 18), (ex + 8, cy + 21), (ex - 8, cy + 21)], grey,
           line=1.6)
    return c


def head_pharaoh(skin):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    black = (30, 30, 44)
    # A straight black bob with a golden band and a blue gem.
    c.rrect((cx - 54, cy - 50, cx + 54, cy + 34), 26, black)
    face(c, skin)
    c.d.pieslice(c._box(cx - 48, cy - 48, cx + 48, cy + 40), 180, 360, fill=rgba(black))
    c.rrect((cx - 50, cy - 22, cx + 50, cy - 12), 4, (246, 190, 50))
    c.poly([(cx + 6, cy - 32), (cx + 14, cy - 17), (cx + 6, cy - 4), (cx - 2, cy - 17)], (60, 140, 230), line=2)
    c.shine((cx - 34, cy - 48, cx, cy - 30), 60)
    return c


def head_spartan(skin):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    bronze = (214, 160, 60)
    crest = (210, 40, 40)
    # The crest first, so the helmet sits in front of it.
    crest_pts = [(cx - 58, cy - 40), (cx - 40, cy - 76), (cx, cy - 90), (cx + 40, cy - 76), (cx + 58, cy - 40),
                 (cx + 30, cy - 50), (cx - 30, cy - 50)]
    c.poly(crest_pts, crest)
    face(c, skin, blush=False)
    ex = cx + 6
    # A brown beard around the chin.
    c.d.chord(c._box(cx - 40, cy - 8, cx + 46, cy + 46), 0, 180, fill=INK)
    c.d.chord(c._box(cx - 37, cy - 5, cx + 43, cy + 43), 0, 180, fill=(110, 64, 30, 255))
    c.arc((ex - 12, cy + 6, ex + 14, cy + 28), 20, 160, 3, (255, 230, 220))
    c.d.pieslice(c._box(cx - 50, cy - 52, cx + 50, cy + 46), 180, 360, fill=INK)
    c.d.pieslice(c._box(cx - 47, cy - 49, cx + 47, cy + 43), 180, 360, fill=rgba(bronze))
    c.rrect((cx - 50, cy - 12, cx - 34, cy + 24), 5, bronze)
    c.rrect((cx - 52, cy - 16, cx + 52, cy - 4), 5, darker(bronze, 0.15))
    c.shine((cx - 36, cy - 48, cx + 4, cy - 24), 110)
    return c


def head_long_hair(skin, color, bow):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    # Long hair falling behind the face to the shoulders.
    c.rrect((cx - 56, cy - 46, cx + 56, cy + 44), 30, color)
    face(c, skin)
    hair_cap(c, color)
    c.poly([(cx + 24, cy - 50), (cx + 48, cy - 64), (cx + 50, cy - 36)], bow)
    c.poly([(cx + 24, cy - 50), (cx + 4, cy - 66), (cx + 2, cy - 38)], bow)
    c.circle(cx + 25, cy - 50, 7, lighter(bow, 0.2))
    return c


def head_pigtails(skin):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    red = (214, 84, 44)
    for side in (-1, 1):
        c.ellipse((cx + side * 58 - 16, cy - 6, cx + side * 58 + 16, cy + 40), red)
        c.circle(cx + side * 50, cy - 4, 7, (70, 180, 90))
    face(c, skin)
    hair_cap(c, red)
    for dx in (-6, 0, 6):
        c.dot(cx + 30 + dx, cy + 8 + abs(dx) / 3, 1.5, (190, 110, 70))
    return c


def head_bun(skin):
    c = Canvas(HEAD_W, HEAD_H, CHIN)
    cx, cy = FACE_C
    dark = (52, 34, 26)
    c.circle(cx - 4, cy - 56, 24, dark)
    face(c, skin)
    hair_cap(c, dark)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        c.circle(cx + 26 + math.cos(a) * 8, cy - 62 + math.sin(a) * 8, 6, (255, 214, 60), line=2)
    c.circle(cx + 26, cy - 62, 5, (250, 130, 40), line=1.5)
    return c


HEADS = {
    "C_01": lambda: head_police("tan"),
    "C_02": lambda: head_beanie("light"),
    "C_03": lambda: head_moustache("brown"),
    "C_04": lambda: head_spiky("rosy"),
    "C_05": lambda: head_butler("light"),
    "C_06": lambda: head_pharaoh("tan"),
    "C_07": lambda: head_spartan("tan"),
    "C_08": lambda: head_long_hair("rosy", (250, 214, 90), (250, 110, 170)),
    "C_09": lambda: head_pigtails("light"),
    "C_10": lambda: head_bun("dark"),
}

# The body: a chunky torso with stubby arms, drawn around the hip (between the feet). Its
# pivot is the neck, NECK units above the hip, the same point as the head's chin: a head and a
# body placed on one point make the bust the menus show.
BODY_W, BODY_H = 130, 100
HIP = (65, 94)
NECK = 68
BODY_PIVOT = (HIP[0], HIP[1] - NECK)


def torso(c, color, skin, dress=False, sleeves=None):
    hx, hy = HIP
    sleeve = sleeves or color
    # Arms hang beside the torso, hands in the skin colour.
    for side in (-1, 1):
        x = hx + side * 40
        c.poly([(x - 9 * side, hy - 64), (x + 12 * side, hy - 56), (x + 16 * side, hy - 26), (x + 2 * side, hy - 24)],
               sleeve)
        c.circle(x + 9 * side, hy - 22, 9, SKIN[skin])
    if dress:
        pts = [(hx - 30, hy - 70), (hx + 30, hy - 70), (hx + 50, hy - 2), (hx - 50, hy - 2)]
        c.poly(pts, color)
    else:
        c.rrect((hx - 38, hy - 72, hx + 38, hy - 2), 22, color)
    c.shine((hx - 30, hy - 70, hx + 4, hy - 44), 80)


def body_stripes(skin):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    torso(c, (250, 250, 250), skin, sleeves=(40, 40, 48))
    for i in range(4):
        y = hy - 62 + i * 16
        c.d.rectangle(c._box(hx - 36, y, hx + 36, y + 7), fill=(40, 40, 48, 255))
    outline_torso(c)
    # A loot bag in one hand.
    c.circle(hx + 52, hy - 18, 14, (196, 160, 100))
    c.line([(hx + 46, hy - 30), (hx + 58, hy - 30)], 3)
    c.line([(hx + 52, hy - 24), (hx + 52, hy - 12)], 2.2)
    return c


def outline_torso(c):
    hx, hy = HIP
    c.d.rounded_rectangle(c._box(hx - 39.6, hy - 73.6, hx + 39.6, hy - 0.4), 23 * SS, outline=INK,
                          width=int(LINE * SS))


def body_police(skin):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    navy = (46, 72, 150)
    torso(c, navy, skin)
    c.rrect((hx - 37, hy - 22, hx + 37, hy - 12), 2, (30, 30, 40), line=0)
    c.rrect((hx - 6, hy - 23, hx + 6, hy - 11), 2, (230, 190, 60), line=1.5)
    star = [(hx - 18 + 9 * math.cos(math.radians(a)) * (1 if i % 2 == 0 else 0.45),
             hy - 50 + 9 * math.sin(math.radians(a)) * (1 if i % 2 == 0 else 0.45))
            for i, a in enumerate(range(-90, 270, 36))]
    c.poly(star, (250, 206, 60), line=1.6)
    for y in (hy - 58, hy - 44, hy - 30):
        c.dot(hx + 4, y, 2.6, (250, 220, 120))
    return c


def body_hoodie(skin, color):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    torso(c, color, skin)
    c.rrect((hx - 20, hy - 36, hx + 20, hy - 14), 8, darker(color, 0.12))
    c.line([(hx - 8, hy - 70), (hx - 8, hy - 50)], 2.4, (250, 250, 250))
    c.line([(hx + 8, hy - 70), (hx + 8, hy - 50)], 2.4, (250, 250, 250))
    return c


def body_butler(skin):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    torso(c, (40, 40, 52), skin)
    c.poly([(hx - 14, hy - 72), (hx + 14, hy - 72), (hx + 4, hy - 10), (hx - 4, hy - 10)], (250, 250, 250), line=0)
    c.poly([(hx - 14, hy - 68), (hx, hy - 62), (hx - 14, hy - 56)], (200, 30, 40), line=1.5)
    c.poly([(hx + 14, hy - 68), (hx, hy - 62), (hx + 14, hy - 56)], (200, 30, 40), line=1.5)
    c.dot(hx, hy - 40, 2.4, INK)
    c.dot(hx, hy - 28, 2.4, INK)
    return c


def body_bolt(skin):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    torso(c, (70, 180, 80), skin)
    c.poly([(hx + 4, hy - 64), (hx - 14, hy - 36), (hx - 2, hy - 36), (hx - 8, hy - 12), (hx + 14, hy - 44),
            (hx + 2, hy - 44)], (252, 220, 60), line=2)
    return c


def body_army(skin):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    olive = (110, 128, 60)
    torso(c, olive, skin)
    for i in range(3):
        y = hy - 56 + i * 6
        c.line([(hx - 32, y), (hx - 24, y + 5), (hx - 16, y)], 2.6, (250, 210, 70))
    c.rrect((hx - 37, hy - 24, hx + 37, hy - 14), 2, (80, 60, 30), line=0)
    c.rrect((hx + 8, hy - 60, hx + 26, hy - 44), 3, darker(olive, 0.15))
    return c


def body_robe(skin):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    torso(c, (248, 244, 230), skin, dress=True, sleeves=(248, 244, 230))
    c.d.chord(c._box(hx - 32, hy - 92, hx + 32, hy - 44), 0, 180, fill=INK)
    c.d.chord(c._box(hx - 29, hy - 89, hx + 29, hy - 47), 0, 180, fill=(246, 190, 50, 255))
    for i in range(5):
        c.dot(hx - 20 + i * 10, hy - 54, 2.6, (60, 140, 230))
    c.rrect((hx - 36, hy - 36, hx + 36, hy - 28), 2, (60, 140, 230), line=1.5)
    return c


def body_armour(skin):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    cape = (200, 36, 40)
    c.poly([(hx - 44, hy - 70), (hx + 44, hy - 70), (hx + 58, hy - 2), (hx - 58, hy - 2)], cape)
    torso(c, (214, 160, 60), skin, sleeves=(214, 160, 60))
    c.arc((hx - 26, hy - 66, hx, hy - 40), 0, 180, 2.4)
    c.arc((hx, hy - 66, hx + 26, hy - 40), 0, 180, 2.4)
    for i in range(4):
        x = hx - 30 + i * 20
        c.rrect((x - 8, hy - 24, x + 8, hy - 2), 3, (170, 40, 40), line=2)
    return c


def body_dress(skin, color, pattern=None, accent=(255, 255, 255)):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    torso(c, color, skin, dress=True)
    if pattern == "dots":
        for x, y in ((-20, -20), (4, -34), (22, -14), (-8, -52), (14, -56), (-30, -8), (34, -6)):
            c.dot(hx + x, hy + y, 3.2, accent)
    elif pattern == "collar":
        c.poly([(hx - 22, hy - 70), (hx, hy - 56), (hx + 22, hy - 70)], accent, line=2)
    elif pattern == "apron":
        c.rrect((hx - 18, hy - 44, hx + 18, hy - 8), 6, accent, line=2)
        c.line([(hx - 28, hy - 46), (hx + 28, hy - 46)], 2.6, accent)
    elif pattern == "stars":
        for x, y in ((-18, -22), (16, -40), (22, -12), (-4, -50)):
            star = [(hx + x + 6 * math.cos(math.radians(a)) * (1 if i % 2 == 0 else 0.45),
                     hy + y + 6 * math.sin(math.radians(a)) * (1 if i % 2 == 0 else 0.45))
                    for i, a in enumerate(range(-90, 270, 36))]
            c.poly(star, accent, line=0)
    elif pattern == "belt":
        c.rrect((hx - 36, hy - 40, hx + 36, hy - 31), 2, accent, line=1.8)
    elif pattern == "heart":
        c.circle(hx - 6, hy - 44, 7, accent, line=0)
        c.circle(hx + 6, hy - 44, 7, accent, line=0)
        c.poly([(hx - 13, hy - 42), (hx + 13, hy - 42), (hx, hy - 26)], accent, line=0)
    return c


def body_raincoat(skin):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    yellow = (252, 200, 40)
    torso(c, yellow, skin, dress=True)
    c.line([(hx, hy - 68), (hx, hy - 6)], 2.2)
    for y in (hy - 56, hy - 40, hy - 24):
        c.dot(hx + 7, y, 3, (40, 100, 200))
    return c


def body_dungarees(skin):
    c = Canvas(BODY_W, BODY_H, BODY_PIVOT)
    hx, hy = HIP
    torso(c, (250, 250, 250), skin)
    green = (70, 170, 110)
    c.rrect((hx - 30, hy - 48, hx + 30, hy - 2), 14, green)
    c.line([(hx - 22, hy - 70), (hx - 20, hy - 46)], 5, green)
    c.line([(hx + 22, hy - 70), (hx + 20, hy - 46)], 5, green)
    c.dot(hx - 20, hy - 46, 3, (250, 220, 80))
    c.dot(hx + 20, hy - 46, 3, (250, 220, 80))
    c.rrect((hx - 10, hy - 34, hx + 10, hy - 20), 3, darker(green, 0.15), line=1.6)
    return c


BODIES = {
    "F_00": lambda: body_stripes("light"),
    "F_01": lambda: body_police("tan"),
    "F_02": lambda: body_hoodie("brown", (246, 140, 40)),
    "F_03": lambda: body_butler("light"),
    "F_04": lambda: body_bolt("rosy"),
    "F_05": lambda: body_army("brown"),
    "F_07": lambda: body_robe("tan"),
    "F_08": lambda: body_armour("tan"),
    "F_09": lambda: body_dress("rosy", (250, 130, 180), "dots"),
    "F_10": lambda: body_dress("light", (150, 90, 200), "heart", (255, 120, 160)),
    "F_11": lambda: body_dress("dark", (40, 170, 170), "collar"),
    "F_12": lambda: body_raincoat("dark"),
    "F_13": lambda: body_dress("rosy", (220, 50, 60), "apron"),
    "F_14": lambda: body_dress("tan", (80, 150, 240), "belt", (246, 190, 50)),
    "F_15": lambda: body_dungarees("light"),
    "F_16": lambda: body_dress("dark", (220, 60, 170), "stars", (255, 230, 90)),
}

# A shoe, toe to the right; its pivot is the middle of the sole.
FOOT_W, FOOT_H = 64, 48
SOLE = (30, 40)


def shoe(color, sole=(60, 44, 30), tall=0, toe=None):
    c = Canvas(FOOT_W, FOOT_H, SOLE)
    sx, sy = SOLE
    if tall:
        c.rrect((sx - 15, sy - 20 - tall, sx + 5, sy - 6), 6, color)
    c.ellipse((sx - 18, sy - 22, sx + 22, sy + 1), color)
    c.rrect((sx - 19, sy - 5, sx + 23, sy + 2), 3, sole)
    c.shine((sx - 12, sy - 20, sx + 6, sy - 12), 110)
    if toe:
        c.ellipse((sx + 6, sy - 16, sx + 21, sy - 2), toe, line=2)
    return c


def foot_sandal():
    c = Canvas(FOOT_W, FOOT_H, SOLE)
    sx, sy = SOLE
    c.ellipse((sx - 16, sy - 16, sx + 20, sy), SKIN["tan"])
    c.rrect((sx - 19, sy - 5, sx + 23, sy + 2), 3, (150, 96, 50))
    c.line([(sx - 6, sy - 14), (sx + 4, sy - 4)], 3.4, (150, 96, 50))
    c.line([(sx + 10, sy - 14), (sx + 4, sy - 4)], 3.4, (150, 96, 50))
    return c


def foot_maryjane(color):
    c = shoe(color, sole=(90, 30, 30))
    sx, sy = SOLE
    c.line([(sx - 6, sy - 20), (sx + 6, sy - 12)], 3, INK)
    c.dot(sx + 6, sy - 12, 2.6, (250, 230, 120))
    return c


def boot_flame():
    c = shoe((220, 50, 40), sole=(80, 30, 20), tall=12)
    sx, sy = SOLE
    c.poly([(sx - 14, sy - 8), (sx - 10, sy - 26), (sx - 4, sy - 16), (sx + 2, sy - 30), (sx + 8, sy - 14),
            (sx + 14, sy - 22), (sx + 18, sy - 6)], (252, 170, 40), line=1.6)
    c.poly([(sx - 6, sy - 6), (sx - 2, sy - 16), (sx + 4, sy - 8), (sx + 10, sy - 14), (sx + 12, sy - 5)],
           (255, 236, 110), line=0)
    return c


def boot_wings():
    c = shoe((245, 245, 250), sole=(120, 120, 140), tall=10)
    sx, sy = SOLE
    for k in range(3):
        c.ellipse((sx - 30 + k * 4, sy - 34 + k * 6, sx - 8 + k * 2, sy - 26 + k * 6), (255, 255, 255), line=2)
    return c


def boot_ice():
    c = shoe((150, 214, 250), sole=(70, 120, 170), tall=12)
    sx, sy = SOLE
    for a in range(0, 180, 60):
        dx = math.cos(math.radians(a)) * 8
        dy = math.sin(math.radians(a)) * 8
        c.line([(sx - 2 - dx, sy - 16 - dy), (sx - 2 + dx, sy - 16 + dy)], 2.2, (255, 255, 255))
    return c


def boot_glue():
    c = shoe((110, 200, 60), sole=(50, 100, 30), tall=10)
    sx, sy = SOLE
    for dx, h in ((-10, 8), (0, 12), (12, 7)):
        c.rrect((sx + dx - 3, sy - 4, sx + dx + 3, sy + h), 3, (150, 230, 90), line=1.6)
    return c


def boot_reverse():
    c = shoe((140, 70, 200), sole=(60, 30, 90), tall=10)
    sx, sy = SOLE
    y = sy - 14
    c.line([(sx - 10, y), (sx + 12, y)], 2.6, (255, 255, 255))
    c.poly([(sx - 14, y), (sx - 7, y - 6), (sx - 7, y + 6)], (255, 255, 255), line=0)
    c.poly([(sx + 16, y), (sx + 9, y - 6), (sx + 9, y + 6)], (255, 255, 255), line=0)
    return c


FEET = {
    "PE_00": lambda: shoe((44, 44, 54)),
    "PE_01": lambda: shoe((30, 30, 36), tall=12),
    "PE_02": foot_sandal,
    "PE_03": lambda: shoe((250, 150, 190), toe=(255, 255, 255)),
    "PE_04": lambda: shoe((150, 90, 210), sole=(250, 250, 250), toe=(255, 255, 255)),
    "PE_05": lambda: foot_maryjane((220, 40, 60)),
    "PE_06": lambda: shoe((252, 206, 40), sole=(120, 90, 20), tall=14),
    "PE_07": lambda: shoe((40, 180, 170), sole=(250, 250, 250), toe=(255, 255, 255)),
    "BOTA_CHAMA": boot_flame,
    "BOTA_VOADORA": boot_wings,
    "BOTA_GELO": boot_ice,
    "BOTA_COLA": boot_glue,
    "BOTA_REVERSE": boot_reverse,
    "PADRAO": lambda: shoe((150, 96, 50), sole=(80, 50, 24)),
}


def grass_tuft():
    c = Canvas(130, 40, (65, 34))
    for i in range(11):
        x = 14 + i * 10
        h = 14 + (i * 7) % 11
        c.poly([(x - 7, 34), (x + 7, 34), (x + (i % 3 - 1) * 4, 34 - h)], (90, 190, 70))
    c.rrect((8, 28, 122, 38), 5, (74, 160, 56))
    return c


def marker():
    c = Canvas(16, 16, (8, 8))
    c.line([(3, 8), (13, 8)], 2.4, (230, 30, 60))
    c.line([(8, 3), (8, 13)], 2.4, (230, 30, 60))
    return c


# The sixteen characters as the catalogue dresses them: head, body, feet.
CHARACTERS = [
    ("C_02", "F_00", "PE_00"), ("C_08", "F_09", "PE_05"), ("C_01", "F_01", "PE_01"), ("C_02", "F_10", "PE_03"),
    ("C_04", "F_04", "PE_02"), ("C_10", "F_11", "PE_07"), ("C_05", "F_03", "PE_00"), ("C_10", "F_12", "PE_06"),
    ("C_03", "F_02", "PE_00"), ("C_08", "F_13", "PE_04"), ("C_06", "F_07", "PE_02"), ("C_06", "F_14", "PE_04"),
    ("C_07", "F_08", "PE_02"), ("C_09", "F_15", "PE_05"), ("C_03", "F_05", "PE_01"), ("C_10", "F_16", "PE_03"),
]


# --- atlas and timeline writing ---------------------------------------------------------

class Atlas:
    def __init__(self, width):
        self.width = width
        self.pictures = {}  # name -> (image, pivot)

    def add(self, name, canvas_or_image, pivot=None):
        if isinstance(canvas_or_image, Canvas):
            image, pivot = canvas_or_image.finish()
        else:
            image = canvas_or_image
        self.pictures[name] = (image, pivot)

    def anchor(self, name):
        image, (px, py) = self.pictures[name]
        w, h = image.size
        return [round(px / w, 4), round((h - py) / h, 4)]

    def pack(self, path):
        """Shelves, tallest first, with smaller pictures stacked in the columns the first
        picture of a shelf leaves free; writes the PNG and returns the regions."""
        order = sorted(self.pictures, key=lambda n: (-self.pictures[n][0].size[1], n))
        pad = 2
        shelves = []  # {"y", "h", "used", "cols": [[x, width, filled height]]}
        places = {}
        for name in order:
            w, h = self.pictures[name][0].size
            for shelf in shelves:
                col = next((c for c in shelf["cols"] if w <= c[1] and c[2] + h <= shelf["h"]), None)
                if col:
                    places[name] = (col[0], shelf["y"] + col[2])
                    col[2] += h + pad
                    break
                if shelf["used"] + w <= self.width and h <= shelf["h"]:
                    places[name] = (shelf["used"], shelf["y"])
                    shelf["cols"].append([shelf["used"], w, h + pad])
                    shelf["used"] += w + pad
                    break
            else:
                y = shelves[-1]["y"] + shelves[-1]["h"] + pad if shelves else 0
                shelves.append({"y": y, "h": h, "used": w + pad, "cols": [[0, w, h + pad]]})
                places[name] = (0, y)
        y, shelf = shelves[-1]["y"], shelves[-1]["h"]
        height = 1
        while height < y + shelf:
            height *= 2
        sheet = Image.new("RGBA", (self.width, height), (0, 0, 0, 0))
        regions = []
        for name in sorted(places):
            image = self.pictures[name][0]
            sheet.paste(image, places[name])
            regions.append({"name": name, "rect": [places[name][0], places[name][1], image.size[0], image.size[1]]})
        sheet.save(path, optimize=True)
        return regions


def matrix(angle=0.0, sx=1.0, sy=1.0):
    """a, b, c, d of a rotation (degrees, counter-clockwise) after a scale."""
    r = math.radians(angle)
    return [sx * math.cos(r), sx * math.sin(r), -sy * math.sin(r), sy * math.cos(r)]


def state(part, m, x, y, z, alpha=1.0):
    out = {"part": part, "transform": [round(v, 4) for v in m] + [round(x, 2), round(y, 2)], "z": z}
    if alpha < 1.0:
        out["alpha"] = round(alpha, 3)
    return out


def write_timeline(path, document):
    with open(path, "w", encoding="utf-8") as f:
        # One frame a line keeps the file readable and its diffs small.
        frames = document.pop("frames")
        text = json.dumps(document, indent=1, ensure_ascii=False)
        body = ",\n".join("  " + json.dumps(frame, separators=(",", ":")) for frame in frames)
        f.write(text[:-2] + ',\n "frames": [\n' + body + "\n ]\n}\n")


# --- the character's motion -------------------------------------------------------------

GROUND = 14
CENTRE_X = 100
FOOT_SPREAD = 17
HIP_Y = GROUND + 14


def ease(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


class Pose:
    def __init__(self, **kw):
        self.lift = 0.0       # the whole character off the ground
        self.body_dy = 0.0    # the body lowered by a crouch
        self.sx = 1.0
        self.sy = 1.0
        self.tilt = 0.0       # the body's lean, counter-clockwise
        self.head_tilt = 0.0
        self.head_dy = 0.0
        self.front = (0.0, 0.0, 0.0)  # foot dx, dy, angle
        self.back = (0.0, 0.0, 0.0)
        self.scale = 1.0      # everything, about the feet
        self.grass = False
        self.__dict__.update(kw)


def pose_states(p, ids):
    def place(x, y):
        return (CENTRE_X + (x - CENTRE_X) * p.scale, GROUND + (y - GROUND) * p.scale)

    out = []
    k = p.scale
    if p.grass:
        out.append(state(ids["GRAMA"], matrix(), CENTRE_X, GROUND - 8, 0))
    for name, foot, side, z in (("PE_2", p.back, -1, 1), ("PE_1", p.front, 1, 2)):
        dx, dy, angle = foot
        x, y = place(CENTRE_X + side * FOOT_SPREAD + dx, GROUND + p.lift + dy)
        out.append(state(ids[name], matrix(angle, k, k), x, y, z))
    hip = (CENTRE_X, HIP_Y + p.lift + p.body_dy)
    body = matrix(p.tilt, p.sx, p.sy)
    x, y = place(hip[0] + body[2] * NECK, hip[1] + body[3] * NECK)
    out.append(state(ids["FRENTE"], [v * k for v in body], x, y, 3))
    r = math.radians(p.tilt)
    neck = (hip[0] - math.sin(r) * NECK * p.sy, hip[1] + math.cos(r) * NECK * p.sy + p.head_dy)
    x, y = place(*neck)
    out.append(state(ids["CABECA"], matrix(p.tilt + p.head_tilt, k, k), x, y, 4))
    out.append(state(ids["AnchorPoint"], matrix(), CENTRE_X, GROUND, 5))
    return out


def seq_parado(n=30):
    for i in range(n):
        s = math.sin(2 * math.pi * i / n)
        yield Pose(sy=1 + 0.025 * s, sx=1 - 0.015 * s, head_dy=1.5 * math.sin(2 * math.pi * i / n - 0.6),
                   head_tilt=2 * s, grass=True)


def hop(i, crouch, air, land, height, lean=-8.0, tuck=1.0):
    """One hop: crouch frames, air frames, landing frames."""
    if i < crouch:
        c = ease((i + 1) / crouch)
        return Pose(body_dy=-8 * c, sy=1 - 0.15 * c, sx=1 + 0.1 * c, head_tilt=-4 * c)
    i -= crouch
    if i < air:
        u = (i + 0.5) / air
        arc = 4 * u * (1 - u)
        sy = 1.12 - 0.16 * u
        return Pose(lift=height * arc, sy=sy, sx=2 - sy, tilt=lean * arc,
                    front=(3 * arc, 6 * arc * tuck, 18 * arc * tuck), back=(-3 * arc, 8 * arc * tuck, -14 * arc * tuck),
                    head_tilt=4 * arc)
    i -= air
    c = 1 - (i + 1) / land
    return Pose(body_dy=-7 * c, sy=1 - 0.16 * c, sx=1 + 0.1 * c)


def seq_pulando():
    for i in range(18):
        yield hop(i, 4, 10, 4, 46)


def seq_nada(n=12):
    for i in range(n):
        yield Pose(head_tilt=3 * math.sin(2 * math.pi * i / n))


def seq_caindo(n=17):
    for i in range(n):
        t = i / (n - 1)
        flail = math.sin(2 * math.pi * t * 2.5)
        yield Pose(lift=14 * math.sin(math.pi * min(t * 3, 1)), tilt=18 * flail, head_tilt=-10 * flail,
                   front=(6, 10 + 8 * math.sin(t * 14), 30 * math.sin(t * 11)),
                   back=(-6, 12 + 8 * math.cos(t * 13), -30 * math.cos(t * 9)),
                   sy=1.06, sx=0.96, scale=1 - 0.25 * ease(t))


def seq_colado(n=12):
    for i in range(n):
        t = i / (n - 1)
        pull = math.sin(math.pi * t)
        yield Pose(sy=1 + 0.14 * pull, sx=1 - 0.06 * pull, tilt=12 * math.sin(2 * math.pi * t),
                   head_tilt=-8 * math.sin(4 * math.pi * t), head_dy=3 * pull)


def seq_start_1(n=30):
    for i in range(n):
        b = math.sin(4 * math.pi * i / n)
        yield Pose(body_dy=3 * b, sy=1 + 0.04 * b, sx=1 - 0.02 * b, head_dy=2 * math.sin(4 * math.pi * i / n - 0.8))


def seq_start_2(n=36):
    for i in range(n):
        s = math.sin(2 * math.pi * i / n)
        yield Pose(head_tilt=12 * s, tilt=4 * s, sy=1 + 0.02 * abs(s))


def seq_start_3():
    for i in range(30):
        yield hop(i, 5, 14, 6, 26, lean=0.0, tuck=0.6) if i < 25 else Pose()


def seq_start_4(n=40):
    for i in range(n):
        u = i / n
        tap = max(0.0, math.sin(4 * math.pi * u))
        yield Pose(front=(0, 5 * tap, 16 * tap), tilt=-3 * math.sin(2 * math.pi * u),
                   head_tilt=6 * math.sin(4 * math.pi * u))


def seq_intro_1(n=30):
    for i in range(n):
        t = i / (n - 1)
        look = 12 * math.sin(math.pi * min(t / 0.3, 1)) - 12 * math.sin(math.pi * min(max(t - 0.3, 0) / 0.3, 1))
        c = ease((t - 0.6) / 0.4)
        yield Pose(head_tilt=look, tilt=0.3 * look, body_dy=-10 * c, sy=1 - 0.18 * c, sx=1 + 0.12 * c, grass=True)


def seq_intro_2(n=24):
    for i in range(n):
        t = i / (n - 1)
        c = 1 - ease(t / 0.15)
        go = ease((t - 0.1) / 0.5)
        sy = 1 - 0.18 * c + 0.16 * go
        yield Pose(body_dy=-10 * c, sy=sy, sx=2 - sy, lift=40 * go, head_tilt=8 * go,
                   front=(4 * go, 4 * go, -20 * go), back=(-4 * go, 6 * go, -28 * go), grass=True)


CHARACTER_SEQUENCES = [
    ("Parado", seq_parado), ("Pulando", seq_pulando), ("Nada", seq_nada), ("Caindo", seq_caindo),
    ("Colado", seq_colado), ("Start_1", seq_start_1), ("Start_2", seq_start_2), ("Start_3", seq_start_3),
    ("Start_4", seq_start_4), ("Intro_1", seq_intro_1), ("Intro_2", seq_intro_2),
]


def make_character(out):
    atlas = Atlas(1024)
    for name, draw in {**HEADS, **BODIES, **FEET}.items():
        atlas.add(name, draw())
    atlas.add("GRAMA", grass_tuft())
    atlas.add("AnchorPoint", marker())

    first = CHARACTERS[0]
    slots = [("CABECA", first[0]), ("FRENTE", first[1]), ("PE_1", first[2]), ("PE_2", first[2]),
             ("GRAMA", "GRAMA"), ("AnchorPoint", "AnchorPoint")]
    parts, ids = [], {}
    for i, (name, region) in enumerate(slots):
        ids[name] = i + 1
        parts.append({"id": i + 1, "name": name, "region": region, "anchor": atlas.anchor(region)})
    for i, name in enumerate(list(HEADS) + list(BODIES) + list(FEET)):
        parts.append({"id": 100 + i, "name": name, "region": name, "anchor": atlas.anchor(name)})

    frames, sequences, labels = [], [], {}
    for name, make in CHARACTER_SEQUENCES:
        first_frame = len(frames)
        for pose in make():
            frames.append({"states": pose_states(pose, ids)})
        sequences.append({"name": name, "first": first_frame, "last": len(frames) - 1})
        if name in ("Parado", "Intro_1"):
            labels[name] = first_frame

    regions = atlas.pack(os.path.join(out, "Gaf-Personagem.png"))
    write_timeline(os.path.join(out, "Gaf-Personagem.gaf"), {
        "format": "timeline", "version": 1, "size": [200, 240], "fps": 30,
        "atlas": {"image": "Gaf-Personagem.png", "scale": 1, "regions": regions},
        "parts": parts, "sequences": sequences, "labels": labels, "frames": frames,
    })


# --- the intro --------------------------------------------------------------------------

STAGE_W, STAGE_H = 640, 960
# Wider screens show up to 40 units beyond each side of the stage.
BLEED = 60


def gradient(w, h, top, bottom):
    image = Image.new("RGBA", (w, h))
    for y in range(h):
        t = y / (h - 1)
        image.paste(tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,), (0, y, w, y + 1))
    return image


def sun():
    c = Canvas(130, 130, (65, 65))
    for i in range(12):
        a = math.radians(i * 30)
        c.poly([(65 + math.cos(a - 0.12) * 42, 65 + math.sin(a - 0.12) * 42),
                (65 + math.cos(a) * 62, 65 + math.sin(a) * 62),
                (65 + math.cos(a + 0.12) * 42, 65 + math.sin(a + 0.12) * 42)], (255, 214, 70), line=0)
    c.circle(65, 65, 40, (255, 206, 60))
    c.shine((38, 36, 66, 58), 120)
    return c


def cloud(seed):
    c = Canvas(200, 90, (100, 80))
    blobs = [(50, 56, 28), (86, 42, 36), (126, 48, 30), (156, 60, 22), (100, 62, 28)]
    if seed:
        blobs = [(44, 60, 22), (76, 46, 30), (112, 40, 34), (146, 56, 26)]
    for x, y, r in blobs:
        c.circle(x, y, r + 2, INK, line=0)
    for x, y, r in blobs:
        c.circle(x, y, r - 1, (255, 255, 255), line=0)
    return c


MOUNTAIN_W, MOUNTAIN_H = 620, 470
# The flat top the character lands on, above the mountain's pivot (the middle of its foot).
PEAK = (0, 452)


def mountain():
    c = Canvas(MOUNTAIN_W, MOUNTAIN_H, (MOUNTAIN_W // 2, MOUNTAIN_H - 4))
    cx, base = MOUNTAIN_W // 2, MOUNTAIN_H - 4
    top = base - PEAK[1]
    body = [(4, base), (cx - 40, top + 14), (cx - 22, top), (cx + 22, top), (cx + 40, top + 14), (MOUNTAIN_W - 4, base)]
    c.poly(body, (120, 170, 90))
    c.poly([(cx - 30, top + 22), (cx + 90, base), (MOUNTAIN_W - 8, base), (cx + 40, top + 14)], (98, 146, 74), line=0)
    c.poly([(cx - 40, top + 14), (cx - 22, top), (cx + 22, top), (cx + 40, top + 14), (cx + 74, top + 70),
            (cx + 40, top + 58), (cx + 14, top + 80), (cx - 12, top + 58), (cx - 44, top + 78), (cx - 72, top + 64)],
           (250, 250, 255))
    # Grass on the flat top for the character to stand on.
    for i in range(8):
        x = cx - 20 + i * 6
        c.poly([(x - 4, top + 2), (x + 4, top + 2), (x, top - 8)], (90, 190, 70), line=0)
    for x, y in ((cx - 160, base - 90), (cx + 150, base - 130), (cx - 60, base - 180), (cx + 60, base - 60)):
        c.poly([(x - 14, y), (x + 14, y), (x, y - 34)], (60, 130, 70))
        c.rrect((x - 3, y - 2, x + 3, y + 8), 2, (120, 80, 40), line=1.5)
    return c


def hills():
    w = STAGE_W + 2 * BLEED
    c = Canvas(w, 190, (w // 2, 186))
    for x, r, color in ((40, 150, (110, 190, 90)), (300, 190, (126, 204, 96)), (560, 160, (110, 190, 90)),
                        (760, 150, (126, 204, 96))):
        c.ellipse((x - r, 186 - r * 0.9, x + r, 186 + r * 0.9), color)
    c.d.rectangle(c._box(0, 186, w, 190), fill=(0, 0, 0, 0))
    return c


def road():
    w = STAGE_W + 2 * BLEED
    c = Canvas(w, 150, (w // 2, 75))
    c.rrect((-10, 14, w + 10, 136), 0, (96, 100, 116))
    c.rrect((-10, 6, w + 10, 20), 0, (200, 200, 210))
    c.rrect((-10, 130, w + 10, 144), 0, (200, 200, 210))
    for x in range(10, w, 70):
        c.rrect((x, 71, x + 38, 79), 3, (250, 230, 110), line=0)
    return c


def sidewalk():
    w = STAGE_W + 2 * BLEED
    c = Canvas(w, 200, (w // 2, 200))
    c.rrect((-10, 4, w + 10, 40), 0, (150, 210, 100))
    c.d.rectangle(c._box(-10, 40, w + 10, 200), fill=rgba((120, 190, 80)))
    for i, x in enumerate(range(20, w, 56)):
        y = 70 + (i * 37) % 100
        for k in range(5):
            a = math.radians(k * 72)
            c.dot(x + math.cos(a) * 5, y + math.sin(a) * 5, 4, (255, 255, 255) if i % 2 else (255, 200, 60))
        c.dot(x, y, 3, (250, 140, 40))
    for x in range(0, w, 44):
        c.poly([(x - 8, 12), (x + 8, 12), (x + 2, -2)], (110, 190, 70), line=0)
    return c


def car(body, roof):
    c = Canvas(230, 120, (115, 112))
    c.rrect((14, 50, 216, 98), 20, body)
    c.poly([(60, 54), (82, 14), (166, 14), (190, 54)], body)
    c.poly([(76, 50), (92, 22), (122, 22), (122, 50)], (190, 230, 250), line=2.4)
    c.poly([(130, 50), (130, 22), (160, 22), (176, 50)], (190, 230, 250), line=2.4)
    c.rrect((62, 8, 186, 16), 4, roof, line=0)
    c.circle(206, 66, 6, (255, 240, 150), line=2)
    c.rrect((10, 66, 22, 76), 3, (230, 60, 50), line=1.6)
    c.shine((40, 52, 120, 66), 90)
    for x in (62, 168):
        c.circle(x, 98, 18, (44, 44, 54))
        c.circle(x, 98, 8, (200, 200, 210), line=2)
    return c


def make_intro(out):
    atlas = Atlas(1024)
    atlas.add("ceu", gradient(8, 256, (110, 190, 250), (210, 240, 255)), (0, 256))
    atlas.add("sol", sun())
    atlas.add("nuvem_1", cloud(0))
    atlas.add("nuvem_2", cloud(1))
    atlas.add("montanha", mountain())
    atlas.add("colinas", hills())
    atlas.add("estrada", road())
    atlas.add("calcada", sidewalk())
    atlas.add("carro_1", car((232, 64, 60), (200, 40, 40)))
    atlas.add("carro_2", car((60, 120, 230), (40, 90, 200)))
    atlas.add("carro_3", car((252, 196, 40), (230, 160, 30)))

    names = ["CEU", "SOL", "NUVEM_1", "NUVEM_2", "MONTANHA", "COLINAS", "ESTRADA", "CARRO_1", "CARRO_3",
             "CARRO_2", "CALCADA", "AnchorPoint"]
    regions = {"CEU": "ceu", "SOL": "sol", "NUVEM_1": "nuvem_1", "NUVEM_2": "nuvem_2", "MONTANHA": "montanha",
               "COLINAS": "colinas", "ESTRADA": "estrada", "CALCADA": "calcada", "CARRO_1": "carro_1",
               "CARRO_2": "carro_2", "CARRO_3": "carro_3"}
    ids = {name: i + 1 for i, name in enumerate(names)}
    parts = []
    for name in names:
        part = {"id": ids[name], "name": name}
        if name in regions:
            part["region"] = regions[name]
            part["anchor"] = atlas.anchor(regions[name])
        else:
            # The character's holder sits on this point itself.
            part["anchor"] = [0, 0]
        parts.append(part)
    z = {name: i for i, name in enumerate(names)}

    sky_w = STAGE_W + 2 * BLEED
    sky = state(ids["CEU"], [sky_w / 8, 0, 0, STAGE_H / 256], -BLEED, 0, z["CEU"])
    stand = (150, 64)

    def scenery(frame, mountain_scale, mountain_at, far=True):
        shared = [sky, state(ids["SOL"], matrix(frame * 0.4), 520, 850, z["SOL"]),
                  state(ids["NUVEM_1"], matrix(), (80 + frame * 0.5) % (STAGE_W + 260) - 130, 760, z["NUVEM_1"]),
                  state(ids["NUVEM_2"], matrix(0, 0.8, 0.8), (420 + frame * 0.35) % (STAGE_W + 260) - 130, 650,
                        z["NUVEM_2"]),
                  state(ids["MONTANHA"], matrix(0, mountain_scale, mountain_scale), mountain_at[0], mountain_at[1],
                        z["MONTANHA"])]
        if far:
            shared += [state(ids["COLINAS"], matrix(), STAGE_W / 2, 300, z["COLINAS"]),
                       state(ids["ESTRADA"], matrix(), STAGE_W / 2, 240, z["ESTRADA"]),
                       state(ids["CALCADA"], matrix(), STAGE_W / 2, -30, z["CALCADA"])]
        else:
            shared.append(state(ids["COLINAS"], matrix(0, 1.2, 1.0), STAGE_W / 2, -30, z["COLINAS"]))
        return shared

    far_mountain = (0.55, (440, 300))
    frames, sequences, events = [], [], []

    def drive(frame, start, length, lane_y, to_right):
        u = (frame - start) / length
        if not 0 <= u <= 1:
            return None
        x = -160 + u * (STAGE_W + 320)
        if not to_right:
            x = STAGE_W - x
        bob = 2 * math.sin(frame * 1.3)
        return matrix(0, 1 if to_right else -1, 1), x, lane_y + bob

    # Cars: the character waits on the grass while they pass.
    n = 105
    for f in range(n):
        states = scenery(f, *far_mountain)
        for name, start, length, lane, right in (("CARRO_1", 0, 60, 250, True), ("CARRO_2", 30, 62, 186, False),
                                                 ("CARRO_3", 52, 52, 250, True)):
            placed = drive(f, start, length, lane, right)
            if placed:
                m, x, y = placed
                states.append(state(ids[name], m, x, y, z[name]))
        states.append(state(ids["AnchorPoint"], matrix(), stand[0], stand[1], z["AnchorPoint"]))
        frames.append({"states": states})
    sequences.append({"name": "Carros", "first": 0, "last": n - 1})

    # The jump: he waits through his look around, then leaps out of the top of the picture.
    first, n = len(frames), 75
    for f in range(n):
        u = ease((f - 46) / 22)
        x = stand[0] + 240 * u
        y = stand[1] + 1150 * u * u
        states = scenery(first + f, *far_mountain)
        states.append(state(ids["AnchorPoint"], matrix(), x, y, z["AnchorPoint"]))
        frames.append({"states": states})
    sequences.append({"name": "Pula", "first": first, "last": first + n - 1})

    # The mountain: he stands small on its top and hops; the third hop is the shout.
    first, n = len(frames), 150
    for f in range(n):
        scale = 1.0 + 0.06 * ease(f / (n - 1))
        base = (STAGE_W / 2, 20)
        states = scenery(first + f, scale, base, far=False)
        states.append(state(ids["AnchorPoint"], matrix(), base[0] + PEAK[0] * scale, base[1] + PEAK[1] * scale - 2,
                            z["AnchorPoint"]))
        frames.append({"states": states})
    sequences.append({"name": "Montanha", "first": first, "last": first + n - 1})
    for offset, data in ((28, "1"), (68, "2"), (108, "3")):
        events.append({"frame": first + offset, "name": "Pula", "parameters": ["Pula", "false", "false", data]})

    atlas_regions = atlas.pack(os.path.join(out, "Animacao-Inicial.png"))
    write_timeline(os.path.join(out, "Animacao-Inicial.gaf"), {
        "format": "timeline", "version": 1, "size": [STAGE_W, STAGE_H], "fps": 30,
        "atlas": {"image": "Animacao-Inicial.png", "scale": 1, "regions": atlas_regions},
        "parts": parts, "sequences": sequences, "labels": {"Carros": 0}, "events": events, "frames": frames,
    })


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "res"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    make_character(args.out)
    make_intro(args.out)


if __name__ == "__main__":
    main()
