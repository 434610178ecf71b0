"""Packs named pictures into one PNG and writes the property list that finds them again.

The format is described in docs/formats.md ("Sprite atlas").
"""

from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2
SHEET_WIDTH = 1024


def trim(picture):
    """The smallest box holding every visible pixel (the whole picture if none is)."""
    box = picture.getchannel("A").getbbox()
    return box if box else (0, 0, picture.width, picture.height)


def pack(pictures):
    """Shelf packing, tallest first, names breaking ties, so the result never varies."""
    entries = []
    for name, picture in pictures.items():
        x0, y0, x1, y1 = trim(picture)
        entries.append((name, picture, (x0, y0, x1, y1)))
    entries.sort(key=lambda e: (-(e[2][3] - e[2][1]), e[0]))

    placed = []
    x = y = PADDING
    shelf = 0
    for name, picture, box in entries:
        w, h = box[2] - box[0], box[3] - box[1]
        if x + w + PADDING > SHEET_WIDTH:
            x, y = PADDING, y + shelf + PADDING
            shelf = 0
        placed.append((name, picture, box, x, y))
        x += w + PADDING
        shelf = max(shelf, h)
    height = y + shelf + PADDING
    height = (height + 3) // 4 * 4

    sheet = Image.new("RGBA", (SHEET_WIDTH, height), (0, 0, 0, 0))
    frames = {}
    for name, picture, box, x, y in placed:
        sheet.alpha_composite(picture.crop(box), (x, y))
        w, h = box[2] - box[0], box[3] - box[1]
        frames[name] = {
            "x": x,
            "y": y,
            "width": w,
            "height": h,
            "rotated": False,
            # From the original's centre to the trimmed picture's centre, y pointing up.
            "offsetX": box[0] + w / 2 - picture.width / 2,
            "offsetY": picture.height / 2 - (box[1] + h / 2),
            "originalWidth": picture.width,
            "originalHeight": picture.height,
        }
    return sheet, frames


def _value(v, indent):
    pad = "\t" * indent
    if isinstance(v, bool):
        return f"{pad}<{'true' if v else 'false'}/>"
    if isinstance(v, int):
        return f"{pad}<integer>{v}</integer>"
    if isinstance(v, float):
        return f"{pad}<real>{v:g}</real>"
    if isinstance(v, str):
        return f"{pad}<string>{escape(v)}</string>"
    if isinstance(v, dict):
        lines = [f"{pad}<dict>"]
        for key in sorted(v):
            lines.append(f"{pad}\t<key>{escape(key)}</key>")
            lines.append(_value(v[key], indent + 1))
        lines.append(f"{pad}</dict>")
        return "\n".join(lines)
    raise TypeError(f"no property-list form for {type(v).__name__}")


def property_list(root):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
        '<plist version="1.0">\n' + _value(root, 0) + "\n</plist>\n"
    )


def write(pictures, plist_path, png_name):
    sheet, frames = pack(pictures)
    root = {
        "format": 1,
        "texture": png_name,
        "textureWidth": sheet.width,
        "textureHeight": sheet.height,
        "frames": frames,
    }
    sheet.save(plist_path.parent / png_name, optimize=True)
    plist_path.write_text(property_list(root), encoding="utf-8")
    return sheet, frames
