"""Screen pictures: level buttons and flags for the atlas, and the layouts' own images."""

import math
import random

from PIL import Image, ImageChops

from . import tiles, wordmark
from .paint import INK, WHITE, Canvas, hexagon, shade, star_points, union

# Level buttons and flags (atlas frames).

LEVEL_BUTTONS = {
    "btn_select_azul0000": (70, 152, 242),
    "btn_select_rosa0000": (246, 124, 192),
    "btn_select_vermelho0000": (236, 72, 62),
    "btn_select_verde0000": (88, 200, 84),
}


def raised(c, box, radius, color, depth=8, outline=3.0, pressed=False):
    """A rounded key: a darker base under a lit, glossy face. Returns the face mask."""
    x0, y0, x1, y1 = box
    lift = 2 if pressed else depth
    face_box = (x0, y0 + depth - lift, x1, y1 - lift)
    c.shadow(c.rrect_mask(box, radius), (0, 3), 3)
    c.outlined(lambda g: c.rrect_mask((x0, face_box[1], x1, y1), radius, g), shade(color, 0.62),
               INK, outline)
    face = c.rrect_mask(face_box, radius)
    c.paint(face, c.gradient_fill(face_box,
                                  [(0, shade(color, 1.25)), (1, shade(color, 0.92))]))
    fx0, fy0, fx1, fy1 = face_box
    c.paint(c.rrect_mask((fx0 + 6, fy0 + 4, fx1 - 6, fy0 + (fy1 - fy0) * 0.45), radius * 0.7),
            (255, 255, 255, 70), face)
    c.paint(c.stroke_mask([(fx0 + radius * 0.7, fy0 + 6), (fx1 - radius * 0.7, fy0 + 6)], 3),
            (255, 255, 255, 120), face)
    return face


def level_button(color):
    c = Canvas(110, 110)
    raised(c, (5, 5, 105, 104), 24, color)
    return c.finish()


def flag(paint_field):
    c = Canvas(120, 80)
    c.shadow(c.rrect_mask((4, 4, 116, 76), 12), (0, 2), 2)
    c.outlined(lambda g: c.rrect_mask((4, 4, 116, 76), 12, g), WHITE, INK, 2.5)
    field_box = (8, 8, 112, 72)
    field = c.rrect_mask(field_box, 8)
    paint_field(c, field, field_box)
    c.paint(c.rrect_mask((10, 10, 110, 36), 6), (255, 255, 255, 50), field)
    c.paint(c.stroke_mask([(8, 8), (112, 8), (112, 72), (8, 72)], 1.5, closed=True),
            (0, 0, 0, 50), field)
    return c.finish()


def english(c, field, box):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    c.paint(field, (36, 64, 156))
    for a, b in (((x0, y0), (x1, y1)), ((x1, y0), (x0, y1))):
        c.paint(c.stroke_mask([a, b], 13), WHITE, field)
        c.paint(c.stroke_mask([a, b], 4.5), (214, 40, 52), field)
    for a, b in (((cx, y0), (cx, y1)), ((x0, cy), (x1, cy))):
        c.paint(c.stroke_mask([a, b], 20), WHITE, field)
        c.paint(c.stroke_mask([a, b], 11), (214, 40, 52), field)


def portuguese(c, field, box):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    c.paint(field, (30, 156, 74))
    c.paint(c.poly_mask([(cx, y0 + 5), (x1 - 7, cy), (cx, y1 - 5), (x0 + 7, cy)]), (252, 214, 40),
            field)
    globe = c.ellipse_mask((cx - 15, cy - 15, cx + 15, cy + 15))
    c.paint(globe, (36, 62, 150))
    c.paint(c.arc_mask((cx + 6, cy + 30), 34, 222, 300, 4.5), WHITE, globe)
    for dx, dy in ((-6, 6), (2, 9), (7, 4), (-1, -6)):
        c.paint(c.ellipse_mask((cx + dx - 1, cy + dy - 1, cx + dx + 1, cy + dy + 1)), WHITE, globe)


def spanish(c, field, box):
    x0, y0, x1, y1 = box
    h = y1 - y0
    c.paint(field, (200, 30, 44))
    c.paint(c.rrect_mask((x0, y0 + h / 4, x1, y1 - h / 4), 0), (252, 198, 32), field)


FLAGS = {
    "btn_ingles0000": english,
    "btn_portugues0000": portuguese,
    "btn_espanhol0000": spanish,
}


def atlas_frames():
    frames = {name: level_button(color) for name, color in LEVEL_BUTTONS.items()}
    frames.update({name: flag(paint) for name, paint in FLAGS.items()})
    return frames


# Layout images.

PANEL_EDGE = (255, 176, 64)
CREAM = (255, 248, 230)


def panel(width, height):
    c = Canvas(width, height)
    box = (8, 8, width - 8, height - 14)
    c.shadow(c.rrect_mask(box, 40), (0, 6), 6)
    c.outlined(lambda g: c.rrect_mask(box, 40, g), c.gradient_fill(
        box, [(0, shade(PANEL_EDGE, 1.15)), (1, shade(PANEL_EDGE, 0.85))]), INK, 5)
    inner = (box[0] + 16, box[1] + 16, box[2] - 16, box[3] - 16)
    c.paint(c.rrect_mask(inner, 28, 2.5), shade(PANEL_EDGE, 0.7))
    inside = c.rrect_mask(inner, 28)
    c.paint(inside, c.gradient_fill(inner, [(0, (255, 252, 240)), (1, (255, 236, 200))]))
    step_x, step_y = 64, 74
    for row in range(int(height / step_y) + 2):
        for col in range(int(width / step_x) + 2):
            cx = col * step_x + (row % 2) * step_x / 2
            cy = row * step_y
            c.paint(c.stroke_mask(hexagon(cx, cy, 44, 50), 2.5, closed=True),
                    (240, 190, 120, 60), inside)
    c.paint(c.stroke_mask([(box[0] + 40, box[1] + 6), (box[2] - 40, box[1] + 6)], 4),
            (255, 255, 255, 130))
    return c.finish()


BUTTON_COLORS = {"button": (96, 200, 80), "button_pressed": (76, 176, 64),
                 "button_disabled": (176, 176, 186)}


def button(kind):
    c = Canvas(260, 100)
    raised(c, (6, 6, 254, 94), 38, BUTTON_COLORS[kind], depth=10, outline=4,
           pressed=(kind == "button_pressed"))
    return c.finish()


def icon_button(color, icon, size=100):
    c = Canvas(size, size)
    depth = size * 0.08
    x0, y0, x1, y1 = 5, 5, size - 5, size - 5
    c.shadow(c.ellipse_mask((x0, y0, x1, y1)), (0, 3), 3)
    c.outlined(lambda g: c.ellipse_mask((x0, y0 + depth, x1, y1), g), shade(color, 0.62), INK, 3.5)
    face_box = (x0, y0, x1, y1 - depth)
    face = c.ellipse_mask(face_box)
    c.paint(face, c.gradient_fill(face_box, [(0, shade(color, 1.3)), (1, shade(color, 0.92))]))
    c.paint(c.ellipse_mask((x0 + size * 0.16, y0 + size * 0.06, x1 - size * 0.16,
                            y0 + size * 0.4)), (255, 255, 255, 80), face)
    cx, cy = size / 2, (y0 + y1 - depth) / 2
    icon(c, cx, cy, size / 100)
    return c.finish()


def white_shape(c, make_mask):
    c.paint(make_mask(3.5), INK)
    c.paint(make_mask(0), WHITE)


def pause_icon(c, cx, cy, s):
    white_shape(c, lambda g: union(*[c.stroke_mask([(cx + dx * s, cy - 18 * s),
                                                     (cx + dx * s, cy + 18 * s)], 13 * s + 2 * g)
                                     for dx in (-11, 11)]))


def play_icon(c, cx, cy, s):
    tri = [(cx - 12 * s, cy - 20 * s), (cx + 20 * s, cy), (cx - 12 * s, cy + 20 * s)]
    white_shape(c, lambda g: union(c.poly_mask(tri), c.stroke_mask(tri, 8 * s + 2 * g, True)))


def home_icon(c, cx, cy, s):
    roof = [(cx - 26 * s, cy - 2 * s), (cx, cy - 24 * s), (cx + 26 * s, cy - 2 * s)]
    house = (cx - 17 * s, cy - 6 * s, cx + 17 * s, cy + 22 * s)

    def mask(g):
        return union(c.stroke_mask(roof, 9 * s + 2 * g), c.rrect_mask(house, 3 * s, g))

    white_shape(c, mask)
    c.paint(c.rrect_mask((cx - 6 * s, cy + 6 * s, cx + 6 * s, cy + 22 * s), 3 * s), INK)


def restart_icon(c, cx, cy, s):
    r = 19 * s
    end = math.radians(250)
    px, py = cx + r * math.cos(end), cy + r * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # clockwise tangent
    nx, ny = math.cos(end), math.sin(end)
    head = [(px + nx * 12 * s, py + ny * 12 * s), (px + tx * 17 * s, py + ty * 17 * s),
            (px - nx * 12 * s, py - ny * 12 * s)]

    def mask(g):
        return union(c.arc_mask((cx, cy), r, -30, 250, 10 * s + 2 * g),
                     c.poly_mask(head), c.stroke_mask(head, 4 * s + 2 * g, True))

    white_shape(c, mask)


def next_icon(c, cx, cy, s):
    head = [(cx + 2 * s, cy - 20 * s), (cx + 24 * s, cy), (cx + 2 * s, cy + 20 * s)]

    def mask(g):
        return union(c.stroke_mask([(cx - 22 * s, cy), (cx + 6 * s, cy)], 12 * s + 2 * g),
                     c.poly_mask(head), c.stroke_mask(head, 6 * s + 2 * g, True))

    white_shape(c, mask)


def levels_icon(c, cx, cy, s):
    cells = [(dx, dy) for dy in (-11, 11) for dx in (-11, 11)]

    def mask(g):
        return union(*[c.rrect_mask((cx + (dx - 8) * s, cy + (dy - 8) * s, cx + (dx + 8) * s,
                                     cy + (dy + 8) * s), 3 * s, g) for dx, dy in cells])

    white_shape(c, mask)


def close_icon(c, cx, cy, s):
    d = 15 * s
    white_shape(c, lambda g: union(
        c.stroke_mask([(cx - d, cy - d), (cx + d, cy + d)], 11 * s + 2 * g),
        c.stroke_mask([(cx + d, cy - d), (cx - d, cy + d)], 11 * s + 2 * g)))


def arrow(pointing_right):
    c = Canvas(84, 96)
    pts = [(22, 14), (66, 46), (22, 78)]
    if not pointing_right:
        pts = [(84 - x, y) for x, y in pts]
    c.shadow(union(c.poly_mask(pts), c.stroke_mask(pts, 22, True)), (0, 5), 2)

    def mask(g):
        return union(c.poly_mask(pts), c.stroke_mask(pts, 18 + 2 * g, True))

    c.outlined(mask, c.gradient_fill((0, 4, 84, 88), [(0, (255, 214, 70)), (1, (250, 140, 30))]),
               INK, 4)
    inward = -12 if pointing_right else 12
    shine = [(pts[0][0], pts[0][1] + 10), (pts[1][0] + inward, pts[1][1] - 4)]
    c.paint(c.stroke_mask(shine, 5), (255, 255, 255, 150))
    return c.finish()


def star_badge():
    c = Canvas(88, 88)
    c.shadow(c.ellipse_mask((4, 4, 84, 84)), (0, 3), 3)
    c.outlined(lambda g: c.ellipse_mask((4, 4, 84, 84), g), (255, 255, 255), INK, 3)
    disk = (11, 11, 77, 77)
    c.paint(c.ellipse_mask(disk), c.gradient_fill(disk, [(0, (96, 176, 250)), (1, (52, 110, 210))]))
    pts = star_points(44, 46, 27, 12)
    c.paint(union(c.poly_mask(pts), c.stroke_mask(pts, 9, True)), INK)
    fill = union(c.poly_mask(pts), c.stroke_mask(pts, 3.5, True))
    c.paint(fill, c.gradient_fill((0, 18, 88, 72), [(0, (255, 242, 120)), (1, (250, 166, 30))]))
    c.paint(c.stroke_mask([(33, 36), (39, 27)], 3.5), (255, 255, 255, 200), fill)
    return c.finish()


BAR_INNER = (12, 12, 428, 44)  # the opening that the background and the fill match


def bar_frame():
    c = Canvas(440, 56)
    outer = (3, 3, 437, 53)
    hole = c.rrect_mask(BAR_INNER, 16)
    ring = c.rrect_mask(outer, 26)
    c.paint(c.rrect_mask(outer, 26, 0), INK)
    c.paint(c.rrect_mask((6, 6, 434, 50), 23), c.gradient_fill(
        outer, [(0, (255, 214, 120)), (1, (236, 150, 50))]))
    c.paint(c.stroke_mask([(24, 8), (416, 8)], 2.5), (255, 255, 255, 150), ring)
    c.paint(c.rrect_mask(BAR_INNER, 16, 2.5), INK)
    cut = ImageChops.invert(hole)
    c.image.putalpha(ImageChops.multiply(c.image.getchannel("A"), cut))
    return c.finish()


def bar_background():
    c = Canvas(416, 32)
    c.paint(c.rrect_mask((0, 0, 416, 32), 16), c.gradient_fill(
        (0, 0, 416, 32), [(0, (70, 50, 80)), (1, (110, 90, 120))]))
    return c.finish()


def bar_fill():
    c = Canvas(416, 32)
    m = c.rrect_mask((0, 0, 416, 32), 16)
    c.paint(m, c.gradient_fill((0, 0, 416, 32), [(0, (180, 250, 110)), (0.5, (100, 214, 70)),
                                                 (1, (60, 170, 50))]))
    for x in range(-20, 440, 28):
        c.paint(c.poly_mask([(x, 32), (x + 12, 32), (x + 26, 0), (x + 14, 0)]),
                (255, 255, 255, 50), m)
    c.paint(c.rrect_mask((10, 4, 406, 11), 4), (255, 255, 255, 110), m)
    return c.finish()


CLOUDS = {
    "cloud_1": (260, 120, [(70, 74, 40), (120, 56, 50), (178, 70, 40), (216, 86, 28)]),
    "cloud_2": (200, 100, [(56, 62, 32), (104, 48, 40), (150, 64, 32)]),
    "cloud_3": (320, 140, [(62, 88, 40), (120, 66, 52), (190, 56, 58), (250, 84, 44),
                           (286, 100, 26)]),
}


def cloud(name):
    width, height, puffs = CLOUDS[name]
    c = Canvas(width, height)
    base_y = height - 14

    def mask(g):
        parts = [c.ellipse_mask((x - r, y - r, x + r, y + r), g) for x, y, r in puffs]
        parts.append(c.rrect_mask((puffs[0][0], base_y - 30, puffs[-1][0], base_y), 15, g))
        return union(*parts)

    c.paint(mask(4), (150, 196, 236, 200))
    fill = mask(0)
    c.paint(fill, c.gradient_fill((0, 10, width, base_y),
                                  [(0, (255, 255, 255)), (0.7, (246, 250, 255)),
                                   (1, (206, 228, 248))]))
    for x, y, r in puffs[:2]:
        c.paint(c.ellipse_mask((x - r * 0.6, y - r * 0.7, x + r * 0.1, y - r * 0.2)),
                (255, 255, 255, 255), fill)
    return c.finish()


def tick():
    c = Canvas(76, 76)
    c.shadow(c.ellipse_mask((4, 4, 72, 72)), (0, 3), 2)
    c.outlined(lambda g: c.ellipse_mask((4, 4, 72, 72), g), c.gradient_fill(
        (4, 4, 72, 72), [(0, (130, 230, 90)), (1, (50, 168, 60))]), INK, 3)
    pts = [(22, 39), (33, 51), (54, 25)]
    c.paint(c.stroke_mask(pts, 15), INK)
    c.paint(c.stroke_mask(pts, 9), WHITE)
    return c.finish()


def lock():
    c = Canvas(68, 84)
    c.paint(c.arc_mask((34, 32), 17, 180, 360, 14), INK)
    c.paint(c.arc_mask((34, 32), 17, 180, 360, 8), c.gradient_fill(
        (0, 10, 68, 40), [(0, (220, 224, 236)), (1, (140, 146, 170))]))
    c.paint(c.stroke_mask([(17, 32), (17, 40)], 14), INK)
    c.paint(c.stroke_mask([(51, 32), (51, 40)], 14), INK)
    c.paint(c.stroke_mask([(17, 31), (17, 40)], 8), (170, 176, 196))
    c.paint(c.stroke_mask([(51, 31), (51, 40)], 8), (170, 176, 196))
    box = (8, 38, 60, 78)
    c.shadow(c.rrect_mask(box, 9), (0, 3), 2)
    body = c.outlined(lambda g: c.rrect_mask(box, 9, g), c.gradient_fill(
        box, [(0, (255, 224, 90)), (1, (232, 150, 30))]), INK, 3)
    c.paint(c.rrect_mask((13, 42, 55, 50), 4), (255, 255, 255, 90), body)
    c.paint(union(c.ellipse_mask((29, 50, 39, 60)), c.poly_mask([(31.5, 56), (36.5, 56),
                                                                  (38, 69), (30, 69)])), INK)
    return c.finish()


def slot():
    """A character's or boot's tile on the choice pages: a pale key the portrait stands on."""
    c = Canvas(112, 170)
    raised(c, (5, 5, 107, 164), 22, (150, 206, 250), depth=8, outline=3)
    return c.finish()


def list_row():
    """The strip under each row of a scrolling list."""
    c = Canvas(392, 88)
    box = (4, 4, 388, 82)
    c.shadow(c.rrect_mask(box, 26), (0, 3), 2, (120, 70, 20, 60))
    c.outlined(lambda g: c.rrect_mask(box, 26, g), c.gradient_fill(
        box, [(0, (255, 238, 204)), (1, (250, 214, 160))]), shade(PANEL_EDGE, 0.6), 2.5)
    c.paint(c.rrect_mask((14, 8, 378, 30), 12), (255, 255, 255, 90))
    return c.finish()


def toggle(on):
    """A switch: a green track with the knob on the right, or a grey one with it on the left."""
    c = Canvas(112, 60)
    track = (4, 6, 108, 54)
    color = (96, 200, 80) if on else (176, 176, 186)
    c.shadow(c.rrect_mask(track, 24), (0, 2), 2)
    c.outlined(lambda g: c.rrect_mask(track, 24, g), c.gradient_fill(
        track, [(0, shade(color, 0.8)), (1, shade(color, 1.15))]), INK, 3)
    cx = 80 if on else 32
    knob = (cx - 22, 8, cx + 22, 52)
    c.shadow(c.ellipse_mask(knob), (0, 2), 2)
    c.outlined(lambda g: c.ellipse_mask(knob, g), c.gradient_fill(
        knob, [(0, (255, 255, 255)), (1, (222, 222, 232))]), INK, 2.5)
    return c.finish()


def title():
    scale = 1.1
    w, h = wordmark.size(scale)
    c = Canvas(int(math.ceil(w)) + 20, int(math.ceil(h)) + 10)
    wordmark.draw(c, 10, 2, scale)
    for x, y, r in ((w - 8, 26, 12), (26, h - 30, 8)):
        c.paint(c.poly_mask(star_points(x, y, r, r * 0.3, 4)), (255, 236, 120))
    return c.finish()


# Large, soft pictures need less supersampling than small, crisp ones.
BACKDROP_SCALE = 2


def sky(c, top, bottom):
    c.paint(c.mask().point(lambda v: 255), c.gradient_fill((0, 0, c.width, c.height),
                                                           [(0, top), (1, bottom)]))


def sunburst(c, cx, cy, color, rays=18):
    full = c.mask().point(lambda v: 255)
    reach = max(c.width, c.height) * 1.5
    for i in range(rays):
        a0 = math.radians(i * 360 / rays)
        a1 = math.radians((i + 0.5) * 360 / rays)
        wedge = [(cx, cy), (cx + reach * math.cos(a0), cy + reach * math.sin(a0)),
                 (cx + reach * math.cos(a1), cy + reach * math.sin(a1))]
        c.paint(c.poly_mask(wedge), color, full)


def hills(c, base, layers):
    for i, (color, amp, phase) in enumerate(layers):
        y0 = base + i * 70
        pts = [(0, c.height + 10)]
        for k in range(0, 41):
            x = c.width * k / 40
            pts.append((x, y0 - amp * (0.5 + 0.5 * math.sin(k / 40 * math.pi * 2.2 + phase))))
        pts.append((c.width, c.height + 10))
        mask = c.poly_mask(pts)
        c.paint(c.stroke_mask(pts[1:-1], 8), INK)
        c.paint(mask, c.gradient_fill((0, y0 - amp, c.width, c.height),
                                      [(0, shade(color, 1.15)), (1, shade(color, 0.8))]))
        c.paint(c.stroke_mask([(x, y + 8) for x, y in pts[1:-1]], 4), (255, 255, 255, 60), mask)


def scatter_clouds(c, spots):
    for name, x, y, s in spots:
        pic = cloud(name)
        if s != 1:
            pic = pic.resize((int(pic.width * s), int(pic.height * s)), Image.LANCZOS)
        c.paste(pic, x, y)


def background_menu():
    c = Canvas(720, 960, scale=BACKDROP_SCALE)
    sky(c, (92, 190, 255), (198, 238, 255))
    sunburst(c, 360, 250, (255, 255, 255, 26))
    scatter_clouds(c, [("cloud_3", -60, 90, 1), ("cloud_2", 520, 200, 1), ("cloud_1", 430, 40, 0.7),
                       ("cloud_2", 40, 380, 0.7)])
    hills(c, 760, [((146, 222, 104), 60, 0.4), ((100, 196, 84), 50, 2.2)])
    tile_pics = tiles.draw_all()
    for name, x, y in (("Tile_Lava0000", 100, 770), ("Tile_Grama0000", 160, 850),
                       ("Tile_Gelo0000", 524, 776), ("Tile_Areia0000", 464, 858)):
        c.paste(tile_pics[name], x, y)
    return c.finish()


def background_game():
    c = Canvas(720, 960, scale=BACKDROP_SCALE)
    sky(c, (126, 206, 252), (214, 242, 255))
    full = c.mask().point(lambda v: 255)
    for row in range(14):
        for col in range(9):
            cx = col * 95.5 + (row % 2) * 47.75 - 20
            cy = row * 81 + 20
            c.paint(c.stroke_mask(hexagon(cx, cy, 86, 98), 3, closed=True),
                    (255, 255, 255, 40), full)
    scatter_clouds(c, [("cloud_2", -70, 180, 0.8), ("cloud_1", 560, 420, 0.8),
                       ("cloud_3", -110, 700, 0.9), ("cloud_2", 600, 820, 0.7)])
    return c.finish()


def splash():
    c = Canvas(720, 1280, scale=BACKDROP_SCALE)
    sky(c, (255, 214, 96), (255, 140, 110))
    sunburst(c, 360, 560, (255, 255, 255, 40), 22)
    glow = c.radial_fill((360, 560), 360, [(0, (255, 255, 230, 170)), (1, (255, 255, 230, 0))])
    c.paint(c.mask().point(lambda v: 255), glow)
    # Everything that matters stays inside the central 440 units, so the narrowest screen
    # (480 wide) shows it whole.
    scale = 0.78
    w, h = wordmark.size(scale)
    wordmark.draw(c, 360 - w / 2, 460, scale)
    tile_pics = tiles.draw_all()
    for i, name in enumerate(["Tile_Grama0000", "Tile_Terra0000", "Tile_Gelo0000", "Tile_Lava0000"]):
        c.paste(tile_pics[name], 360 - 2 * 95.5 + i * 95.5 - 1.5, 700)
    for i, name in enumerate(["Tile_Pedra0000", "Tile_Reverse0000", "Tile_Grama20000"]):
        c.paste(tile_pics[name], 360 - 1.5 * 95.5 + i * 95.5 - 1.5, 781)
    rng = random.Random("splash")
    for _ in range(14):
        x, y = rng.uniform(140, 580), rng.uniform(250, 420)
        r = rng.uniform(5, 12)
        c.paint(c.poly_mask(star_points(x, y, r, r * 0.3, 4)), (255, 255, 255, 220))
    return c.finish()


# The main menu's round buttons, one icon each; the message button has a twin with a badge.

def gear_icon(c, cx, cy, s):
    teeth = [(cx + 24 * s * math.cos(math.radians(a)), cy + 24 * s * math.sin(math.radians(a)))
             for a in range(0, 360, 45)]

    def mask(g):
        return union(c.ellipse_mask((cx - 18 * s, cy - 18 * s, cx + 18 * s, cy + 18 * s), g),
                     *[c.stroke_mask([(cx, cy), t], 10 * s + 2 * g) for t in teeth])

    white_shape(c, mask)
    c.paint(c.ellipse_mask((cx - 8 * s, cy - 8 * s, cx + 8 * s, cy + 8 * s)), INK)


def star_icon(c, cx, cy, s):
    pts = star_points(cx, cy + 2 * s, 26 * s, 11 * s)
    white_shape(c, lambda g: union(c.poly_mask(pts), c.stroke_mask(pts, 5 * s + 2 * g, True)))


def podium_icon(c, cx, cy, s):
    steps = [(-27, -2, -9, 22), (-9, -14, 9, 22), (9, 4, 27, 22)]

    def mask(g):
        return union(*[c.rrect_mask((cx + x0 * s, cy + y0 * s, cx + x1 * s, cy + y1 * s), 2 * s, g)
                       for x0, y0, x1, y1 in steps])

    white_shape(c, mask)
    top = star_points(cx, cy - 24 * s, 8 * s, 3.5 * s)
    c.paint(c.poly_mask(top), (255, 236, 120))


def medal_icon(c, cx, cy, s):
    ribbon = [(cx - 14 * s, cy - 26 * s), (cx - 2 * s, cy - 2 * s), (cx + 2 * s, cy - 2 * s),
              (cx + 14 * s, cy - 26 * s)]

    def mask(g):
        return union(c.stroke_mask(ribbon, 8 * s + 2 * g),
                     c.ellipse_mask((cx - 16 * s, cy - 6 * s, cx + 16 * s, cy + 26 * s), g))

    white_shape(c, mask)
    c.paint(c.poly_mask(star_points(cx, cy + 10 * s, 10 * s, 4.5 * s)), (250, 166, 30))


def character_icon(c, cx, cy, s):
    def mask(g):
        return union(c.ellipse_mask((cx - 13 * s, cy - 27 * s, cx + 13 * s, cy - 1 * s), g),
                     c.rrect_mask((cx - 22 * s, cy + 2 * s, cx + 22 * s, cy + 26 * s), 11 * s, g))

    white_shape(c, mask)
    for dx in (-5, 5):
        c.paint(c.ellipse_mask((cx + (dx - 2.5) * s, cy - 17 * s, cx + (dx + 2.5) * s, cy - 11 * s)),
                INK)


def boot_icon(c, cx, cy, s):
    boot = [(cx - 14 * s, cy - 26 * s), (cx + 4 * s, cy - 26 * s), (cx + 4 * s, cy + 4 * s),
            (cx + 26 * s, cy + 10 * s), (cx + 26 * s, cy + 22 * s), (cx - 14 * s, cy + 22 * s)]
    white_shape(c, lambda g: union(c.poly_mask(boot), c.stroke_mask(boot, 6 * s + 2 * g, True)))
    c.paint(c.stroke_mask([(cx - 14 * s, cy + 14 * s), (cx + 26 * s, cy + 14 * s)], 4 * s), INK)


def bubble_icon(c, cx, cy, s, badge=False):
    tail = [(cx - 12 * s, cy + 8 * s), (cx - 16 * s, cy + 26 * s), (cx + 4 * s, cy + 10 * s)]

    def mask(g):
        return union(c.rrect_mask((cx - 26 * s, cy - 22 * s, cx + 26 * s, cy + 14 * s), 14 * s, g),
                     c.poly_mask(tail), c.stroke_mask(tail, 2 * g + 1, True))

    white_shape(c, mask)
    for dx in (-12, 0, 12):
        c.paint(c.ellipse_mask((cx + (dx - 4) * s, cy - 8 * s, cx + (dx + 4) * s, cy)), INK)
    if badge:
        box = (cx + 12 * s, cy - 40 * s, cx + 40 * s, cy - 12 * s)
        c.outlined(lambda g: c.ellipse_mask(box, g), (236, 56, 50), INK, 3)
        c.paint(c.stroke_mask([(cx + 26 * s, cy - 34 * s), (cx + 26 * s, cy - 25 * s)], 4.5 * s),
                WHITE)
        c.paint(c.ellipse_mask((cx + 23.5 * s, cy - 21.5 * s, cx + 28.5 * s, cy - 16.5 * s)), WHITE)


def info_icon(c, cx, cy, s):
    def mask(g):
        return union(c.ellipse_mask((cx - 7 * s, cy - 28 * s, cx + 7 * s, cy - 14 * s), g),
                     c.stroke_mask([(cx, cy - 4 * s), (cx, cy + 22 * s)], 13 * s + 2 * g))

    white_shape(c, mask)


MENU_ICONS = {
    "menu_config.png": ((120, 132, 160), gear_icon),
    "menu_vote.png": ((246, 190, 40), star_icon),
    "menu_placar.png": ((70, 152, 242), podium_icon),
    "menu_conquistas.png": ((170, 100, 230), medal_icon),
    "menu_skins.png": ((246, 124, 192), character_icon),
    "menu_itens.png": ((255, 152, 56), boot_icon),
    "menu_comentario.png": ((60, 196, 170), bubble_icon),
    "menu_comentario_nova.png": ((60, 196, 170), lambda c, x, y, s: bubble_icon(c, x, y, s, True)),
    "menu_info.png": ((88, 200, 84), info_icon),
}


LAYOUT_IMAGES = {
    "panel.png": lambda: panel(560, 700),
    "panel_small.png": lambda: panel(520, 380),
    "button.png": lambda: button("button"),
    "button_pressed.png": lambda: button("button_pressed"),
    "button_disabled.png": lambda: button("button_disabled"),
    "close.png": lambda: icon_button((236, 72, 62), close_icon, 84),
    "arrow_left.png": lambda: arrow(False),
    "arrow_right.png": lambda: arrow(True),
    "pause.png": lambda: icon_button((70, 152, 242), pause_icon),
    "play.png": lambda: icon_button((88, 200, 84), play_icon),
    "home.png": lambda: icon_button((255, 152, 56), home_icon),
    "restart.png": lambda: icon_button((246, 190, 40), restart_icon),
    "next.png": lambda: icon_button((60, 196, 170), next_icon),
    "levels.png": lambda: icon_button((156, 108, 232), levels_icon),
    "star_badge.png": star_badge,
    "goal_bar_frame.png": bar_frame,
    "goal_bar_background.png": bar_background,
    "goal_bar_fill.png": bar_fill,
    "cloud_1.png": lambda: cloud("cloud_1"),
    "cloud_2.png": lambda: cloud("cloud_2"),
    "cloud_3.png": lambda: cloud("cloud_3"),
    "tick.png": tick,
    "lock.png": lock,
    "title.png": title,
    "background_menu.png": background_menu,
    "background_game.png": background_game,
    "panel_tall.png": lambda: panel(460, 760),
    "panel_medium.png": lambda: panel(460, 560),
    "panel_short.png": lambda: panel(460, 380),
    "slot.png": slot,
    "list_row.png": list_row,
    "toggle_on.png": lambda: toggle(True),
    "toggle_off.png": lambda: toggle(False),
}
LAYOUT_IMAGES.update({name: (lambda color=color, icon=icon: icon_button(color, icon, 90))
                      for name, (color, icon) in MENU_ICONS.items()})
