"""Small drawing kit for the screen art: SVG documents, shapes, a rounded stroke alphabet and the palette.

Every picture of the app is written by make_svgs.py with these helpers, so a change of the outline width or
of a colour reaches every picture at the next `./dev assets`.
"""

import math

INK = "#2B2D42"  # outline: dark blue-grey, softer than black, high contrast on every fill
WHITE = "#FFFFFF"
PALETTE = {
    "red": "#FF4B4B",
    "orange": "#FF9F1C",
    "yellow": "#FFD23F",
    "green": "#3BCB5B",
    "teal": "#2EC4B6",
    "blue": "#3A86FF",
    "purple": "#8E5CF7",
    "pink": "#FF6FB5",
    "brown": "#A0643C",
    "sky": "#BDE7FF",
    "grass": "#8EE07A",
    "cream": "#FFF6DC",
    "grey": "#B8BCC8",
    "night": "#1B1F3B",
}


def shade(hex_colour, factor):
    """Darker (factor < 1) or lighter (factor > 1, mixed with white) version of a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        t = min(factor - 1, 1)
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


def document(width, height, body, view=None):
    vb = view or (0, 0, width, height)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="{vb[0]} {vb[1]} {vb[2]} {vb[3]}">\n{body}\n</svg>\n'
    )


def style(fill="none", stroke=INK, width=0, extra=""):
    s = f'fill="{fill}"'
    if width:
        s += f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'
    return s + (" " + extra if extra else "")


def circle(cx, cy, r, **kw):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" {style(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" {style(**kw)}/>'


def rect(x, y, w, h, r=0, **kw):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" {style(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}" {style(**kw)}/>'


def poly(points, closed=True, **kw):
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points) + (" Z" if closed else "")
    return path(d, **kw)


def group(body, transform=""):
    return f'<g transform="{transform}">{body}</g>' if transform else f"<g>{body}</g>"


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, outer, inner, n=5, **kw):
    # Round joins on a thick outline of the same colour soften the tips: friendlier for small hands.
    fill = kw.get("fill", INK)
    width = kw.pop("round", outer * 0.18)
    return poly(star_points(cx, cy, outer, inner, n), fill=fill, stroke=kw.get("stroke", fill), width=width)


def heart_path(cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    return (
        f"M{cx:.1f},{cy + s * 0.9:.1f} "
        f"C{cx - s * 1.3:.1f},{cy + s * 0.1:.1f} {cx - s * 1.1:.1f},{cy - s * 1.0:.1f} {cx:.1f},{cy - s * 0.45:.1f} "
        f"C{cx + s * 1.1:.1f},{cy - s * 1.0:.1f} {cx + s * 1.3:.1f},{cy + s * 0.1:.1f} {cx:.1f},{cy + s * 0.9:.1f} Z"
    )


def cloud(cx, cy, s, fill=WHITE):
    return group(
        circle(cx - s * 0.9, cy + s * 0.15, s * 0.55, fill=fill)
        + circle(cx, cy - s * 0.2, s * 0.8, fill=fill)
        + circle(cx + s * 0.9, cy + s * 0.1, s * 0.6, fill=fill)
        + rect(cx - s * 1.45, cy + s * 0.1, s * 2.9, s * 0.6, s * 0.3, fill=fill)
    )


# Rounded stroke alphabet: each glyph is a list of strokes in a 60 x 100 box (y down), drawn as thick lines
# with round caps. Only the glyphs the pictures need.
GLYPHS = {
    "0": ["M30,5 C65,5 65,95 30,95 C-5,95 -5,5 30,5 Z"],
    "1": ["M14,24 L34,6 L34,95", "M16,95 L52,95"],
    "2": ["M6,26 C8,0 56,0 54,28 C52,52 10,70 6,95 L56,95"],
    "3": ["M8,14 C24,-2 58,4 52,28 C48,44 30,48 26,48 C34,48 58,52 56,72 C54,98 16,100 6,84"],
    "4": ["M42,95 L42,6 L4,68 L58,68"],
    "5": ["M52,6 L12,6 L8,44 C24,34 56,36 56,64 C56,96 16,100 6,84"],
    "6": ["M50,10 C30,-2 6,14 6,56 C6,100 56,100 56,66 C56,38 18,36 6,58"],
    "7": ["M4,6 L56,6 L22,95"],
    "8": ["M30,48 C6,46 8,6 30,6 C52,6 54,46 30,48 C2,50 4,95 30,95 C56,95 58,50 30,48 Z"],
    "9": ["M54,42 C42,64 6,62 6,34 C6,0 54,0 54,40 C54,80 36,98 12,90"],
    "A": ["M4,95 L30,5 L56,95", "M14,64 L46,64"],
    "B": ["M8,95 L8,5 L32,5 C56,5 56,48 32,48 L8,48", "M8,48 L34,48 C60,48 60,95 34,95 L8,95"],
    "C": ["M55,18 C40,-2 4,2 4,50 C4,98 40,102 55,82"],
    "D": ["M8,5 L8,95 L26,95 C64,95 64,5 26,5 Z"],
    "E": ["M54,5 L8,5 L8,95 L54,95", "M8,50 L44,50"],
    "G": ["M55,18 C40,-2 4,2 4,50 C4,98 46,104 56,78 L56,56 L34,56"],
    "N": ["M8,95 L8,5 L52,95 L52,5"],
    "O": ["M30,5 C68,5 68,95 30,95 C-8,95 -8,5 30,5 Z"],
    "R": ["M8,95 L8,5 L32,5 C58,5 58,52 32,52 L8,52", "M28,52 L54,95"],
    "Y": ["M4,5 L30,50 L56,5", "M30,50 L30,95"],
}


def text(string, x, y, height, colour=INK, width_scale=1.0, spacing=0.22, weight=0.16, outline=None):
    """Draws `string` with the stroke alphabet; (x, y) is the top left corner, height in pixels."""
    s = height / 100.0
    advance = (60 + 60 * spacing) * s * width_scale
    strokes = []
    for i, ch in enumerate(string):
        if ch == " ":
            continue
        for d in GLYPHS[ch]:
            strokes.append((x + i * advance, d))
    body = ""
    layers = []
    if outline:
        layers.append((outline[0], height * (weight + outline[1])))
    layers.append((colour, height * weight))
    for c, w in layers:
        for ox, d in strokes:
            tr = f"translate({ox:.1f},{y:.1f}) scale({s * width_scale:.4f},{s:.4f})"
            body += (
                f'<path d="{d}" fill="none" stroke="{c}" stroke-width="{w / s:.1f}" '
                f'stroke-linecap="round" stroke-linejoin="round" transform="{tr}" vector-effect="none"/>'
            )
    return body


def text_width(string, height, width_scale=1.0, spacing=0.22):
    s = height / 100.0
    n = len(string)
    return (n * 60 + (n - 1) * 60 * spacing) * s * width_scale
