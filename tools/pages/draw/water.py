"""Water-coloring pictures: full colour, revealed by the child's brush.

Painted, not outlined: soft gradients and round shapes without ink lines, so a picture that appears under
the brush looks like a painting and not like one of the coloring pages.
"""
import math

from kit import blob_d, smooth_d, write, fmt, d

F = "water-coloring"


class Paint:
    """One picture's shapes and the gradients they use."""

    def __init__(self):
        self.defs, self.items, self.n = [], [], 0

    def gradient(self, top, bottom, radial=False):
        self.n += 1
        gid = "g%d" % self.n
        if radial:
            self.defs.append('<radialGradient id="%s"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                             '</radialGradient>' % (gid, top, bottom))
        else:
            self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                             '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))
        return "url(#%s)" % gid

    def shape(self, dpath, fill, opacity=1.0):
        extra = ' fill-opacity="%s"' % fmt(opacity) if opacity < 1 else ""
        self.items.append('<path d="%s" fill="%s"%s/>' % (dpath, fill, extra))

    def blob(self, points, fill, tension=1.0, opacity=1.0):
        self.shape(blob_d(points, tension), fill, opacity)

    def circle(self, cx, cy, r, fill, opacity=1.0):
        extra = ' fill-opacity="%s"' % fmt(opacity) if opacity < 1 else ""
        self.items.append('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r), fill, extra))

    def ellipse(self, cx, cy, rx, ry, fill, rot=0, opacity=1.0):
        t = ' transform="rotate(%s %s %s)"' % (fmt(rot), fmt(cx), fmt(cy)) if rot else ""
        extra = ' fill-opacity="%s"' % fmt(opacity) if opacity < 1 else ""
        self.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (
            fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, extra, t))

    def sky(self, top, bottom):
        self.shape("M0 0 L2048 0 L2048 2048 L0 2048 Z", self.gradient(top, bottom))

    def land(self, y, top, bottom, rise=60, phase=0.0):
        pts = [(-40 + i * 2128 / 6, y + rise * math.sin(i * 1.3 + phase)) for i in range(7)]
        self.shape("M-40 2100 L" + smooth_d(pts)[1:] + " L2090 2100 Z", self.gradient(top, bottom))

    def sun(self, cx, cy, r, core="#fff3a0", glow="#ffd23f"):
        self.circle(cx, cy, r * 1.8, self.gradient("#fff6c8", "#fff6c8", radial=True), 0.35)
        self.circle(cx, cy, r, self.gradient(core, glow, radial=True))

    def cloud(self, cx, cy, s=1.0, fill="#ffffff", opacity=0.95):
        pts = [(-230, 40), (-250, -30), (-170, -90), (-60, -140), (60, -120), (150, -150), (240, -70), (250, 30)]
        self.blob([(cx + x * s, cy + y * s) for x, y in pts], fill, 1.0, opacity)

    def star(self, cx, cy, r, fill="#fff3a0"):
        pts = [(cx + (r if i % 2 == 0 else r * 0.45) * math.cos(math.radians(-90 + i * 36)),
                cy + (r if i % 2 == 0 else r * 0.45) * math.sin(math.radians(-90 + i * 36))) for i in range(10)]
        self.blob(pts, fill, 0.3)

    def flower(self, x, y, s, petal, middle="#ffd23f", stem="#3f9a45"):
        self.shape(d("M", x - 8 * s, y, "C", x - 20 * s, y + 150 * s, x + 10 * s, y + 260 * s, x, y + 400 * s, "L", x + 24 * s,
                     y + 400 * s, "C", x + 34 * s, y + 260 * s, x + 10 * s, y + 150 * s, x + 12 * s, y, "Z"), stem)
        for i in range(6):
            a = math.radians(i * 60)
            self.ellipse(x + 60 * s * math.cos(a), y + 60 * s * math.sin(a), 55 * s, 38 * s, petal, i * 60)
        self.circle(x, y, 40 * s, middle)

    def fish(self, x, y, s, body, fin, flip=False):
        k = -1 if flip else 1
        self.blob([(x - k * 150 * s, y), (x - k * 260 * s, y - 100 * s), (x - k * 250 * s, y + 100 * s)], fin, 0.4)
        self.blob([(x - k * 170 * s, y), (x - k * 40 * s, y - 110 * s), (x + k * 120 * s, y - 90 * s), (x + k * 200 * s, y),
                   (x + k * 120 * s, y + 90 * s), (x - k * 40 * s, y + 100 * s)], body)
        self.circle(x + k * 110 * s, y - 25 * s, 18 * s, "#2b2b2b")

    def svg(self, page_id, name):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="2048" height="2048" viewBox="0 0 2048 2048"\n'
                '     data-cg-id="%s" data-cg-name="%s" data-cg-skills="Drawing">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (page_id, name, "".join(self.defs), "\n".join(self.items)))


def sea(p):
    p.sky("#8fdcff", "#1d5fa8")
    for i, (x, y, r) in enumerate([(400, 300, 40), (460, 200, 28), (1500, 500, 45), (1580, 380, 30), (1000, 260, 35)]):
        p.circle(x, y, r, "#ffffff", 0.55)
    p.shape("M-40 2100 L" + smooth_d([(-40, 1750), (500, 1700), (1100, 1780), (1600, 1700), (2090, 1760)])[1:]
            + " L2090 2100 Z", p.gradient("#ffe7b0", "#e8c07a"))
    for x, h, c in [(250, 600, "#3fa45b"), (380, 450, "#5dbb4c"), (1750, 650, "#3fa45b"), (1880, 420, "#6cc24a")]:
        p.shape(d("M", x - 50, 1760, "C", x - 120, 1760 - h * 0.4, x + 60, 1760 - h * 0.7, x, 1760 - h, "C", x + 110,
                  1760 - h * 0.6, x - 20, 1760 - h * 0.3, x + 50, 1760, "Z"), c)
    p.fish(800, 800, 1.6, "#f7923a", "#ffb877")
    p.fish(1350, 1150, 1.3, "#ffd23f", "#ffe98a", flip=True)
    p.fish(650, 1400, 1.1, "#f28db6", "#f9c0d8")
    p.blob([(1200, 1820), (1280, 1700), (1330, 1820), (1450, 1800), (1360, 1880), (1380, 1990), (1280, 1920),
            (1180, 1990), (1200, 1880), (1110, 1800)], "#ff7a6b", 0.5)


def dinosaur(p):
    p.sky("#ffd59a", "#ff9f8b")
    p.sun(1650, 400, 170, "#fff3c0", "#ffb347")
    p.shape(d("M", 1100, 1500, "L", 1350, 900, "L", 1550, 900, "L", 1800, 1500, "Z"), p.gradient("#9c6b4a", "#6b4a2e"))
    p.blob([(1380, 900), (1450, 700), (1520, 900)], "#ff6b3d", 0.5, 0.9)
    p.land(1450, "#8fd16a", "#4f9a3a", 50)
    # a long-necked dinosaur, all curves
    p.shape(d("M", 300, 1550, "C", 300, 1350, 500, 1250, 750, 1250, "C", 850, 1250, 900, 1150, 930, 900, "C", 950, 750,
              1000, 650, 1120, 650, "C", 1230, 650, 1260, 760, 1180, 790, "C", 1090, 820, 1050, 900, 1050, 1100, "C", 1050,
              1300, 1150, 1350, 1150, 1500, "C", 1150, 1650, 1000, 1700, 800, 1700, "L", 100, 1700, "C", 200, 1650, 300,
              1620, 300, 1550, "Z"), p.gradient("#7fd0b0", "#3e9c7a"))
    for x in (450, 620, 900, 1060):
        p.shape(d("M", x - 55, 1650, "L", x - 50, 1880, "L", x + 50, 1880, "L", x + 55, 1650, "Z"), "#3e9c7a")
    p.circle(1140, 700, 20, "#2b2b2b")
    for x, y in ((700, 1400), (850, 1350), (980, 1450)):
        p.circle(x, y, 45, "#bff0d8", 0.8)
    p.cloud(400, 350, 1.0, "#fff6ec")


def sailing(p):
    p.sky("#6fc8ff", "#e6f7ff")
    p.sun(400, 400, 150)
    p.cloud(1400, 300, 1.2)
    p.cloud(900, 600, 0.7)
    p.shape("M-40 2100 L" + smooth_d([(-40, 1350), (600, 1300), (1300, 1380), (2090, 1320)])[1:] + " L2090 2100 Z",
            p.gradient("#3d8fe0", "#1b4f8f"))
    p.shape(d("M", 700, 1400, "L", 1450, 1400, "C", 1400, 1550, 1300, 1600, 1150, 1600, "L", 950, 1600, "C", 800, 1600,
              730, 1520, 700, 1400, "Z"), "#e8453c")
    p.shape(d("M", 1060, 1360, "L", 1060, 500, "C", 1250, 700, 1380, 1000, 1420, 1360, "Z"), "#ffffff")
    p.shape(d("M", 1030, 1360, "L", 1030, 650, "C", 900, 850, 800, 1100, 760, 1360, "Z"), "#ffd23f")
    p.shape("M1035 480 L1055 480 L1055 1400 L1035 1400 Z", "#8a5a33")
    for i in range(6):
        y = 1700 + i * 60
        p.shape("M%d %d Q %d %d %d %d" % (100 + i * 300, y, 200 + i * 300, y - 40, 300 + i * 300, y) + " L%d %d Z" % (
            300 + i * 300, y + 10), "#ffffff", 0.5)


def winter(p):
    p.sky("#8fb6ef", "#eef6ff")
    for i in range(40):
        p.circle((i * 397 + 100) % 2048, (i * 223 + 60) % 1500, 10 + (i % 4) * 5, "#ffffff", 0.8)
    p.land(1500, "#ffffff", "#dbe9f7", 60, 0.5)
    # a cosy cabin with a glowing window and smoke
    p.shape("M1200 1500 L1200 1100 L1750 1100 L1750 1500 Z", "#b5773c")
    p.shape("M1150 1120 L1475 850 L1800 1120 Z", "#ffffff")
    p.shape("M1360 1260 L1500 1260 L1500 1380 L1360 1380 Z", p.gradient("#fff3a0", "#ffb347"))
    p.shape("M1600 980 L1660 980 L1660 820 L1600 820 Z", "#8a5a33")
    for i, (x, y, r) in enumerate([(1640, 740, 50), (1690, 640, 65), (1760, 520, 80)]):
        p.circle(x, y, r, "#ffffff", 0.7)
    # pine trees in the snow
    for x, s in ((300, 1.1), (600, 0.8), (900, 1.0)):
        for k, (w, top, bot) in enumerate([(220, 1050, 1550), (170, 880, 1300), (120, 720, 1080)]):
            p.shape(d("M", x - w * s, 1550 - (1550 - bot) * s, "L", x, 1550 - (1550 - top) * s, "L", x + w * s,
                      1550 - (1550 - bot) * s, "Z"), "#2f8a52" if k % 2 == 0 else "#3fa45b")
    p.circle(1024, 1850, 90, "#ffffff")


def pond(p):
    p.sky("#9fe3ff", "#f0fbff")
    p.sun(1650, 330, 140)
    p.land(1150, "#a6e07a", "#5fae45", 40)
    p.ellipse(1024, 1550, 820, 300, p.gradient("#7fd3f7", "#3d8fe0"))
    for x, y in ((500, 1500), (1500, 1650)):
        p.ellipse(x, y, 120, 55, "#5dbb4c")
        p.circle(x + 40, y - 20, 28, "#f7b6d2")
    # a duck swimming
    p.ellipse(1100, 1560, 200, 110, "#ffd23f")
    p.circle(1240, 1420, 90, "#ffd23f")
    p.blob([(1310, 1410), (1420, 1430), (1310, 1460)], "#f7923a", 0.3)
    p.circle(1260, 1400, 15, "#2b2b2b")
    for x in (200, 320, 1800, 1900):
        p.shape(d("M", x - 12, 1300, "L", x - 8, 1000, "L", x + 8, 1000, "L", x + 12, 1300, "Z"), "#3f9a45")
        p.ellipse(x, 980, 25, 80, "#8a5a33")


def train(p):
    p.sky("#c9b8ff", "#ffe0f0")
    p.sun(300, 300, 120, "#fff3c0", "#ffb0c8")
    p.land(1200, "#9fe08a", "#62b04a", 70, 1.0)
    p.land(1500, "#7fcf6a", "#4f9a3a", 40, 2.2)
    p.shape("M-40 1700 L2090 1700 L2090 1760 L-40 1760 Z", "#8a5a33")
    x0 = 300
    for i, c in enumerate(["#e8453c", "#4aa3df", "#ffd23f", "#9b6bd6"]):
        x = x0 + i * 420
        p.shape(d("M", x, 1640, "L", x, 1380, "C", x, 1340, x + 380, 1340, x + 380, 1380, "L", x + 380, 1640, "Z"), c)
        if i:
            p.shape(d("M", x + 60, 1430, "L", x + 320, 1430, "L", x + 320, 1520, "L", x + 60, 1520, "Z"), "#fff6ec", 0.8)
        for wx in (x + 90, x + 290):
            p.circle(wx, 1660, 60, "#3a3a4a")
    p.shape(d("M", 360, 1380, "L", 360, 1200, "L", 460, 1200, "L", 460, 1380, "Z"), "#3a3a4a")
    for i, (x, y, r) in enumerate([(430, 1120, 60), (520, 1010, 80), (650, 900, 100)]):
        p.circle(x, y, r, "#ffffff", 0.75)


def beach(p):
    p.sky("#ff9f6b", "#ffe0a0")
    p.sun(1024, 900, 260, "#fff3c0", "#ff7a4a")
    p.shape("M-40 2100 L-40 1000 L2090 1000 L2090 2100 Z", p.gradient("#ff8a6b", "#5a4a9a"))
    for i in range(6):
        p.ellipse(1024, 1050 + i * 70, 280 - i * 35, 10, "#fff3c0", 0, 0.6)
    p.land(1500, "#ffe1a0", "#e8b070", 60, 0.3)
    # a palm leaning over the sand
    p.shape(d("M", 300, 1600, "C", 320, 1300, 400, 1000, 520, 800, "L", 570, 820, "C", 460, 1020, 390, 1300, 380, 1600,
              "Z"), "#8a5a33")
    for a in (-160, -120, -60, -20, 20):
        r = math.radians(a)
        p.ellipse(545 + 180 * math.cos(r), 810 + 180 * math.sin(r) + 40, 210, 55, "#2f8a52", a)
    p.blob([(1500, 1700), (1560, 1620), (1640, 1700), (1620, 1780), (1520, 1780)], "#f28db6")
    p.blob([(1700, 1750), (1780, 1700), (1820, 1780), (1740, 1820)], "#ffffff")


def rainbow(p):
    p.sky("#7fd3f7", "#e6f7ff")
    for r, c in zip(range(900, 520, -65), ["#e8453c", "#f7923a", "#ffd23f", "#5dbb4c", "#4aa3df", "#9b6bd6"]):
        p.shape(d("M", 1024 - r, 1500, "A", r, r, 0, 0, 1, 1024 + r, 1500, "L", 1024 + r - 65, 1500, "A", r - 65, r - 65, 0, 0,
                  0, 1024 - r + 65, 1500, "Z"), c)
    p.cloud(250, 1450, 1.3)
    p.cloud(1800, 1450, 1.3)
    p.land(1550, "#8fd16a", "#4f9a3a", 50, 1.5)
    for i, c in enumerate(["#f28db6", "#ffd23f", "#ffffff", "#e8453c", "#9b6bd6"]):
        p.flower(300 + i * 360, 1700 + (i % 2) * 80, 0.9, c)


def garden(p):
    p.sky("#bfeaff", "#f7fdff")
    p.sun(350, 330, 130)
    p.land(1300, "#a6e07a", "#4f9a3a", 50, 0.8)
    for i, c in enumerate(["#e8453c", "#f28db6", "#ffd23f", "#9b6bd6", "#f7923a", "#4aa3df"]):
        p.flower(250 + i * 310, 1250 + (i % 3) * 130, 1.3 + 0.2 * (i % 2), c)
    # butterflies
    for x, y, c in ((1200, 600, "#f7923a"), (1650, 800, "#9b6bd6")):
        p.ellipse(x - 70, y - 40, 80, 60, c, -30)
        p.ellipse(x + 70, y - 40, 80, 60, c, 30)
        p.ellipse(x - 55, y + 50, 55, 45, c, 30)
        p.ellipse(x + 55, y + 50, 55, 45, c, -30)
        p.ellipse(x, y, 18, 80, "#3a3a4a")


def night(p):
    p.sky("#1b2350", "#4a4f8a")
    for i in range(30):
        p.star((i * 733 + i * i * 37) % 1900 + 70, (i * 421 + i * i * 53) % 1150 + 50, 18 + (i % 3) * 10)
    p.circle(1600, 400, 200, p.gradient("#fffbe0", "#ffe27a", radial=True))
    p.circle(1530, 360, 30, "#f2d66a", 0.8)
    p.circle(1660, 470, 40, "#f2d66a", 0.8)
    p.land(1500, "#3e5a8a", "#27385e", 60, 0.4)
    # an owl on a branch
    p.shape(d("M", -40, 1350, "C", 400, 1300, 800, 1330, 1300, 1280, "L", 1310, 1330, "C", 800, 1390, 400, 1390, -40,
              1420, "Z"), "#6b4a2e")
    p.blob([(480, 1300), (420, 1050), (500, 880), (640, 860), (760, 880), (840, 1050), (780, 1300)], "#a8703c")
    p.blob([(520, 1270), (500, 1080), (640, 1020), (780, 1080), (760, 1270)], "#f3dcb8")
    for x in (570, 710):
        p.circle(x, 960, 62, "#ffffff")
        p.circle(x, 965, 30, "#2b2b2b")
    p.blob([(615, 1010), (665, 1010), (640, 1060)], "#f7923a", 0.4)


def balloons(p):
    p.sky("#9fdcff", "#fff0f6")
    p.cloud(400, 1300, 1.2)
    p.cloud(1600, 1100, 1.0)
    for x, y, s, c in ((600, 700, 1.2, "#e8453c"), (1300, 500, 1.0, "#ffd23f"), (1650, 1250, 0.8, "#9b6bd6")):
        p.shape(d("M", x, y - 330 * s, "C", x + 300 * s, y - 330 * s, x + 330 * s, y + 50 * s, x + 80 * s, y + 260 * s, "L",
                  x - 80 * s, y + 260 * s, "C", x - 330 * s, y + 50 * s, x - 300 * s, y - 330 * s, x, y - 330 * s, "Z"), c)
        p.shape(d("M", x, y - 330 * s, "C", x + 120 * s, y - 200 * s, x + 120 * s, y + 100 * s, x + 40 * s, y + 260 * s,
                  "L", x - 40 * s, y + 260 * s, "C", x - 120 * s, y + 100 * s, x - 120 * s, y - 200 * s, x, y - 330 * s, "Z"),
                "#ffffff", 0.35)
        for side in (-1, 1):
            p.shape(d("M", x + side * 80 * s, y + 255 * s, "L", x + side * 88 * s, y + 385 * s, "L", x + side * 76 * s,
                      y + 385 * s, "L", x + side * 68 * s, y + 255 * s, "Z"), "#6b4a2e")
        p.shape(d("M", x - 90 * s, y + 380 * s, "L", x + 90 * s, y + 380 * s, "L", x + 70 * s, y + 500 * s, "L", x - 70 * s,
                  y + 500 * s, "Z"), "#a8703c")
    p.land(1750, "#8fd16a", "#4f9a3a", 40)


def space(p):
    p.sky("#120c2e", "#3a2a6b")
    for i in range(45):
        p.circle((i * 331 + 50) % 2048, (i * 197 + 30) % 2048, 4 + (i % 3) * 3, "#ffffff", 0.8)
    p.circle(500, 600, 260, p.gradient("#ffb877", "#e8453c", radial=True))
    p.ellipse(500, 600, 430, 70, "#ffe0a0", -15, 0.8)
    p.circle(1600, 1500, 200, p.gradient("#9fe3ff", "#3d8fe0", radial=True))
    p.circle(1580, 1440, 50, "#5dbb4c", 0.8)
    # a rocket flying up
    p.shape(d("M", 1150, 1300, "C", 1150, 1000, 1250, 800, 1330, 700, "C", 1410, 800, 1510, 1000, 1510, 1300, "Z"),
            "#f3f3f7")
    p.circle(1330, 1000, 70, "#7fd3f7")
    p.blob([(1150, 1150), (1050, 1350), (1170, 1300)], "#e8453c", 0.4)
    p.blob([(1510, 1150), (1610, 1350), (1490, 1300)], "#e8453c", 0.4)
    p.blob([(1230, 1300), (1430, 1300), (1330, 1600)], "#ffd23f", 0.6)


PAGES = [("sea", "Under the Sea", sea), ("dinosaur", "Dinosaur Valley", dinosaur), ("sailing", "Sailing Day", sailing),
         ("winter", "Winter Cabin", winter), ("pond", "Duck Pond", pond), ("train", "Train Ride", train),
         ("beach", "Sunset Beach", beach), ("rainbow", "Rainbow Meadow", rainbow), ("garden", "Butterfly Garden", garden),
         ("night", "Owl at Night", night), ("balloons", "Hot-Air Balloons", balloons), ("space", "Into Space", space)]

if __name__ == "__main__":
    for stem, name, draw in PAGES:
        picture = Paint()
        draw(picture)
        write(F, stem, picture.svg("water-" + stem, name))
