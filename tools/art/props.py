"""Pictures that stand on a tile: blockers, the sign, the present, the star and the glue.

The game puts each picture's bottom centre on the tile's face, so every foot (and the soft
shadow under it) sits on the picture's bottom edge.
"""

import math
import random

from .paint import INK, WHITE, Canvas, ellipse_points, mix, shade, star_points, union

OUTLINE = 3.0


def polygon_mask(c, points, grow=0.0):
    """Any polygon, grown with round corners (inset_polygon only suits convex ones)."""
    m = c.poly_mask(points)
    if grow:
        m = union(m, c.stroke_mask(points, grow * 2, closed=True))
    return m


def foot_shadow(c, cx, width, height=10):
    c.paint(c.ellipse_mask((cx - width / 2, c.height - height, cx + width / 2, c.height)),
            (40, 30, 50, 70))


def body(c, make_mask, top, bottom, box):
    """An outlined shape with a top-to-bottom gradient; returns the fill mask."""
    return c.outlined(make_mask, c.gradient_fill(box, [(0, top), (1, bottom)]), INK, OUTLINE)


def gloss(c, mask, box, alpha=120):
    c.paint(c.ellipse_mask(box), (255, 255, 255, alpha), mask)


def round_tree():
    c = Canvas(86, 116)
    foot_shadow(c, 43, 50)
    trunk = [(37, 110), (49, 110), (47, 60), (39, 60)]
    body(c, lambda g: polygon_mask(c, trunk, g), (170, 110, 60), (120, 74, 44), (0, 60, 86, 110))
    blobs = [(43, 30, 26), (24, 52, 20), (62, 52, 20), (43, 60, 22)]
    leaves = body(c, lambda g: union(*[c.ellipse_mask((x - r, y - r, x + r, y + r), g)
                                       for x, y, r in blobs]),
                  (150, 226, 88), (64, 160, 60), (0, 4, 86, 82))
    for x, y, r in ((36, 20, 10), (18, 46, 6), (54, 44, 7)):
        gloss(c, leaves, (x - r, y - r * 0.7, x + r, y + r * 0.7), 90)
    for x, y in ((30, 40), (58, 34), (48, 62), (20, 60)):
        c.outlined(lambda g: c.ellipse_mask((x - 4, y - 4, x + 4, y + 4), g), (240, 70, 60),
                   INK, 1.6)
        c.paint(c.ellipse_mask((x - 2.2, y - 2.6, x, y - 0.8)), WHITE)
    return c.finish()


def pine_tree():
    c = Canvas(78, 124)
    foot_shadow(c, 39, 46)
    trunk = [(33, 118), (45, 118), (44, 96), (34, 96)]
    body(c, lambda g: polygon_mask(c, trunk, g), (170, 110, 60), (120, 74, 44), (0, 96, 78, 118))
    tiers = [(32, 102, 46), (26, 78, 24), (19, 54, 4)]
    for half, base, apex in tiers:
        tier = [(39 - half, base), (39 + half, base), (39, apex)]
        fill = body(c, lambda g, t=tier: polygon_mask(c, t, g + 2),
                    (86, 196, 120), (34, 120, 84), (0, apex, 78, base))
        c.paint(c.stroke_mask([(35, apex + 10), (39 - half * 0.6, base - 6)], 3),
                (255, 255, 255, 90), fill)
    return c.finish()


CACTUS_TOP, CACTUS_BOTTOM = (132, 214, 104), (56, 146, 80)


def spines(c, mask, rng, count, box):
    x0, y0, x1, y1 = box
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        d = rng.choice((-1, 1)) * 2.2
        c.paint(c.stroke_mask([(x, y), (x + d, y - 1.8)], 1.1), (255, 250, 220), mask)


def flower(c, x, y, color):
    for k in range(5):
        a = math.radians(k * 72 - 90)
        px, py = x + 4 * math.cos(a), y + 4 * math.sin(a)
        c.outlined(lambda g, px=px, py=py: c.ellipse_mask((px - 3.2, py - 3.2, px + 3.2, py + 3.2),
                                                          g), color, INK, 1.4)
    c.paint(c.ellipse_mask((x - 2.6, y - 2.6, x + 2.6, y + 2.6)), (255, 220, 70))


def saguaro():
    c = Canvas(66, 108)
    rng = random.Random("Cactus_1")
    foot_shadow(c, 33, 40)
    parts = [([(33, 100), (33, 16)], 22), ([(26, 62), (12, 62), (12, 40)], 13),
             ([(40, 52), (54, 52), (54, 30)], 13)]
    fill = body(c, lambda g: union(*[c.stroke_mask(p, w + 2 * g) for p, w in parts]),
                CACTUS_TOP, CACTUS_BOTTOM, (0, 4, 66, 104))
    for x in (28, 38):
        c.paint(c.stroke_mask([(x, 14), (x, 100)], 2), (40, 120, 70, 110), fill)
    c.paint(c.stroke_mask([(27, 20), (27, 46)], 3.5), (255, 255, 255, 90), fill)
    spines(c, fill, rng, 26, (10, 8, 56, 98))
    return c.finish()


def barrel():
    c = Canvas(62, 64)
    rng = random.Random("Cactus_2")
    foot_shadow(c, 31, 48)
    fill = body(c, lambda g: c.ellipse_mask((8, 12, 54, 60), g), CACTUS_TOP, CACTUS_BOTTOM,
                (0, 12, 62, 60))
    for dx in (-14, -7, 0, 7, 14):
        pts = [(31 + dx * 0.4, 14), (31 + dx * 1.1, 36), (31 + dx * 0.5, 58)]
        c.paint(c.stroke_mask(pts, 1.8), (40, 120, 70, 120), fill)
    gloss(c, fill, (16, 18, 30, 30), 90)
    spines(c, fill, rng, 22, (10, 14, 52, 56))
    flower(c, 31, 12, (255, 120, 170))
    return c.finish()


def prickly_pear():
    c = Canvas(74, 86)
    rng = random.Random("Cactus_3")
    foot_shadow(c, 37, 50)
    pads = [(37, 58, 17, 22, 0), (20, 30, 12, 16, -25), (52, 26, 12, 17, 20)]
    for x, y, rx, ry, a in pads:
        fill = body(c, lambda g, x=x, y=y, rx=rx, ry=ry, a=a: c.poly_mask(
            ellipse_points(x, y, rx + g, ry + g, a)), CACTUS_TOP, CACTUS_BOTTOM,
            (0, y - ry, 74, y + ry))
        gloss(c, fill, (x - rx * 0.6, y - ry * 0.7, x, y - ry * 0.2), 80)
        spines(c, fill, rng, 10, (x - rx, y - ry, x + rx, y + ry))
    flower(c, 52, 10, (255, 200, 60))
    return c.finish()


def twin_cactus():
    c = Canvas(72, 92)
    rng = random.Random("Cactus_4")
    foot_shadow(c, 36, 52)
    for x, top, w in ((46, 34, 20), (24, 14, 18)):
        fill = body(c, lambda g, x=x, top=top, w=w: c.stroke_mask([(x, 84), (x, top)], w + 2 * g),
                    CACTUS_TOP, CACTUS_BOTTOM, (0, top - 10, 72, 88))
        c.paint(c.stroke_mask([(x - w * 0.25, top + 2), (x - w * 0.25, top + 24)], 3),
                (255, 255, 255, 90), fill)
        spines(c, fill, rng, 14, (x - w / 2, top - 6, x + w / 2, 84))
    flower(c, 24, 6, (255, 110, 150))
    return c.finish()


def ball_cluster():
    c = Canvas(70, 58)
    rng = random.Random("Cactus_5")
    foot_shadow(c, 35, 56)
    for x, y, r in ((20, 36, 14), (50, 38, 13), (35, 26, 17)):
        fill = body(c, lambda g, x=x, y=y, r=r: c.ellipse_mask((x - r, y - r, x + r, y + r), g),
                    CACTUS_TOP, CACTUS_BOTTOM, (0, y - r, 70, y + r))
        gloss(c, fill, (x - r * 0.6, y - r * 0.7, x, y - r * 0.2), 90)
        spines(c, fill, rng, 9, (x - r, y - r, x + r, y + r))
    flower(c, 35, 10, (250, 90, 90))
    return c.finish()


def rock():
    c = Canvas(88, 66)
    foot_shadow(c, 44, 80, 12)
    big = [(10, 56), (8, 36), (22, 14), (44, 8), (62, 18), (70, 40), (64, 58)]
    small = [(56, 60), (58, 46), (70, 38), (82, 44), (84, 60)]
    for shape, top in ((big, 8), (small, 38)):
        fill = body(c, lambda g, s=shape: polygon_mask(c, s, g + 3), (196, 198, 212),
                    (116, 118, 140), (0, top, 88, 62))
        c.paint(c.stroke_mask(shape[1:4], 4), (255, 255, 255, 110), fill)
    moss = [(20, 16, 8), (34, 10, 9), (50, 12, 7)]
    c.paint(union(*[c.ellipse_mask((x - r, y - r * 0.6, x + r, y + r * 0.6)) for x, y, r in moss]),
            (120, 200, 90, 220), polygon_mask(c, big, 3))
    c.paint(c.stroke_mask([(30, 34), (38, 44), (36, 52)], 1.6), (80, 80, 100, 160))
    return c.finish()


def sign():
    c = Canvas(72, 96)
    foot_shadow(c, 36, 30)
    body(c, lambda g: c.rrect_mask((31, 40, 41, 92), 3, g), (180, 120, 70), (130, 84, 50),
         (0, 40, 72, 92))
    board = body(c, lambda g: c.rrect_mask((6, 8, 66, 54), 8, g), (236, 182, 110),
                 (196, 134, 74), (0, 8, 72, 54))
    for y in (20, 33, 46):
        c.paint(c.stroke_mask([(10, y), (62, y)], 1.2), (150, 96, 54, 110), board)
    for x, y in ((12, 14), (60, 14), (12, 48), (60, 48)):
        c.paint(c.ellipse_mask((x - 1.8, y - 1.8, x + 1.8, y + 1.8)), (110, 90, 90))
    c.paint(c.stroke_mask([(36, 17), (36, 34)], 10), INK)
    c.paint(c.ellipse_mask((30.5, 38.5, 41.5, 49.5)), INK)
    c.paint(c.stroke_mask([(36, 17), (36, 34)], 6), (240, 80, 60))
    c.paint(c.ellipse_mask((32.5, 40.5, 39.5, 47.5)), (240, 80, 60))
    return c.finish()


def present():
    c = Canvas(66, 70)
    foot_shadow(c, 33, 56)
    box = body(c, lambda g: c.rrect_mask((10, 32, 56, 64), 4, g), (250, 96, 96), (200, 50, 70),
               (0, 32, 66, 64))
    c.paint(c.rrect_mask((28, 32, 38, 64), 0), (255, 214, 70), box)
    lid = body(c, lambda g: c.rrect_mask((6, 22, 60, 34), 4, g), (255, 120, 116),
               (220, 66, 80), (0, 22, 66, 34))
    c.paint(c.rrect_mask((28, 22, 38, 34), 0), (255, 224, 90), lid)
    c.paint(c.rrect_mask((9, 24, 57, 27), 1.5), (255, 255, 255, 110), lid)
    for loop in (ellipse_points(22, 13, 11, 7, 25), ellipse_points(44, 13, 11, 7, -25)):
        fill = body(c, lambda g, p=loop: c.poly_mask(p, g), (255, 230, 100), (246, 178, 40),
                    (0, 4, 66, 24))
        c.paint(c.poly_mask([(p[0], p[1]) for p in loop], -4), (226, 150, 30), fill)
    body(c, lambda g: c.ellipse_mask((27, 15, 39, 25), g), (255, 230, 100), (246, 178, 40),
         (0, 15, 66, 25))
    return c.finish()


def star():
    c = Canvas(74, 76)
    foot_shadow(c, 37, 40, 8)
    pts = star_points(37, 37, 33, 15)
    fill = body(c, lambda g: polygon_mask(c, pts, g + 2.5), (255, 240, 110), (250, 168, 30),
                (0, 2, 74, 70))
    c.paint(c.poly_mask(star_points(37, 37, 20, 9)), (255, 250, 190, 120), fill)
    c.paint(c.stroke_mask([(22, 26), (30, 16)], 4), (255, 255, 255, 200), fill)
    for x in (31, 43):
        c.paint(c.ellipse_mask((x - 2.4, 34, x + 2.4, 41)), INK)
    c.paint(c.arc_mask((37, 42), 5, 30, 150, 1.8), INK)
    return c.finish()


def glue():
    c = Canvas(84, 44)
    blobs = [(42, 28, 36, 14), (22, 22, 16, 10), (60, 21, 17, 10), (42, 16, 18, 10)]
    fill = body(c, lambda g: union(*[c.ellipse_mask((x - rx, y - ry, x + rx, y + ry), g)
                                     for x, y, rx, ry in blobs]),
                (196, 110, 236), (126, 52, 176), (0, 6, 84, 42))
    c.paint(c.ellipse_mask((14, 18, 70, 30)), (150, 70, 200, 140), fill)
    for x, y, r in ((28, 26, 5), (52, 30, 4), (64, 22, 3), (40, 20, 3.2)):
        c.outlined(lambda g, x=x, y=y, r=r: c.ellipse_mask((x - r, y - r, x + r, y + r), g),
                   (160, 236, 96), mix(INK, (60, 120, 40), 0.4), 1.3)
        c.paint(c.ellipse_mask((x - r * 0.6, y - r * 0.7, x, y - r * 0.1)), WHITE)
    c.paint(c.arc_mask((30, 22), 12, 200, 250, 2.5), (255, 255, 255, 170), fill)
    c.paint(c.stroke_mask([(68, 30), (69, 38)], 4), shade((126, 52, 176), 1.0))
    return c.finish()


PICTURES = {
    "Arvore_10000": round_tree,
    "Arvore_20000": pine_tree,
    "Cactus_10000": saguaro,
    "Cactus_20000": barrel,
    "Cactus_30000": prickly_pear,
    "Cactus_40000": twin_cactus,
    "Cactus_50000": ball_cluster,
    "Rocha_010000": rock,
    "Placa_10000": sign,
    "Presente_010000": present,
    "Estrela_10000": star,
    "Cola_10000": glue,
}


def draw_all():
    return {name: make() for name, make in PICTURES.items()}
