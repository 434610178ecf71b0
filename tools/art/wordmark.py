"""The game's word-mark, "HexHop", built from round-capped strokes (no font needed).

Glyphs are laid out in units where capitals are 100 tall with their top at y = 0; the "o" is
a little hexagon, the track's own shape.
"""

from .paint import INK, WHITE, hexagon, shade, union

STROKE = 26
INK_WIDTH = 6
STICKER = 7

# Each glyph: advance and strokes (polylines, or ("arc", cx, cy, r, start, end)).
GLYPHS = {
    "H": (84, [[(14, 0), (14, 100)], [(70, 0), (70, 100)], [(14, 50), (70, 50)]]),
    "e": (88, [("arc", 44, 68, 32, 36, 360), [(12, 68), (76, 68)]]),
    "x": (78, [[(12, 36), (66, 100)], [(66, 36), (12, 100)]]),
    "o": (88, [hexagon(44, 68, 64, 72) + [hexagon(44, 68, 64, 72)[0]]]),
    "p": (86, [[(14, 36), (14, 134)], ("arc", 46, 68, 31, 0, 360)]),
}

LETTERS = [
    ("H", (255, 96, 86), -4),
    ("e", (255, 168, 40), 4),
    ("x", (250, 210, 50), -2),
    ("H", (96, 204, 96), 3),
    ("o", (64, 174, 244), -4),
    ("p", (176, 104, 236), 2),
]

MARGIN = STROKE / 2 + INK_WIDTH + STICKER


def size(scale):
    """Width and height in pixels of the word-mark drawn at scale."""
    width = sum(GLYPHS[ch][0] for ch, _, _ in LETTERS) + 2 * MARGIN
    height = 134 + 2 * MARGIN + 8
    return width * scale, height * scale


def draw(c, x, y, scale):
    """Paints the word-mark on canvas c with its bounding box's top-left at (x, y)."""
    origin_x = x + MARGIN * scale
    origin_y = y + (MARGIN + 4) * scale

    def letter_mask(ch, left, bounce, grow):
        width = (STROKE + 2 * grow) * scale
        masks = []
        for stroke in GLYPHS[ch][1]:
            if stroke[0] == "arc":
                _, cx, cy, r, a0, a1 = stroke
                centre = (left + cx * scale, origin_y + (cy + bounce) * scale)
                masks.append(c.arc_mask(centre, r * scale, a0, a1, width))
            else:
                pts = [(left + px * scale, origin_y + (py + bounce) * scale) for px, py in stroke]
                masks.append(c.stroke_mask(pts, width))
        return union(*masks)

    placed = []
    left = origin_x
    for ch, color, bounce in LETTERS:
        placed.append((ch, color, bounce, left))
        left += GLYPHS[ch][0] * scale

    outer = union(*[letter_mask(ch, lx, b, INK_WIDTH + STICKER) for ch, _, b, lx in placed])
    soft = c.blurred(c.shifted(outer, (0, 7 * scale)), 6 * scale)
    c.paint(soft, (50, 20, 60, 120))
    c.paint(outer, WHITE)
    c.paint(union(*[letter_mask(ch, lx, b, INK_WIDTH) for ch, _, b, lx in placed]), INK)
    for ch, color, bounce, lx in placed:
        fill = letter_mask(ch, lx, bounce, 0)
        top = origin_y + (bounce - 14) * scale
        c.paint(fill, c.gradient_fill((0, top, c.width, top + 150 * scale),
                                      [(0, shade(color, 1.35)), (0.45, color),
                                       (1, shade(color, 0.72))]))
        shine = c.shifted(letter_mask(ch, lx, bounce, -STROKE * 0.36), (-5 * scale, -5 * scale))
        c.paint(shine, (255, 255, 255, 120), fill)
