"""Drawing helpers shared by every picture: a supersampled canvas, gradients, outlines.

Everything is drawn at SCALE times the final size and shrunk once at the end, which gives
smooth edges without any per-shape antialiasing. Coordinates are in final pixels.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SCALE = 4

# One dark, warm ink for every outline, so all pictures read as one family.
INK = (58, 36, 64, 255)
WHITE = (255, 255, 255, 255)


def rgba(color, alpha=None):
    if len(color) == 3:
        color = (*color, 255)
    if alpha is not None:
        color = (*color[:3], alpha)
    return tuple(int(round(c)) for c in color)


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(color, factor):
    """Darker below 1, lighter above 1 (towards white), alpha kept."""
    c = rgba(color)
    if factor <= 1:
        return (*(int(round(v * factor)) for v in c[:3]), c[3])
    return mix(c, (255, 255, 255, c[3]), min(1.0, factor - 1))


def _stops_color(stops, t):
    if t <= stops[0][0]:
        return rgba(stops[0][1])
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return rgba(stops[-1][1])


def gradient(size, stops, vertical=True):
    """An RGBA image filled with a linear gradient through (t, colour) stops, t in 0..1."""
    w, h = size
    n = h if vertical else w
    strip = Image.new("RGBA", (1, n) if vertical else (n, 1))
    strip.putdata([_stops_color(stops, (i + 0.5) / n) for i in range(n)])
    return strip.resize((w, h), Image.NEAREST)


def radial(size, centre, radius, stops):
    """An RGBA image whose colour depends on the distance from centre (t = d / radius)."""
    w, h = size
    cx, cy = centre
    ramp = [_stops_color(stops, i / 255) for i in range(256)]
    dist = Image.new("L", (w, h))
    dist.putdata(
        [
            min(255, int(math.hypot(x + 0.5 - cx, y + 0.5 - cy) / radius * 255))
            for y in range(h)
            for x in range(w)
        ]
    )
    channels = [dist.point([ramp[i][k] for i in range(256)]) for k in range(4)]
    return Image.merge("RGBA", channels)


def inset_polygon(points, d):
    """Moves every edge of a convex polygon inwards by d (negative d grows it)."""
    n = len(points)
    area = sum(
        points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1]
        for i in range(n)
    )
    sign = 1 if area > 0 else -1
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * sign, (x1 - x0) / length * sign
        lines.append(((x0 + nx * d, y0 + ny * d), (x1 + nx * d, y1 + ny * d)))
    out = []
    for i in range(n):
        (p1, p2), (p3, p4) = lines[i - 1], lines[i]
        dx1, dy1 = p2[0] - p1[0], p2[1] - p1[1]
        dx2, dy2 = p4[0] - p3[0], p4[1] - p3[1]
        den = dx1 * dy2 - dy1 * dx2
        if abs(den) < 1e-9:
            out.append(p3)
            continue
        t = ((p3[0] - p1[0]) * dy2 - (p3[1] - p1[1]) * dx2) / den
        out.append((p1[0] + dx1 * t, p1[1] + dy1 * t))
    return out


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def hexagon(cx, cy, w, h):
    """A pointy-top hexagon whose slanted sides take a quarter of its height each."""
    return [
        (cx, cy - h / 2),
        (cx + w / 2, cy - h / 4),
        (cx + w / 2, cy + h / 4),
        (cx, cy + h / 2),
        (cx - w / 2, cy + h / 4),
        (cx - w / 2, cy - h / 4),
    ]


class Canvas:
    """An RGBA picture drawn at scale (SCALE unless told); methods take final-pixel coordinates."""

    def __init__(self, width, height, background=(0, 0, 0, 0), scale=SCALE):
        self.width, self.height = width, height
        self.scale = scale
        self.image = Image.new("RGBA", (width * scale, height * scale), rgba(background))

    def _xy(self, points):
        return [(x * self.scale, y * self.scale) for x, y in points]

    def _box(self, box):
        return [v * self.scale for v in box]

    def mask(self):
        return Image.new("L", self.image.size, 0)

    def draw_mask(self, mask):
        return ImageDraw.Draw(mask)

    # Masks: shapes as L images, so they can be combined before painting.

    def poly_mask(self, points, grow=0.0):
        m = self.mask()
        pts = inset_polygon(points, -grow) if grow else points
        ImageDraw.Draw(m).polygon(self._xy(pts), fill=255)
        return m

    def ellipse_mask(self, box, grow=0.0):
        m = self.mask()
        x0, y0, x1, y1 = box
        ImageDraw.Draw(m).ellipse(self._box((x0 - grow, y0 - grow, x1 + grow, y1 + grow)), fill=255)
        return m

    def rrect_mask(self, box, radius, grow=0.0):
        m = self.mask()
        x0, y0, x1, y1 = box
        r = max(0.0, radius + grow)
        ImageDraw.Draw(m).rounded_rectangle(
            self._box((x0 - grow, y0 - grow, x1 + grow, y1 + grow)), radius=r * self.scale, fill=255
        )
        return m

    def stroke_mask(self, points, width, closed=False):
        """A polyline with round joins and caps."""
        m = self.mask()
        d = ImageDraw.Draw(m)
        pts = self._xy(points)
        if closed:
            pts = pts + [pts[0]]
        w = width * self.scale
        if len(pts) > 1:
            d.line(pts, fill=255, width=int(round(w)), joint="curve")
        for x, y in pts:
            d.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=255)
        return m

    def arc_mask(self, centre, radius, start, end, width):
        """A round-capped arc; angles in degrees, clockwise from three o'clock."""
        m = self.mask()
        d = ImageDraw.Draw(m)
        cx, cy = centre
        r_out = radius + width / 2
        d.arc(
            self._box((cx - r_out, cy - r_out, cx + r_out, cy + r_out)),
            start,
            end,
            fill=255,
            width=int(round(width * self.scale)),
        )
        for a in (start, end):
            x = cx + radius * math.cos(math.radians(a))
            y = cy + radius * math.sin(math.radians(a))
            w = width / 2
            d.ellipse(self._box((x - w, y - w, x + w, y + w)), fill=255)
        return m

    # Painting.

    def paint(self, mask, fill, clip=None, offset=(0, 0)):
        """Lays fill (a colour or an image of the canvas' final size) through mask."""
        if clip is not None:
            mask = ImageChops.multiply(mask, clip)
        if offset != (0, 0):
            mask = self.shifted(mask, offset)
        if isinstance(fill, Image.Image):
            layer = fill if fill.size == self.image.size else fill.resize(self.image.size)
            layer = layer.copy()
        else:
            layer = Image.new("RGBA", self.image.size, rgba(fill))
        alpha = ImageChops.multiply(layer.getchannel("A"), mask)
        layer.putalpha(alpha)
        self.image.alpha_composite(layer)

    def gradient_fill(self, box, stops, vertical=True):
        """A full-canvas image with a gradient spanning box, for paint()."""
        x0, y0, x1, y1 = self._box(box)
        w, h = max(1, int(x1 - x0)), max(1, int(y1 - y0))
        g = gradient((w, h), stops, vertical)
        full = Image.new("RGBA", self.image.size, rgba(stops[-1][1]))
        top = Image.new("RGBA", self.image.size, rgba(stops[0][1]))
        if vertical:
            full.paste(top.crop((0, 0, full.width, max(0, int(y0)))), (0, 0))
            full.paste(g.resize((full.width, h)), (0, int(y0)))
        else:
            full.paste(top.crop((0, 0, max(0, int(x0)), full.height)), (0, 0))
            full.paste(g.resize((w, full.height)), (int(x0), 0))
        return full

    def radial_fill(self, centre, radius, stops):
        """A full-canvas radial gradient, computed small and enlarged (it is smooth anyway)."""
        small = radial((self.width, self.height), centre, radius, stops)
        return small.resize(self.image.size, Image.BILINEAR)

    def shadow(self, mask, offset=(0, 4), blur=4, color=(40, 20, 50, 90)):
        m = self.shifted(mask, offset)
        if blur:
            m = m.filter(ImageFilter.GaussianBlur(blur * self.scale))
        self.paint(m, color)

    def outlined(self, make_mask, fill, outline=INK, width=3.0, clip=None):
        """Paints make_mask(grow) twice: grown by width in the outline colour, then the fill.

        Returns the fill mask, for highlights clipped to the shape.
        """
        outer = make_mask(width)
        inner = make_mask(0)
        self.paint(outer, outline, clip)
        self.paint(inner, fill, clip)
        return inner

    def paste(self, picture, x, y):
        """Composites a finished (final-size) picture at final-pixel position x, y."""
        size = (picture.width * self.scale, picture.height * self.scale)
        big = picture.resize(size, Image.LANCZOS)
        self.image.alpha_composite(big, (int(x * self.scale), int(y * self.scale)))

    def shifted(self, mask, offset):
        """The mask moved by offset final pixels; what leaves the canvas is dropped."""
        out = Image.new(mask.mode, mask.size, 0)
        out.paste(mask, (int(round(offset[0] * self.scale)), int(round(offset[1] * self.scale))))
        return out

    def blurred(self, mask, radius):
        return mask.filter(ImageFilter.GaussianBlur(radius * self.scale))

    def finish(self):
        """The picture at its final size; alpha is premultiplied while shrinking."""
        small = self.image.convert("RGBa").resize((self.width, self.height), Image.LANCZOS)
        return small.convert("RGBA")


def ellipse_points(cx, cy, rx, ry, angle=0.0, count=48):
    """An ellipse turned by angle degrees, as a polygon."""
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    pts = []
    for i in range(count):
        t = 2 * math.pi * i / count
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out
