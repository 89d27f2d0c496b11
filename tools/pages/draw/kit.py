"""Small drawing kit that wrote the first versions of the page sources.

The SVG files in tools/pages/src/ are the sources; these scripts only saved typing. An illustrator
may edit the SVGs in Inkscape directly (running make.py again would overwrite such edits).
All coordinates are pixels of the 2048 x 2048 page, y pointing down.
"""
import math
import os

INK = "#2b2b2b"
W = 30          # main outline: thick, even lines a small hand can stay inside
WD = 20         # detail lines


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def attrs(fill, stroke=INK, width=W, extra=""):
    a = 'fill="%s"' % fill
    if stroke:
        width = max(width, WD)  # nothing thinner than a detail line
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(width))
    return a + (" " + extra if extra else "")


# A filled shape keeps at least this much clear inside its outline: a region a fingertip can hit.
CLEAR = 74


def _roomy(fill, width, half):
    """A half-size grown so the shape keeps CLEAR px inside its outline (ink stays as drawn)."""
    if fill in ("none", INK):
        return half
    return max(half, (CLEAR + max(width, WD)) / 2)


def circle(cx, cy, r, fill="#fff", width=W, extra=""):
    r = _roomy(fill, width, r)
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), attrs(fill, width=width, extra=extra))


def ellipse(cx, cy, rx, ry, fill="#fff", width=W, extra="", rot=0):
    rx, ry = _roomy(fill, width, rx), _roomy(fill, width, ry)
    t = ' transform="rotate(%s %s %s)"' % (fmt(rot), fmt(cx), fmt(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s%s/>' % (
        fmt(cx), fmt(cy), fmt(rx), fmt(ry), attrs(fill, width=width, extra=extra), t)


def rect(x, y, w, h, fill="#fff", r=0, width=W, extra="", rot=0):
    w2, h2 = 2 * _roomy(fill, width, w / 2), 2 * _roomy(fill, width, h / 2)
    x, y, w, h = x + (w - w2) / 2, y + (h - h2) / 2, w2, h2
    t = ' transform="rotate(%s %s %s)"' % (fmt(rot), fmt(x + w / 2), fmt(y + h / 2)) if rot else ""
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s%s/>' % (
        fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), attrs(fill, width=width, extra=extra), t)


def poly(points, fill="#fff", width=W, extra=""):
    return '<polygon points="%s" %s/>' % (" ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points),
                                          attrs(fill, width=width, extra=extra))


def path(d, fill="#fff", width=W, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, width=width, extra=extra))


def line(d, width=WD):
    """A drawn line that splits nothing (a smile, a whisker): stroke only."""
    return '<path d="%s" %s/>' % (d, attrs("none", width=width))


def ink(shape):
    """Solid outline colour: eyes, nostrils, buttons."""
    return shape.replace("/>", ' class="cg-ink"/>', 1)


def dot(cx, cy, r=18):
    return ink(circle(cx, cy, r, fill=INK, width=8))


def group(items, transform=None):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s>\n%s\n</g>" % (t, "\n".join(flat(items)))


def flat(items):
    out = []
    for i in items:
        if isinstance(i, (list, tuple)):
            out.extend(flat(i))
        else:
            out.append(i)
    return out


def blob_d(points, tension=1.0):
    """Closed smooth curve through the points (Catmull-Rom as cubic Beziers)."""
    n = len(points)
    d = "M%s %s" % (fmt(points[0][0]), fmt(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += " C%s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    return d + " Z"


def smooth_d(points):
    """Open smooth curve through the points."""
    n = len(points)
    d = "M%s %s" % (fmt(points[0][0]), fmt(points[0][1]))
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    return d


def blob(points, fill="#fff", width=W, extra=""):
    return path(blob_d(points), fill, width, extra)


def star_points(cx, cy, r, n=5, inner=0.5, rot=-90):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star(cx, cy, r, fill="#ffd84a", n=5, inner=0.5, width=W):
    r = max(r, 110)  # smaller points close up under the thick outline
    return path(blob_d(star_points(cx, cy, r, n, max(inner, 0.55)), 0.25), fill, width)


def heart_d(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
        cx, cy + s * 0.9,
        cx - s * 1.5, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45,
        cx + s * 0.7, cy - s * 1.2, cx + s * 1.5, cy - s * 0.1, cx, cy + s * 0.9)))


def heart(cx, cy, s, fill="#ff7aa8", width=W):
    return path(heart_d(cx, cy, s), fill, width)


# ---- scenery -------------------------------------------------------------------------------

def ground(y, fill="#8fd16a", wave=40, seed=0):
    """A rolling hill from the left edge to the right edge, down to the bottom."""
    pts = [(-40 + i * 2128 / 6, y + wave * math.sin(i * 1.7 + seed)) for i in range(7)]
    sd = smooth_d(pts)
    curve = sd[sd.index(" C"):]
    return path("M-40 2100 L%s %s%s L2090 2100 Z" % (fmt(pts[0][0]), fmt(pts[0][1]), curve), fill)


def sun(cx, cy, r, fill="#ffd84a", rays=8, face=True):
    """A round face in a wavy ring: the ring is one region wide enough for a fingertip."""
    r = max(r, 120)
    outer = []
    bumps = max(rays, 8)
    for i in range(2 * bumps):
        a = math.radians(i * 180 / bumps)
        rr = r + (150 if i % 2 == 0 else 95)
        outer.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    items = [blob(outer, fill), circle(cx, cy, r, fill)]
    if face:
        items += [dot(cx - r * 0.33, cy - r * 0.15, r * 0.09), dot(cx + r * 0.33, cy - r * 0.15, r * 0.09),
                  line("M%s %s Q%s %s %s %s" % (fmt(cx - r * 0.38), fmt(cy + r * 0.2), fmt(cx), fmt(cy + r * 0.6),
                                                 fmt(cx + r * 0.38), fmt(cy + r * 0.2)))]
    return items


def cloud(cx, cy, s=1.0, fill="#ffffff"):
    w, h = 200 * s, 70 * s
    d = ("M%s %s " % (fmt(cx - w), fmt(cy + h)) +
         "A%s %s 0 0 1 %s %s " % (fmt(75 * s), fmt(75 * s), fmt(cx - w * 0.55), fmt(cy - h * 0.6)) +
         "A%s %s 0 0 1 %s %s " % (fmt(105 * s), fmt(105 * s), fmt(cx + w * 0.35), fmt(cy - h * 0.9)) +
         "A%s %s 0 0 1 %s %s Z" % (fmt(85 * s), fmt(85 * s), fmt(cx + w), fmt(cy + h)))
    return path(d, fill)


def tree(x, y, s=1.0, crown="#6cc24a", trunk="#a8703c"):
    """Round tree standing on (x, y)."""
    return [rect(x - 45 * s, y - 260 * s, 90 * s, 260 * s, trunk, r=20 * s),
            blob([(x, y - 560 * s), (x + 190 * s, y - 470 * s), (x + 210 * s, y - 300 * s),
                  (x + 60 * s, y - 220 * s), (x - 100 * s, y - 230 * s), (x - 220 * s, y - 320 * s),
                  (x - 180 * s, y - 490 * s)], crown)]


def pine(x, y, s=1.0, fill="#3fa45b", trunk="#a8703c"):
    items = [rect(x - 40 * s, y - 130 * s, 80 * s, 130 * s, trunk, r=12 * s)]
    for i, (w, top, bottom) in enumerate([(260, 420, 120), (210, 600, 330), (150, 760, 520)]):
        items.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
            x - w * s, y - bottom * s, x, y - (bottom - 40) * s, x + w * s, y - bottom * s,
            x + 20 * s, y - top * s, x, y - (top + 20) * s, x - 20 * s, y - top * s)), fill))
    return items


def flower(x, y, s=1.0, petal="#ff8fb8", middle="#ffd84a", stem=True):
    s = max(s, 0.9)
    items = []
    if stem:
        sw = max(60 * s, 70)
        items.append(rect(x - sw / 2, y, sw, 280 * s, "#5dbb4c", r=sw / 2, width=WD))
        items.append(ellipse(x + sw / 2 + 110 * s, y + 150 * s, 100 * s, 60 * s, "#7fd05e", WD, rot=-30))
    for i in range(5):
        a = i * 72 - 90
        items.append(ellipse(x + 110 * s * math.cos(math.radians(a)), y + 110 * s * math.sin(math.radians(a)),
                             85 * s, 62 * s, petal, WD, rot=a))
    items.append(circle(x, y, 70 * s, middle, WD))
    return items


def bush(x, y, s=1.0, fill="#5cb85c"):
    return blob([(x - 200 * s, y), (x - 210 * s, y - 90 * s), (x - 110 * s, y - 170 * s), (x, y - 150 * s),
                  (x + 110 * s, y - 180 * s), (x + 210 * s, y - 90 * s), (x + 200 * s, y)], fill)


def moon(cx, cy, r, fill="#fff3a0"):
    return path("M%s %s A%s %s 0 1 0 %s %s A%s %s 0 0 1 %s %s Z" % tuple(fmt(v) for v in (
        cx + r * 0.3, cy - r * 0.95, r, r, cx + r * 0.3, cy + r * 0.95, r * 1.1, r * 1.1, cx + r * 0.3,
        cy - r * 0.95)), fill)


def house(x, y, s=1.0, wall="#ffd9a0", roof="#e8574a", door="#a8703c"):
    """House standing on (x, y), 600 wide."""
    s = max(s, 0.75)
    return [rect(x - 270 * s, y - 420 * s, 540 * s, 420 * s, wall),
            poly([(x - 340 * s, y - 400 * s), (x, y - 720 * s), (x + 340 * s, y - 400 * s)], roof),
            rect(x - 70 * s, y - 250 * s, 140 * s, 250 * s, door, r=60 * s),
            rect(x - 220 * s, y - 330 * s, 110 * s, 110 * s, "#bfe6ff", r=14 * s),
            rect(x + 110 * s, y - 330 * s, 110 * s, 110 * s, "#bfe6ff", r=14 * s)]


def wheel(cx, cy, r, fill="#555", hub="#ddd"):
    # a solid hub: a hub ring inside a tyre ring would leave two thin regions
    r = max(r, 115)
    return [circle(cx, cy, r, fill), dot(cx, cy, r * 0.22)]


def face(cx, cy, s=1.0, smile=True, cheeks=None):
    items = [dot(cx - 55 * s, cy, 20 * s), dot(cx + 55 * s, cy, 20 * s)]
    if smile:
        items.append(line("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (
            cx - 45 * s, cy + 55 * s, cx, cy + 100 * s, cx + 45 * s, cy + 55 * s))))
    if cheeks:
        items += [ellipse(cx - 105 * s, cy + 55 * s, 40 * s, 28 * s, cheeks, WD),
                  ellipse(cx + 105 * s, cy + 55 * s, 40 * s, 28 * s, cheeks, WD)]
    return items


def svg(page_id, name, skills, items, background=None):
    body = "\n".join(flat(items))
    bg = rect(-20, -20, 2088, 2088, background, width=W) if background else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="2048" height="2048" viewBox="0 0 2048 2048"\n'
            '     data-cg-id="%s" data-cg-name="%s" data-cg-skills="%s">\n%s\n%s\n</svg>\n'
            % (page_id, name, skills, bg, body))


def write(folder, stem, text):
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "src", folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, stem + ".svg"), "w") as f:
        f.write(text)


def d(*parts):
    """Path data from commands and numbers: d("M", 10, 20, "L", 30, 40, "Z")."""
    return " ".join(p if isinstance(p, str) else fmt(p) for p in parts)
