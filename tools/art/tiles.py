"""The hexagonal track tiles: a top face seen slightly from above plus its front edge.

Cells sit 95.5 units apart in a row and rows 81 units apart, odd rows shifted half a cell.
A pointy-top hexagon 96 wide and 108 tall whose slanted sides take 27 each fills that grid
exactly; below the face hangs a 24-unit front edge, which the next row covers wherever the
track is whole, so it shows only at holes, falls and the end of the track.
"""

import math
import random
from dataclasses import dataclass
from typing import Callable, Optional

from .paint import INK, WHITE, Canvas, hexagon, inset_polygon, mix, rgba, shade, star_points

WIDTH = 96
FACE_HEIGHT = 108
EDGE = 24
HEIGHT = FACE_HEIGHT + EDGE
FACE_CENTRE = (48, 54)  # from the frame's top-left corner

FACE = hexagon(48, 54, WIDTH, FACE_HEIGHT)
UPPER_RIM = [FACE[4], FACE[5], FACE[0], FACE[1], FACE[2]]
LOWER_RIM = [FACE[2], FACE[3], FACE[4]]
EDGE_LEFT = [(0, 81), (48, 108), (48, 108 + EDGE), (0, 81 + EDGE)]
EDGE_RIGHT = [(48, 108), (96, 81), (96, 81 + EDGE), (48, 108 + EDGE)]
EDGE_BOTTOM = [(0, 81 + EDGE), (48, 108 + EDGE), (96, 81 + EDGE)]


def inside_face(rng, margin=6):
    """A random point of the face, at least roughly margin away from its border."""
    inner = inset_polygon(FACE, margin)
    xs = [p[0] for p in inner]
    ys = [p[1] for p in inner]
    while True:
        x, y = rng.uniform(min(xs), max(xs)), rng.uniform(min(ys), max(ys))
        if _contains(inner, x, y):
            return x, y


def spread(rng, count, margin, gap):
    """Up to count random face points, kept gap apart so details do not clump."""
    points = []
    for _ in range(count * 40):
        if len(points) == count:
            break
        x, y = inside_face(rng, margin)
        if all(math.hypot(x - px, y - py) >= gap for px, py in points):
            points.append((x, y))
    return points


def _contains(poly, x, y):
    inside = False
    for i in range(len(poly)):
        (x0, y0), (x1, y1) = poly[i - 1], poly[i]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def _points_on(polyline, step):
    out = []
    for (x0, y0), (x1, y1) in zip(polyline, polyline[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        out += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(n)]
    return out + [polyline[-1]]


# Face textures: each paints over the plain face, clipped to it.


def _tufts(c, face, rng, color, count):
    for _ in range(count):
        x, y = inside_face(rng, 8)
        s = rng.uniform(2.5, 4)
        c.paint(c.stroke_mask([(x - s, y - s * 0.4), (x, y + s * 0.6), (x + s, y - s)], 1.6), color,
                face)


def _blotches(c, face, rng, color, count, size):
    for _ in range(count):
        x, y = inside_face(rng, 0)
        w, h = rng.uniform(*size), rng.uniform(*size) * 0.6
        c.paint(c.ellipse_mask((x - w, y - h, x + w, y + h)), color, face)


def grass_face(c, face, rng):
    _blotches(c, face, rng, (70, 160, 50, 70), 9, (6, 12))
    _blotches(c, face, rng, (190, 240, 120, 60), 6, (4, 8))
    _tufts(c, face, rng, (200, 245, 140, 230), 12)
    _tufts(c, face, rng, (60, 140, 45, 200), 6)


def meadow_face(c, face, rng):
    _blotches(c, face, rng, (120, 170, 40, 70), 8, (6, 12))
    _tufts(c, face, rng, (230, 250, 150, 220), 8)
    petals = [(255, 255, 255, 255), (255, 170, 210, 255), (255, 230, 90, 255)]
    for i, (x, y) in enumerate(spread(rng, 7, 10, 18)):
        col = petals[i % len(petals)]
        for k in range(5):
            a = math.radians(k * 72 + rng.uniform(0, 30))
            px, py = x + 2.6 * math.cos(a), y + 2.2 * math.sin(a)
            c.paint(c.ellipse_mask((px - 2, py - 1.8, px + 2, py + 1.8)), col, face)
        c.paint(c.ellipse_mask((x - 1.4, y - 1.3, x + 1.4, y + 1.3)), (250, 180, 40), face)


def earth_face(c, face, rng):
    _blotches(c, face, rng, (150, 95, 55, 80), 8, (6, 12))
    for _ in range(4):
        x, y = inside_face(rng, 12)
        pts = [(x, y)]
        for _ in range(3):
            x, y = x + rng.uniform(-7, 7), y + rng.uniform(2, 6)
            pts.append((x, y))
        c.paint(c.stroke_mask(pts, 1.3), (120, 75, 45, 170), face)
    for x, y in spread(rng, 9, 8, 14):
        w = rng.uniform(2.5, 5)
        h = w * 0.7
        box = (x - w, y - h, x + w, y + h)
        c.paint(c.ellipse_mask(box, 1), (110, 70, 45, 200), face)
        c.paint(c.ellipse_mask(box), (205, 160, 120), face)
        c.paint(c.ellipse_mask((x - w * 0.6, y - h * 0.8, x + w * 0.2, y - h * 0.1)),
                (240, 210, 180, 200), face)


def stone_face(c, face, rng):
    rows = [(14, 3), (31, 4), (48, 5), (65, 5), (82, 4), (99, 3)]
    for i, (y, n) in enumerate(rows):
        span = 96 if n >= 5 else 96 * (n + 0.5) / 5.5
        step = span / n
        start = 48 - span / 2 + step / 2 + (3 if i % 2 else -3)
        for k in range(n):
            x = start + k * step + rng.uniform(-1.5, 1.5)
            w, h = step / 2 - rng.uniform(1.4, 2.6), rng.uniform(6.2, 7.4)
            tone = rng.uniform(0.9, 1.1)
            base = shade((176, 180, 192), tone)
            box = (x - w, y - h, x + w, y + h)
            c.paint(c.rrect_mask(box, 6), base, face)
            c.paint(c.rrect_mask((x - w + 3, y - h + 1.2, x + w - 4, y - h + 3.6), 1.2),
                    (255, 255, 255, 110), face)
            c.paint(c.rrect_mask((x - w + 2, y + 2.5, x + w - 1, y + h - 0.5), 4),
                    (70, 75, 95, 50), face)


def lava_face(c, face, rng):
    c.paint(face, c.radial_fill((48, 54), 60,
                                [(0, (255, 150, 40, 235)), (0.6, (240, 80, 20, 120)),
                                 (1, (150, 30, 20, 0))]), face)
    for _ in range(6):
        x, y = inside_face(rng, 12)
        pts = [(x, y)]
        for _ in range(4):
            x, y = x + rng.uniform(-9, 9), y + rng.uniform(-6, 6)
            pts.append((x, y))
        c.paint(c.stroke_mask(pts, 4.5), (255, 110, 20, 200), face)
        c.paint(c.stroke_mask(pts, 2), (255, 225, 90), face)
    for _ in range(4):
        x, y = inside_face(rng, 14)
        w, h = rng.uniform(7, 11), rng.uniform(4, 6)
        c.paint(c.ellipse_mask((x - w, y - h, x + w, y + h), 2), (255, 100, 20, 220), face)
        c.paint(c.ellipse_mask((x - w, y - h, x + w, y + h)), (255, 200, 60), face)
        c.paint(c.ellipse_mask((x - w * 0.5, y - h * 0.5, x + w * 0.5, y + h * 0.3)),
                (255, 250, 190), face)
    for _ in range(5):
        x, y = inside_face(rng, 10)
        r = rng.uniform(1.5, 3)
        c.paint(c.ellipse_mask((x - r, y - r, x + r, y + r), 0.8), (200, 60, 20), face)
        c.paint(c.ellipse_mask((x - r, y - r, x + r, y + r)), (255, 235, 120), face)
        c.paint(c.ellipse_mask((x - r * 0.6, y - r * 0.7, x, y - r * 0.1)), WHITE, face)


def ice_face(c, face, rng):
    for x0, w in ((10, 14), (34, 6), (60, 10)):
        band = [(x0, 108), (x0 + w, 108), (x0 + w + 40, 0), (x0 + 40, 0)]
        c.paint(c.poly_mask(band), (255, 255, 255, 95), face)
    for _ in range(3):
        x, y = inside_face(rng, 14)
        pts = [(x, y)]
        for _ in range(3):
            x, y = x + rng.uniform(-10, 10), y + rng.uniform(-8, 8)
            pts.append((x, y))
        c.paint(c.stroke_mask(pts, 1.2), (255, 255, 255, 200), face)
    for x, y, r in ((26, 30, 6), (70, 70, 4.5), (58, 22, 3)):
        c.paint(c.poly_mask(star_points(x, y, r, r * 0.25, 4)), WHITE, face)


def sand_face(c, face, rng):
    swirl = []
    for i in range(60):
        t = i / 59
        a = t * math.pi * 3.2
        r = 3 + t * 26
        swirl.append((48 + r * math.cos(a), 56 + r * math.sin(a) * 0.75))
    c.paint(c.stroke_mask(swirl, 5), (205, 160, 95, 130), face)
    c.paint(c.stroke_mask(swirl, 2), (180, 135, 75, 150), face)
    for i in range(140):
        x, y = inside_face(rng, 0)
        r = rng.uniform(0.5, 1.2)
        col = (170, 125, 70, 220) if i % 3 else (255, 240, 200, 230)
        c.paint(c.ellipse_mask((x - r, y - r, x + r, y + r)), col, face)


def reverse_face(c, face, rng):
    def arrow(y, pointing_left):
        tip, tail = (22, 74) if pointing_left else (74, 22)
        head = 13 if pointing_left else -13
        shape_shaft = [(tail, y), (tip + head * 0.6, y)]
        head_pts = [(tip, y), (tip + head, y - 10), (tip + head, y + 10)]
        c.paint(c.stroke_mask(shape_shaft, 11), INK, face)
        c.paint(c.poly_mask(head_pts, 3.2), INK, face)
        c.paint(c.stroke_mask(shape_shaft, 6), WHITE, face)
        c.paint(c.poly_mask(head_pts), WHITE, face)

    arrow(40, True)
    arrow(70, False)


def pit(c, face, rng):
    depth = 40
    wall_l = [FACE[5], FACE[0], (48, depth), (0, 27 + depth)]
    wall_r = [FACE[0], FACE[1], (96, 27 + depth), (48, depth)]
    c.paint(face, c.radial_fill((48, 64), 52, [(0, (14, 10, 24)), (0.7, (30, 20, 38)),
                                               (1, (48, 32, 46))]), face)
    fade = c.gradient_fill((0, 0, 96, 27 + depth),
                           [(0, (186, 128, 80)), (0.5, (120, 78, 50)), (1, (30, 20, 38, 0))])
    c.paint(c.poly_mask(wall_l), fade, face)
    c.paint(c.poly_mask(wall_r), c.gradient_fill((0, 0, 96, 27 + depth),
                                                 [(0, (150, 100, 64)), (0.5, (90, 58, 40)),
                                                  (1, (30, 20, 38, 0))]), face)
    for _ in range(5):
        x, y = inside_face(rng, 14)
        if y < 60:
            continue
        r = rng.uniform(1.5, 3)
        c.paint(c.ellipse_mask((x - r, y - r * 0.6, x + r, y + r * 0.6)), (60, 45, 65, 200), face)


# Edge decorations, painted over the plain edge.


def grass_lip(c, edge, rng, color):
    for x, y in _points_on(LOWER_RIM, 5):
        r = rng.uniform(3, 4.5)
        drop = rng.uniform(1, 4)
        c.paint(c.ellipse_mask((x - r, y - r + drop, x + r, y + r + drop)), color, edge)
        c.paint(c.ellipse_mask((x - r * 0.5, y + drop, x + r * 0.3, y + r * 0.7 + drop)),
                shade(color, 1.25), edge)


def lava_drips(c, edge, rng, color):
    for x in range(6, 96, 14):
        top = 81 + 27 * (1 - abs(x - 48) / 48)
        length = rng.uniform(8, 16)
        c.paint(c.stroke_mask([(x, top - 2), (x + rng.uniform(-2, 2), top + length)], 3.2),
                (255, 120, 30, 220), edge)
        c.paint(c.stroke_mask([(x, top - 2), (x, top + length - 2)], 1.3), (255, 230, 110), edge)


def speckles(c, edge, rng, color):
    for _ in range(50):
        x = rng.uniform(0, 96)
        y = 81 + 27 * (1 - abs(x - 48) / 48) + rng.uniform(2, EDGE - 2)
        r = rng.uniform(0.5, 1.1)
        c.paint(c.ellipse_mask((x - r, y - r, x + r, y + r)), color, edge)


def ice_stripes(c, edge, rng, color):
    for x in (10, 30, 62, 82):
        top = 81 + 27 * (1 - abs(x - 48) / 48)
        c.paint(c.stroke_mask([(x, top + 4), (x, top + EDGE - 5)], 2.5), color, edge)


@dataclass
class Material:
    frame: str
    face_top: tuple
    face_bottom: tuple
    edge: tuple
    texture: Callable
    edge_detail: Optional[Callable] = None
    edge_detail_color: tuple = (0, 0, 0, 0)
    has_edge: bool = True


EARTH_EDGE = (150, 98, 60)

MATERIALS = [
    Material("Tile_Grama0000", (140, 222, 84), (96, 188, 62), EARTH_EDGE, grass_face,
             grass_lip, (96, 188, 62)),
    Material("Tile_Grama20000", (196, 228, 92), (156, 200, 60), EARTH_EDGE, meadow_face,
             grass_lip, (156, 200, 60)),
    Material("Tile_Terra0000", (214, 156, 102), (188, 130, 82), (146, 94, 58), earth_face),
    Material("Tile_Pedra0000", (120, 124, 140), (100, 104, 122), (112, 116, 134), stone_face),
    Material("Tile_Lava0000", (196, 52, 24), (150, 34, 20), (78, 44, 44), lava_face, lava_drips),
    Material("Tile_Gelo0000", (232, 248, 255), (172, 218, 246), (122, 186, 236), ice_face,
             ice_stripes, (255, 255, 255, 110)),
    Material("Tile_Areia0000", (246, 214, 146), (230, 190, 116), (206, 160, 98), sand_face,
             speckles, (160, 118, 68, 200)),
    Material("Tile_Reverse0000", (120, 214, 226), (74, 178, 200), (52, 136, 160), reverse_face),
    Material("Tile_Interno0000", (60, 40, 52), (60, 40, 52), (0, 0, 0), pit, has_edge=False),
]


def draw(material):
    rng = random.Random(material.frame)
    c = Canvas(WIDTH, HEIGHT)

    if material.has_edge:
        edge = c.poly_mask(LOWER_RIM[::-1] + EDGE_BOTTOM[::-1])
        # The left facet catches more light than the right one.
        for facet, top, bottom in ((EDGE_LEFT, 1.08, 0.8), (EDGE_RIGHT, 0.86, 0.66)):
            stops = [(0, shade(material.edge, top)), (1, shade(material.edge, bottom))]
            c.paint(c.poly_mask(facet), c.gradient_fill((0, 81, 96, HEIGHT), stops))
        if material.edge_detail:
            material.edge_detail(c, edge, rng, rgba(material.edge_detail_color))
        c.paint(c.stroke_mask(EDGE_BOTTOM, 3), INK, edge)
        c.paint(c.stroke_mask([(0, 81), (0, 81 + EDGE)], 3), INK, edge)
        c.paint(c.stroke_mask([(96, 81), (96, 81 + EDGE)], 3), INK, edge)
        c.paint(c.stroke_mask([(48, 108), (48, 108 + EDGE)], 1.2), (40, 20, 40, 70), edge)

    face = c.poly_mask(FACE)
    c.paint(face, c.gradient_fill((0, 0, 96, FACE_HEIGHT),
                                  [(0, material.face_top), (1, material.face_bottom)]))
    material.texture(c, face, rng)

    # A light rim at the back and a shaded one at the front make the face look raised.
    c.paint(c.stroke_mask(UPPER_RIM, 5), (255, 255, 255, 90), face)
    c.paint(c.stroke_mask(LOWER_RIM, 6), (30, 10, 30, 60), face)
    rim = mix(shade(material.face_bottom, 0.45), INK, 0.4)
    c.paint(c.stroke_mask(FACE, 3, closed=True), rim, face)
    return c.finish()


def draw_all():
    return {m.frame: draw(m) for m in MATERIALS}
