"""Subjects drawn one by one, each with its own silhouette (second edition of the first pages).

Every outline is a closed curve through a few points (Catmull-Rom, written as cubic Beziers), so
nothing here is built from the kit's circles and boxes. Points are pixels of the 2048 page, y down.
"""
import math

from kit import W, WD, INK, blob, blob_d, smooth_d, path, line, ink, circle, ellipse, fmt, d


def tube(centre, w0, w1=None, fill="#fff", width=W, pointed=False):
    """A filled limb along a centre line, w0 wide at its start and w1 at its end, with round ends.
    A limb is wide enough for a fingertip all along; a pointed one (a horn) may taper."""
    w1 = w0 if w1 is None else w1
    if not pointed:
        w0, w1 = max(w0, 100), max(w1, 100)
    n = len(centre)
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        ax, ay = centre[max(i - 1, 0)]
        bx, by = centre[min(i + 1, n - 1)]
        tx, ty = bx - ax, by - ay
        k = math.hypot(tx, ty) or 1
        nx, ny = -ty / k, tx / k
        w = (w0 + (w1 - w0) * i / max(n - 1, 1)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    (sx, sy), (ex, ey) = centre[0], centre[-1]
    (px, py), (qx, qy) = centre[1], centre[-2]
    k0, k1 = math.hypot(sx - px, sy - py) or 1, math.hypot(ex - qx, ey - qy) or 1
    tip_end = (ex + (ex - qx) / k1 * w1 * 0.45, ey + (ey - qy) / k1 * w1 * 0.45)
    tip_start = (sx + (sx - px) / k0 * w0 * 0.45, sy + (sy - py) / k0 * w0 * 0.45)
    return blob(left + [tip_end] + right[::-1] + [tip_start], fill, width)


def curve(points, width=WD):
    """An open drawn line (a smile, a rib) that encloses nothing by itself."""
    return path(smooth_d(points), "none", width)


def eye(x, y, r=34):
    return ink(circle(x, y, r, INK, WD))


def sky_ground(y, fill="#bfe39a", rise=50):
    """A gentle ground from edge to edge, down to the bottom of the page."""
    return path("M-40 2100 L" + smooth_d([(-40, y + rise), (500, y - rise * 0.4), (1100, y + rise * 0.6),
                                          (1650, y - rise * 0.5), (2090, y + rise * 0.3)])[1:] + " L2090 2100 Z", fill)


def puffy_cloud(cx, cy, s=1.0):
    pts = [(-230, 40), (-250, -30), (-170, -90), (-60, -140), (60, -120), (150, -150), (240, -70), (250, 30), (120, 70),
           (-80, 70)]
    return blob([(cx + x * s, cy + y * s) for x, y in pts], "#ffffff")


def round_star(cx, cy, r, fill="#ffe066"):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.58
        a = math.radians(-90 + i * 36)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return path(blob_d(pts, 0.3), fill)


def crescent(cx, cy, r, fill="#fff3a0"):
    return path(d("M", cx + r * 0.2, cy - r, "C", cx - r * 0.9, cy - r * 0.95, cx - r * 1.05, cy + r * 0.95, cx + r * 0.25,
                  cy + r, "C", cx - r * 0.35, cy + r * 0.55, cx - r * 0.4, cy - r * 0.5, cx + r * 0.2, cy - r, "Z"), fill)


def rock(cx, cy, s=1.0, fill="#c9c1b5"):
    return blob([(cx - 170 * s, cy), (cx - 140 * s, cy - 90 * s), (cx - 30 * s, cy - 140 * s), (cx + 110 * s, cy - 110 * s),
                 (cx + 180 * s, cy - 20 * s), (cx + 150 * s, cy + 30 * s), (cx - 120 * s, cy + 30 * s)], fill)


def fern(x, y, s=1.0, fill="#6cc24a", lean=1):
    """Three leaves fanning out of the ground at (x, y)."""
    items = []
    for a, l in ((-60, 1.0), (-95, 1.15), (-125, 0.95)):
        r = math.radians(a if lean > 0 else -180 - a)
        tip = (x + math.cos(r) * 380 * s * l, y + math.sin(r) * 380 * s * l)
        mid = (x + math.cos(r) * 200 * s * l, y + math.sin(r) * 200 * s * l)
        items.append(tube([(x, y), mid, tip], 80 * s, 130 * s, fill))
    return items


# ---- dinosaurs -----------------------------------------------------------------------------

def t_rex():
    skin, belly, spot = "#f7a34b", "#ffe1a8", "#e0762e"
    return [sky_ground(1720, "#e3cf94", 40),
            ellipse(1450, 1760, 75, 100, "#fff4dc"),
            rock(1780, 1790, 1.1),
            # far leg, behind the body
            tube([(1120, 1420), (1150, 1600), (1130, 1760)], 150, 130, "#e58a3a"),
            # tail and body in one piece: the tail tapers from the hips
            blob([(180, 1350), (420, 1250), (700, 1100), (950, 960), (1130, 820), (1300, 800), (1380, 960),
                  (1380, 1200), (1290, 1430), (1080, 1540), (830, 1520), (600, 1420), (380, 1400)], skin),
            blob([(1200, 900), (1310, 930), (1340, 1150), (1270, 1380), (1150, 1440), (1120, 1250)], belly, WD),
            # near leg: a strong thigh and a foot with three toes
            blob([(820, 1250), (1000, 1220), (1080, 1380), (1050, 1560), (900, 1600), (780, 1470)], skin),
            blob([(900, 1560), (1040, 1550), (1060, 1700), (1150, 1730), (1150, 1790), (860, 1790), (880, 1680)], skin),
            # the big head over the neck
            blob([(1150, 700), (1230, 520), (1420, 450), (1640, 480), (1780, 580), (1790, 700), (1700, 790),
                  (1500, 820), (1300, 840), (1180, 800)], skin),
            curve([(1480, 720), (1600, 745), (1770, 690)], W),
            eye(1440, 590, 38), ink(ellipse(1730, 560, 18, 14, INK, WD)),
            path(d("M", 1395, 520, "Q", 1440, 490, 1500, 525), "none", WD),
            # little arms
            tube([(1330, 1060), (1420, 1110), (1460, 1180)], 95, 80, skin),
            tube([(1290, 1120), (1360, 1190), (1380, 1260)], 90, 75, "#e58a3a"),
            # spots along the back
            ellipse(700, 1250, 80, 60, spot, WD, rot=-25), ellipse(930, 1090, 75, 58, spot, WD, rot=-35),
            ellipse(480, 1330, 65, 48, spot, WD, rot=-15)]


def triceratops():
    skin, frill, horn = "#7cc4e8", "#ffd36b", "#fff4dc"
    frill_pts = []
    for i in range(11):
        a = math.radians(200 + i * 16)
        rr = 330 if i % 2 == 0 else 285
        frill_pts.append((1330 + rr * math.cos(a), 1080 + rr * math.sin(a)))
    frill_pts += [(1480, 1300), (1260, 1330)]
    return [sky_ground(1720, "#bfe39a", 40),
            fern(1760, 1780, 0.8, "#5fb548", -1),
            # far legs
            tube([(640, 1400), (650, 1560), (640, 1740)], 160, 150, "#5ea9d0"),
            tube([(1130, 1400), (1140, 1560), (1130, 1740)], 160, 150, "#5ea9d0"),
            blob([(200, 1420), (420, 1300), (650, 1120), (950, 1060), (1200, 1120), (1320, 1300), (1260, 1480),
                  (1000, 1560), (700, 1540), (480, 1470)], skin),
            # near legs
            tube([(780, 1440), (790, 1600), (780, 1760)], 170, 160, skin),
            tube([(1240, 1420), (1250, 1600), (1240, 1760)], 170, 160, skin),
            # the frill, with three spots, behind the head
            blob(frill_pts, frill),
            circle(1190, 930, 62, "#f7923a", WD), circle(1340, 860, 62, "#f7923a", WD), circle(1480, 940, 62, "#f7923a", WD),
            # two long brow horns and one on the nose
            tube([(1470, 1060), (1560, 930), (1680, 800)], 110, 40, horn, pointed=True),
            tube([(1380, 1070), (1440, 940), (1520, 820)], 100, 40, horn, pointed=True),
            blob([(1330, 1160), (1500, 1040), (1730, 1060), (1870, 1150), (1880, 1250), (1760, 1330), (1540, 1340),
                  (1380, 1290)], skin),
            tube([(1780, 1110), (1800, 1030), (1840, 960)], 95, 40, horn, pointed=True),
            eye(1590, 1140, 34), curve([(1640, 1260), (1740, 1285), (1850, 1240)], WD)]


def dino_egg():
    shell, spots, skin = "#fff6da", "#b8e39a", "#9ad872"
    return [sky_ground(1500, "#e3cf94", 40),
            fern(1720, 1560, 0.8, "#5fb548", -1), fern(220, 1580, 0.8, "#5fb548", 1),
            # the nest of twigs
            blob([(420, 1700), (560, 1560), (1024, 1520), (1490, 1560), (1630, 1700), (1480, 1860), (1024, 1900),
                  (560, 1860)], "#c89155"),
            curve([(520, 1700), (760, 1760), (1020, 1740)], WD), curve([(1060, 1790), (1300, 1760), (1530, 1700)], WD),
            # the baby's neck and round head coming out of the egg
            tube([(1024, 1350), (1000, 1150), (1030, 1000)], 300, 280, skin),
            blob([(780, 860), (830, 680), (1000, 600), (1200, 620), (1330, 720), (1360, 860), (1260, 990),
                  (1040, 1030), (860, 990)], skin),
            # the top of the shell, still on its head
            path(d("M", 820, 700, "C", 860, 520, 1000, 440, 1110, 460, "C", 1230, 480, 1320, 580, 1330, 690,
                   "L", 1250, 650, "L", 1170, 720, "L", 1080, 640, "L", 990, 710, "L", 900, 640, "Z"), shell),
            eye(960, 800, 40), eye(1160, 800, 40),
            ellipse(880, 890, 60, 40, "#f6a0b8", WD), ellipse(1250, 890, 60, 40, "#f6a0b8", WD),
            curve([(990, 900), (1060, 945), (1130, 900)], WD),
            # the lower half of the egg with a zigzag crack along its rim
            path(d("M", 660, 1250, "L", 760, 1170, "L", 860, 1260, "L", 960, 1170, "L", 1060, 1260, "L", 1160, 1170,
                   "L", 1270, 1260, "L", 1390, 1180, "C", 1440, 1450, 1320, 1720, 1024, 1730, "C", 730, 1720, 610, 1460,
                   660, 1250, "Z"), shell),
            ellipse(860, 1440, 75, 55, spots, WD, rot=-20), ellipse(1180, 1520, 85, 60, spots, WD, rot=15),
            ellipse(1000, 1620, 60, 45, spots, WD),
            # two little hands holding the rim
            blob([(700, 1210), (770, 1150), (850, 1190), (830, 1270), (740, 1280)], skin, WD),
            blob([(1200, 1190), (1280, 1150), (1350, 1200), (1330, 1270), (1240, 1275)], skin, WD)]


# ---- animals -------------------------------------------------------------------------------

def kitten():
    fur, light, pink = "#ffb877", "#ffe6c8", "#f7a7bd"
    return [path("M-40 -40 L2090 -40 L2090 1560 L-40 1560 Z", "#dff1ff"),
            path("M-40 1560 L2090 1560 L2090 2100 L-40 2100 Z", "#f3d3a4"),
            blob([(300, 1870), (700, 1770), (1300, 1770), (1750, 1870), (1300, 1990), (700, 1990)], "#a8d8f0"),
            # the tail curls round beside the body
            tube([(1060, 1620), (1250, 1600), (1330, 1450), (1280, 1300)], 110, 90, fur),
            # sitting body and belly
            blob([(680, 1000), (1010, 1000), (1130, 1250), (1150, 1560), (1040, 1720), (650, 1720), (540, 1560),
                  (560, 1250)], fur),
            blob([(740, 1180), (950, 1180), (1010, 1420), (940, 1640), (750, 1640), (690, 1420)], light, WD),
            # ears, then the head over their roots, then the inner ears
            blob([(560, 700), (560, 470), (610, 380), (790, 560)], fur),
            blob([(1130, 700), (1130, 470), (1080, 380), (900, 560)], fur),
            blob([(520, 800), (580, 610), (720, 530), (970, 530), (1110, 610), (1170, 800), (1100, 960), (845, 1020),
                  (590, 960)], fur),
            blob([(610, 640), (620, 490), (720, 580)], pink, WD),
            blob([(1080, 640), (1070, 490), (970, 580)], pink, WD),
            # face: eyes, nose, a smiling mouth, whiskers
            ink(ellipse(740, 760, 34, 48, INK, WD)), ink(ellipse(950, 760, 34, 48, INK, WD)),
            ink(path(blob_d([(815, 840), (875, 840), (845, 880)], 0.5), INK, WD)),
            curve([(780, 905), (815, 935), (845, 900), (875, 935), (910, 905)], WD),
            curve([(680, 870), (560, 850)], WD), curve([(680, 905), (565, 920)], WD),
            curve([(1010, 870), (1130, 850)], WD), curve([(1010, 905), (1125, 920)], WD),
            curve([(800, 580), (810, 640)], WD), curve([(890, 580), (880, 640)], WD),
            # paws
            ellipse(740, 1700, 105, 62, light), ellipse(950, 1700, 105, 62, light),
            # a ball of wool with its thread
            circle(1560, 1640, 210, "#f28db6"),
            curve([(1360, 1680), (1550, 1630), (1750, 1620)], WD),
            curve([(1420, 1790), (1580, 1760), (1700, 1790)], WD),
            # a picture of a fish on the wall
            blob([(1400, 500), (1520, 420), (1650, 440), (1720, 500), (1650, 560), (1520, 580)], "#ffd36b"),
            path(blob_d([(1400, 500), (1270, 400), (1270, 600)], 0.4), "#ffd36b"), eye(1640, 490, 22)]


# ---- christmas -----------------------------------------------------------------------------

def antler(base, side):
    """A branching antler from `base`; side -1 leans back, 1 leans forward."""
    bx, by = base
    tines = [tube([(bx + side * 30, by - 150), (bx + side * 150, by - 210), (bx + side * 210, by - 310)], 80, 60, "#a8703c"),
             tube([(bx + side * 50, by - 330), (bx + side * 160, by - 400), (bx + side * 190, by - 500)], 80, 60, "#a8703c")]
    beam = tube([(bx, by), (bx + side * 10, by - 200), (bx + side * 40, by - 380), (bx + side * 20, by - 560)], 95, 70,
                "#a8703c")
    return tines + [beam]


def reindeer():
    fur, light = "#c4905a", "#f3dcb8"
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#cfe3ff"),
            sky_ground(1660, "#ffffff", 40),
            round_star(260, 280, 120), round_star(720, 200, 110), round_star(1900, 1000, 100),
            # far legs
            tube([(490, 1380), (470, 1560), (480, 1760)], 100, 90, "#a87846"),
            tube([(1050, 1380), (1060, 1560), (1050, 1760)], 100, 90, "#a87846"),
            ellipse(480, 1780, 62, 40, "#6b4a2e", WD), ellipse(1050, 1780, 62, 40, "#6b4a2e", WD),
            # body, white tail, belly
            blob([(420, 1180), (620, 1060), (950, 1050), (1240, 1080), (1330, 1230), (1260, 1420), (950, 1460),
                  (600, 1450), (430, 1350)], fur),
            blob([(330, 1150), (400, 1080), (470, 1150), (430, 1230)], "#ffffff", WD),
            blob([(650, 1290), (950, 1300), (1110, 1280), (1050, 1370), (700, 1380)], light, WD),
            # near legs
            tube([(720, 1340), (700, 1580), (710, 1770)], 105, 95, fur),
            tube([(1230, 1320), (1250, 1580), (1240, 1770)], 105, 95, fur),
            ellipse(712, 1795, 64, 42, "#6b4a2e", WD), ellipse(1242, 1795, 64, 42, "#6b4a2e", WD),
            # neck and a scarf
            tube([(1210, 1240), (1290, 1000), (1380, 820)], 260, 200, fur),
            blob([(1180, 1000), (1300, 930), (1450, 960), (1440, 1040), (1300, 1030), (1200, 1080)], "#e8453c", WD),
            # antlers, clear of the stars
            antler((1330, 700), -1), antler((1510, 690), 1),
            # head, ear, red nose
            blob([(1290, 760), (1380, 650), (1560, 640), (1720, 720), (1790, 820), (1720, 890), (1520, 880),
                  (1360, 860)], fur),
            tube([(1330, 730), (1220, 690), (1140, 700)], 90, 60, fur),
            circle(1790, 800, 68, "#e8453c"),
            eye(1520, 740, 32), curve([(1600, 850), (1660, 865), (1720, 850)], WD)]


# ---- halloween -----------------------------------------------------------------------------

def pumpkin_shape(cx, cy, rx, ry, fill):
    """A pumpkin with a flat bottom and a dent at the top, as one curve."""
    return path(d("M", cx, cy - ry * 0.85,
                  "C", cx + rx * 0.35, cy - ry * 1.15, cx + rx * 1.05, cy - ry * 0.95, cx + rx, cy,
                  "C", cx + rx * 0.98, cy + ry * 0.75, cx + rx * 0.5, cy + ry, cx, cy + ry * 0.92,
                  "C", cx - rx * 0.5, cy + ry, cx - rx * 0.98, cy + ry * 0.75, cx - rx, cy,
                  "C", cx - rx * 1.05, cy - ry * 0.95, cx - rx * 0.35, cy - ry * 1.15, cx, cy - ry * 0.85, "Z"), fill)


def ribs(cx, cy, rx, ry, k=0.5):
    return [curve([(cx - rx * k * 0.3, cy - ry * 0.82), (cx - rx * k, cy), (cx - rx * k * 0.5, cy + ry * 0.9)], WD),
            curve([(cx + rx * k * 0.3, cy - ry * 0.82), (cx + rx * k, cy), (cx + rx * k * 0.5, cy + ry * 0.9)], WD)]


def stem(x, y, h, lean=1):
    return tube([(x, y + 30), (x + lean * 20, y - h * 0.5), (x + lean * 70, y - h)], 90, 70, "#6b9a3a")


def pumpkins():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#4a4f8a"),
            sky_ground(1380, "#7fb85a", 40),
            crescent(1700, 330, 230), round_star(300, 300, 115), round_star(820, 220, 100), round_star(1250, 420, 105),
            # a curly vine joining the pumpkins
            curve([(200, 1560), (420, 1500), (600, 1580), (900, 1520), (1250, 1560), (1600, 1500), (1900, 1560)], WD),
            blob([(380, 1470), (470, 1400), (560, 1440), (500, 1520)], "#5fb548", WD),
            blob([(1640, 1440), (1740, 1380), (1820, 1430), (1740, 1500)], "#5fb548", WD),
            # the tall pumpkin at the back right
            stem(1530, 1130, 150, 1), pumpkin_shape(1530, 1420, 250, 300, "#ffb04a"), ribs(1530, 1420, 250, 300, 0.55),
            # the small pumpkin
            stem(1230, 1640, 130, 1), pumpkin_shape(1230, 1800, 200, 150, "#ffcf5a"),
            # the big jack-o'-lantern in front, smiling
            stem(640, 1180, 160, 1), pumpkin_shape(640, 1560, 430, 360, "#f7923a"),
            ribs(640, 1560, 430, 360, 0.8),
            path(blob_d([(460, 1520), (560, 1380), (620, 1520)], 0.3), "#ffe066", WD),
            path(blob_d([(660, 1520), (720, 1380), (820, 1520)], 0.3), "#ffe066", WD),
            path(d("M", 420, 1610, "C", 520, 1660, 760, 1660, 860, 1610, "C", 820, 1780, 460, 1780, 420, 1610, "Z"),
                 "#ffe066", WD)]


# ---- robots --------------------------------------------------------------------------------

def robot_kicker():
    metal, dark, face = "#8fd3c8", "#5a9f96", "#e8fbff"
    pent = [(1500 + 80 * math.cos(math.radians(-90 + i * 72)), 1540 + 80 * math.sin(math.radians(-90 + i * 72)))
            for i in range(5)]
    return [sky_ground(1660, "#9fd67a", 30), puffy_cloud(420, 320, 1.1),
            # goal posts far right
            path(d("M", 1740, 1680, "L", 1740, 980, "L", 2090, 980, "L", 2090, 1080, "L", 1840, 1080, "L", 1840, 1680,
                   "Z"), "#ffffff"),
            # tracks with three wheels
            blob([(640, 1640), (700, 1560), (1200, 1560), (1270, 1640), (1200, 1740), (700, 1740)], "#6a6a7a"),
            eye(760, 1650, 40), eye(955, 1650, 40), eye(1150, 1650, 40),
            # arms behind the body
            tube([(660, 1180), (520, 1250), (470, 1400)], 90, 80, dark),
            circle(470, 1430, 75, metal),
            tube([(1240, 1180), (1390, 1120), (1470, 980)], 90, 80, dark),
            circle(1480, 950, 75, metal),
            # a round belly body with a panel
            blob([(700, 1080), (950, 1020), (1200, 1080), (1270, 1330), (1200, 1560), (950, 1600), (700, 1560),
                  (630, 1330)], metal),
            blob([(780, 1220), (1120, 1220), (1130, 1420), (770, 1420)], "#ffe066", WD),
            circle(870, 1320, 55, "#e8453c", WD), circle(1030, 1320, 55, "#4aa3df", WD),
            # dome head with a visor, antenna
            ink(path(d("M", 940, 660, "L", 960, 520), "none", W)),
            circle(960, 490, 60, "#e8453c"),
            blob([(700, 1000), (720, 800), (830, 680), (950, 650), (1070, 680), (1180, 800), (1200, 1000),
                  (950, 1040)], metal),
            blob([(770, 830), (950, 780), (1130, 830), (1120, 960), (950, 990), (780, 960)], face, WD),
            eye(870, 880, 36), eye(1030, 880, 36), curve([(900, 935), (950, 960), (1000, 935)], WD),
            # the ball: a black patch in the middle, seams out to the rim
            circle(1500, 1540, 190, "#ffffff"),
            ink(path(blob_d(pent, 0.2), INK, WD))] + [
        curve([pent[i], (1500 + 190 * math.cos(math.radians(-90 + i * 72)),
                         1540 + 190 * math.sin(math.radians(-90 + i * 72)))], WD) for i in range(5)]


def robot_gardener():
    body, dark, can = "#c7b6f0", "#9d89d6", "#4aa3df"
    return [sky_ground(1400, "#9fd67a", 30),
            # soil bed
            blob([(80, 1700), (200, 1600), (800, 1580), (900, 1700), (800, 1820), (200, 1830)], "#b07a4a"),
            # a tulip, a daisy and a sunflower, each its own
            tube([(260, 1620), (250, 1400), (270, 1200)], 60, 60, "#5fb548", WD),
            blob([(180, 1200), (190, 1060), (230, 1120), (270, 1040), (310, 1120), (350, 1060), (360, 1200),
                  (270, 1260)], "#e8453c"),
            tube([(500, 1620), (500, 1350), (520, 1100)], 60, 60, "#5fb548", WD),
            [ellipse(520 + 125 * math.cos(math.radians(a)), 1000 + 125 * math.sin(math.radians(a)), 90, 64, "#ffffff", WD,
                     rot=a) for a in range(0, 360, 60)],
            circle(520, 1000, 75, "#ffd23f", WD),
            tube([(760, 1620), (760, 1300), (740, 900)], 70, 60, "#5fb548", WD),
            blob([(740 + 210 * math.cos(math.radians(a)) * (1 if i % 2 == 0 else 0.8),
                   760 + 210 * math.sin(math.radians(a)) * (1 if i % 2 == 0 else 0.8)) for i, a in
                  enumerate(range(0, 360, 30))], "#ffd23f"),
            circle(740, 760, 110, "#a8703c", WD),
            ellipse(840, 1350, 90, 45, "#7fd05e", WD, rot=-30),
            # water drops
            path(blob_d([(930, 880), (980, 990), (930, 1030), (880, 990)], 0.8), "#bfe6ff", WD),
            path(blob_d([(1000, 1040), (1050, 1150), (1000, 1190), (950, 1150)], 0.8), "#bfe6ff", WD),
            # the robot: bent legs, a pear-shaped body, an arm holding the can
            tube([(1380, 1450), (1320, 1600), (1380, 1760)], 110, 100, dark),
            tube([(1560, 1450), (1620, 1600), (1580, 1760)], 110, 100, dark),
            blob([(1300, 1790), (1330, 1730), (1440, 1730), (1450, 1800)], "#6a6a7a", WD),
            blob([(1520, 1800), (1530, 1730), (1640, 1730), (1670, 1790)], "#6a6a7a", WD),
            blob([(1330, 1000), (1610, 1000), (1700, 1250), (1640, 1480), (1300, 1480), (1240, 1250)], body),
            blob([(1380, 1180), (1560, 1180), (1580, 1360), (1360, 1360)], "#ffffff", WD),
            curve([(1400, 1260), (1450, 1230), (1500, 1290), (1550, 1250)], WD),
            # watering can with spout and handle
            tube([(1090, 1020), (1000, 900), (950, 860)], 70, 80, can),
            blob([(1080, 1160), (1100, 960), (1320, 960), (1330, 1160), (1200, 1200)], can),
            path(d("M", 1150, 960, "C", 1150, 870, 1270, 870, 1270, 960), "none", W),
            tube([(1330, 1100), (1270, 1060), (1230, 1060)], 100, 90, dark),
            tube([(1660, 1100), (1760, 1200), (1760, 1340)], 100, 90, dark),
            circle(1760, 1370, 70, body, WD),
            # head: wide with two big round eyes and antenna ears
            ellipse(1290, 700, 45, 80, "#ffd23f", WD), ellipse(1650, 700, 45, 80, "#ffd23f", WD),
            tube([(1470, 1010), (1470, 760)], 110, 110, dark),
            blob([(1310, 570), (1470, 510), (1630, 570), (1650, 750), (1470, 830), (1290, 750)], body),
            eye(1410, 660, 42), eye(1540, 660, 42), curve([(1420, 750), (1475, 780), (1530, 750)], WD)]


# ---- dolls ---------------------------------------------------------------------------------

def tea_party():
    skin, hair, dress = "#ffdcc0", "#8a5a33", "#f28db6"
    fur = "#c99a64"
    return [path("M-40 -40 L2090 -40 L2090 1300 L-40 1300 Z", "#fff2d6"),
            path("M-40 1300 L2090 1300 L2090 2100 L-40 2100 Z", "#e3b98a"),
            # wall bunting
            path(d("M", 150, 230, "Q", 1024, 420, 1900, 230), "none", WD),
            [path(blob_d([(x, 230 + 180 * math.sin(math.pi * (x - 150) / 1750) - 10), (x + 130, 250 + 180 * math.sin(
                math.pi * (x - 80) / 1750) - 10), (x + 65, 420 + 180 * math.sin(math.pi * (x - 80) / 1750) - 60)], 0.2), c,
                WD) for x, c in ((300, "#ffd23f"), (700, "#4aa3df"), (1100, "#5dbb4c"), (1500, "#e8453c"))],
            # the doll: pigtails, head, dress, arms on the table
            circle(520, 720, 90, hair), circle(880, 720, 90, hair),
            blob([(470, 1350), (520, 1030), (700, 960), (880, 1030), (930, 1350)], dress),
            blob([(540, 720), (560, 560), (700, 500), (840, 560), (860, 720), (800, 860), (700, 900), (600, 860)], skin),
            path(d("M", 530, 700, "C", 520, 450, 880, 450, 870, 700, "C", 790, 610, 630, 610, 530, 700, "Z"), hair),
            eye(650, 740, 28), eye(750, 740, 28), curve([(650, 810), (700, 840), (750, 810)], WD),
            # the teddy: ears, head, muzzle
            circle(1250, 620, 90, fur), circle(1550, 620, 90, fur),
            blob([(1200, 1350), (1240, 1020), (1400, 960), (1560, 1020), (1600, 1350)], fur),
            blob([(1230, 760), (1260, 620), (1400, 570), (1540, 620), (1570, 760), (1520, 880), (1400, 920),
                  (1280, 880)], fur),
            ellipse(1400, 825, 115, 85, "#f3dcb8", WD), ink(ellipse(1400, 790, 30, 22, INK, WD)),
            eye(1340, 720, 26), eye(1460, 720, 26), curve([(1370, 850), (1400, 870), (1430, 850)], WD),
            # the table with a scalloped cloth
            path(d("M", 300, 1250, "L", 1750, 1250, "L", 1800, 1560, "C", 1720, 1640, 1640, 1560, 1560, 1620, "C", 1460,
                   1680, 1400, 1580, 1300, 1640, "C", 1200, 1690, 1120, 1580, 1024, 1640, "C", 920, 1690, 850, 1580, 750,
                   1640, "C", 650, 1690, 580, 1580, 480, 1620, "C", 400, 1650, 330, 1600, 250, 1560, "Z"), "#ffffff"),
            tube([(420, 1600), (420, 1900)], 90, 90, "#a8703c"), tube([(1630, 1600), (1630, 1900)], 90, 90, "#a8703c"),
            # a teapot: body, lid, knob, spout and handle
            blob([(860, 1250), (850, 1100), (930, 1000), (1060, 980), (1180, 1020), (1230, 1130), (1200, 1250)],
                 "#4aa3df"),
            blob([(920, 1000), (970, 910), (1120, 910), (1170, 1000), (1050, 1020)], "#ffd23f", WD),
            circle(1045, 870, 50, "#ffd23f", WD),
            tube([(1200, 1170), (1260, 1130), (1280, 1060)], 70, 50, "#4aa3df"),
            path(d("M", 880, 1060, "C", 770, 1060, 770, 1200, 875, 1200), "none", W),
            # two cups on saucers and a cake with a cherry
            ellipse(620, 1280, 215, 62, "#ffffff", WD),
            blob([(520, 1250), (520, 1130), (720, 1130), (720, 1250), (620, 1270)], "#f7923a", WD),
            ellipse(1500, 1280, 215, 62, "#ffffff", WD),
            blob([(1400, 1250), (1400, 1130), (1600, 1130), (1600, 1250), (1500, 1270)], "#5dbb4c", WD),
            blob([(1330, 1460), (1330, 1340), (1700, 1340), (1700, 1460), (1515, 1490)], "#f6e0b0"),
            path(d("M", 1330, 1380, "C", 1330, 1280, 1700, 1280, 1700, 1380, "C", 1640, 1420, 1580, 1360, 1515, 1410,
                   "C", 1450, 1360, 1390, 1420, 1330, 1380, "Z"), "#f7b6d2", WD),
            circle(1515, 1260, 50, "#e8453c", WD)]


# ---- transport -----------------------------------------------------------------------------

def airplane():
    body, wing, trim = "#ffffff", "#4aa3df", "#e8453c"
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#dff1ff"),
            sky_ground(1560, "#9fd67a", 60),
            path("M-40 2100 L" + smooth_d([(-40, 1820), (600, 1720), (1300, 1840), (2090, 1760)])[1:] + " L2090 2100 Z",
                 "#7fc45a"),
            puffy_cloud(330, 330, 1.1), puffy_cloud(1650, 1360, 0.9),
            # far wing and tail plane behind the body
            blob([(1000, 930), (1130, 700), (1260, 690), (1220, 940)], "#3d8fcf"),
            blob([(360, 880), (300, 790), (420, 780), (520, 880)], "#3d8fcf", WD),
            # tail fin
            blob([(330, 860), (300, 560), (400, 540), (600, 860)], trim),
            # body: a round nose and a tapering tail
            blob([(330, 870), (600, 830), (1000, 800), (1400, 790), (1620, 840), (1720, 940), (1640, 1060),
                  (1300, 1100), (900, 1090), (560, 1020), (360, 960)], body),
            curve([(380, 930), (800, 980), (1300, 990), (1690, 960)], WD),
            # cockpit with a pilot
            blob([(1250, 800), (1330, 690), (1460, 680), (1540, 780)], "#bfe6ff", WD),
            circle(1410, 700, 60, "#ffdcc0", WD),
            # windows
            circle(800, 880, 52, "#bfe6ff", WD), circle(960, 870, 52, "#bfe6ff", WD), circle(1120, 865, 52, "#bfe6ff", WD),
            # near wing
            blob([(880, 990), (1200, 990), (1060, 1330), (920, 1340)], wing),
            # nose cone and propeller
            blob([(1690, 880), (1780, 900), (1800, 960), (1720, 1010)], "#ffd23f", WD),
            ellipse(1820, 800, 40, 140, "#8c8c8c", WD, rot=10), ellipse(1820, 1100, 40, 140, "#8c8c8c", WD, rot=-10),
            ink(circle(1800, 950, 30, INK, WD)),
            # wheels on their legs
            ink(path(d("M", 1250, 1080, "L", 1270, 1190), "none", W)), circle(1275, 1230, 70, "#6a6a7a"),
            ink(path(d("M", 700, 1060, "L", 690, 1160), "none", W)), circle(690, 1200, 60, "#6a6a7a")]


# ---- color by number -----------------------------------------------------------------------

def number_fish(n):
    """A big striped fish in a sea with weed, stones, bubbles and a starfish; `n` numbers a group."""
    return [n(5, path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#fff")),
            n(3, path("M-40 2100 L" + smooth_d([(-40, 1700), (700, 1640), (1400, 1720), (2090, 1660)])[1:] +
                      " L2090 2100 Z", "#fff")),
            n(4, tube([(260, 1720), (200, 1450), (300, 1200), (230, 950)], 150, 130, "#fff")),
            n(4, tube([(1780, 1700), (1850, 1450), (1760, 1250)], 150, 130, "#fff")),
            n(6, [rock(620, 1760, 1.2, "#fff"), rock(1450, 1800, 1.0, "#fff")]),
            n(7, round_star(1100, 1820, 150, "#fff")),
            n(1, blob([(360, 900), (220, 700), (250, 650), (470, 820)], "#fff")),
            n(2, blob([(360, 950), (200, 1150), (240, 1200), (470, 1040)], "#fff")),
            n(1, path(d("M", 880, 640, "C", 980, 430, 1200, 420, 1320, 600, "Z"), "#fff")),
            n(2, path(d("M", 400, 940, "C", 600, 620, 1150, 520, 1500, 700, "C", 1650, 780, 1720, 880, 1720, 950,
                        "C", 1720, 1040, 1620, 1140, 1460, 1210, "C", 1100, 1340, 600, 1260, 400, 940, "Z"), "#fff")),
            n(3, blob([(800, 800), (880, 760), (930, 1000), (880, 1180), (800, 1150), (770, 980)], "#fff")),
            n(3, blob([(1150, 760), (1240, 740), (1280, 980), (1240, 1180), (1150, 1170), (1120, 960)], "#fff")),
            n(6, blob([(540, 960), (620, 860), (700, 960), (620, 1060)], "#fff")),
            eye(1530, 850, 45), curve([(1640, 1010), (1690, 1030), (1715, 990)], WD),
            n(7, [circle(1600, 380, 95, "#fff"), circle(1780, 230, 80, "#fff"), circle(500, 300, 85, "#fff")])]


# ---- second edition, new pages --------------------------------------------------------------

def penguin():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#d6ecff"),
            sky_ground(1600, "#ffffff", 40),
            # an igloo behind
            path(d("M", 1480, 1640, "C", 1480, 1200, 2080, 1200, 2080, 1640, "Z"), "#eef7ff"),
            path(d("M", 1710, 1640, "C", 1710, 1460, 1850, 1460, 1850, 1640, "Z"), "#9fc6e8", WD),
            curve([(1510, 1480), (1780, 1440), (2050, 1480)], WD),
            # the penguin: black back, white front, orange feet and beak, a scarf and a bobble hat
            blob([(560, 1180), (700, 980), (900, 940), (1080, 1000), (1180, 1250), (1180, 1560), (1050, 1760),
                  (760, 1780), (600, 1620), (540, 1400)], "#4a5a78"),
            blob([(700, 1250), (860, 1180), (1020, 1250), (1060, 1500), (980, 1700), (760, 1700), (680, 1500)], "#ffffff"),
            tube([(590, 1300), (480, 1450), (470, 1580)], 110, 100, "#4a5a78"),
            tube([(1150, 1300), (1260, 1400), (1290, 1490)], 110, 100, "#4a5a78"),
            blob([(700, 1780), (760, 1720), (860, 1740), (880, 1810), (720, 1820)], "#f7923a", WD),
            blob([(900, 1810), (920, 1740), (1020, 1720), (1080, 1780), (1060, 1820)], "#f7923a", WD),
            blob([(620, 1130), (870, 1080), (1140, 1130), (1150, 1220), (870, 1180), (610, 1220)], "#e8453c"),
            tube([(1060, 1200), (1110, 1320), (1130, 1400)], 110, 100, "#e8453c", WD),
            eye(790, 1010, 32), eye(960, 1010, 32),
            path(blob_d([(790, 1045), (970, 1045), (880, 1150)], 0.4), "#f7923a", WD),
            path(d("M", 680, 940, "C", 700, 760, 1060, 760, 1080, 940, "Z"), "#4aa3df"),
            blob([(660, 950), (880, 900), (1100, 950), (1090, 1010), (670, 1010)], "#ffffff", WD),
            circle(880, 760, 70, "#ffd23f")]


def sleigh():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#cfe3ff"),
            sky_ground(1770, "#ffffff", 40), round_star(250, 250, 110), crescent(1750, 300, 220),
            # runners
            tube([(560, 1480), (560, 1620)], 100, 100, "#a8703c"), tube([(1200, 1480), (1200, 1620)], 100, 100, "#a8703c"),
            path(d("M", 300, 1700, "L", 1500, 1700, "C", 1660, 1700, 1740, 1600, 1690, 1480, "L", 1600, 1510, "C", 1630,
                   1570, 1580, 1600, 1500, 1600, "L", 300, 1600, "Z"), "#a8703c"),
            # the sleigh with a curl at the front
            tube([(1330, 1200), (1460, 1020), (1440, 860), (1320, 840)], 120, 110, "#e8453c"),
            path(d("M", 380, 1100, "L", 1380, 1100, "C", 1380, 1380, 1260, 1500, 1100, 1500, "L", 560, 1500, "C", 420, 1500,
                   380, 1380, 380, 1100, "Z"), "#e8453c"),
            blob([(520, 1200), (1200, 1200), (1180, 1380), (540, 1380)], "#ffd23f", WD),
            round_star(860, 1290, 80, "#ffffff"),
            # presents piled up
            path("M520 1100 L520 820 L840 820 L840 1100 Z", "#5dbb4c"),
            path("M640 820 L720 820 L720 1100 L640 1100 Z", "#ffd23f", WD),
            path("M880 1100 L880 880 L1180 880 L1180 1100 Z", "#4aa3df"),
            path("M985 880 L1075 880 L1075 1100 L985 1100 Z", "#f28db6", WD),
            path("M640 820 L640 620 L900 620 L900 820 Z", "#f7923a"),
            blob([(700, 620), (650, 520), (760, 540), (770, 620)], "#ffd23f", WD),
            blob([(770, 620), (800, 530), (890, 540), (850, 620)], "#ffd23f", WD)]


def broom():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#4a4f8a"),
            circle(1450, 700, 420, "#fff3a0"),
            sky_ground(1750, "#7fb85a", 40),
            # the broom: a stick and a fan of straw tied with a band
            tube([(300, 1200), (900, 1050), (1600, 880)], 100, 100, "#a8703c"),
            path(d("M", 1560, 860, "C", 1700, 760, 1900, 700, 2000, 740, "C", 1960, 860, 1880, 980, 1640, 1000, "Z"),
                 "#ffd36b"),
            blob([(1520, 860), (1580, 820), (1660, 960), (1600, 1000)], "#e8453c", WD),
            # a black cat riding it
            blob([(800, 1040), (820, 880), (980, 820), (1120, 860), (1150, 1000), (1040, 1080), (880, 1090)], "#4a4a5a"),
            blob([(1040, 650), (1060, 480), (1160, 590)], "#4a4a5a", WD),
            blob([(1220, 590), (1320, 480), (1340, 650)], "#4a4a5a", WD),
            blob([(1010, 760), (1050, 620), (1190, 580), (1320, 620), (1370, 760), (1300, 890), (1190, 930), (1070, 890)],
                 "#4a4a5a"),
            eye(1125, 735, 30), eye(1255, 735, 30),
            ink(path(blob_d([(1160, 820), (1220, 820), (1190, 850)], 0.5), INK, WD)),
            tube([(820, 960), (700, 880), (650, 760)], 100, 100, "#4a4a5a"),
            # a witch hat flying off behind
            path(d("M", 380, 800, "C", 450, 600, 520, 500, 640, 420, "C", 600, 560, 620, 680, 680, 800, "Z"), "#9b6bd6"),
            ellipse(530, 810, 230, 78, "#9b6bd6"),
            path("M440 700 L640 700 L665 785 L420 785 Z", "#5dbb4c", WD)]


def candy_bag():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#ffe9c2"),
            path("M-40 1650 L2090 1650 L2090 2100 L-40 2100 Z", "#c89155"),
            # a pumpkin bucket full of sweets
            tube([(620, 900), (1024, 520), (1430, 900)], 100, 100, "#6a6a7a"),
            pumpkin_shape(1024, 1280, 480, 420, "#f7923a"),
            ribs(1024, 1280, 480, 420, 0.75),
            path(blob_d([(820, 1200), (920, 1060), (990, 1200)], 0.3), "#ffe066", WD),
            path(blob_d([(1060, 1200), (1130, 1060), (1230, 1200)], 0.3), "#ffe066", WD),
            path(d("M", 780, 1330, "C", 900, 1400, 1150, 1400, 1270, 1330, "C", 1230, 1520, 820, 1520, 780, 1330, "Z"),
                 "#ffe066", WD),
            # sweets spilled around
            blob([(300, 1760), (380, 1700), (470, 1760), (380, 1820)], "#f28db6"),
            path(blob_d([(300, 1760), (200, 1690), (200, 1830)], 0.3), "#f28db6", WD),
            path(blob_d([(470, 1760), (570, 1690), (570, 1830)], 0.3), "#f28db6", WD),
            blob([(1560, 1800), (1640, 1740), (1730, 1800), (1640, 1860)], "#5dbb4c"),
            path(blob_d([(1560, 1800), (1460, 1730), (1460, 1870)], 0.3), "#5dbb4c", WD),
            path(blob_d([(1730, 1800), (1830, 1730), (1830, 1870)], 0.3), "#5dbb4c", WD),
            tube([(1700, 1650), (1700, 1300)], 100, 100, "#ffffff"), circle(1700, 1220, 140, "#e8453c"),
            curve([(1620, 1180), (1700, 1140), (1760, 1220), (1700, 1290)], WD),
            circle(260, 1450, 100, "#4aa3df")]


def tractor():
    return [sky_ground(1500, "#9fd67a", 40), path("M-40 2100 L-40 1780 L2090 1780 L2090 2100 Z", "#c89155"),
            curve([(100, 1900), (700, 1880), (1300, 1900), (1950, 1880)], WD),
            # the tractor: cab, bonnet, a chimney with a puff, one big and one small wheel
            tube([(1380, 1000), (1380, 800)], 100, 100, "#6a6a7a"),
            blob([(1330, 760), (1400, 660), (1520, 680), (1500, 780)], "#ffffff", WD),
            path("M520 1500 L520 900 L960 900 L1000 1150 L1600 1150 L1650 1500 Z", "#e8453c"),
            path("M600 980 L880 980 L910 1160 L600 1160 Z", "#bfe6ff", WD),
            path("M1080 1215 L1540 1215 L1560 1310 L1080 1310 Z", "#ffd23f", WD),
            circle(1660, 1360, 60, "#ffd23f", WD),
            circle(760, 1560, 260, "#4a4a5a"), circle(760, 1560, 120, "#ffd23f"),
            circle(1450, 1640, 150, "#4a4a5a"), ink(circle(1450, 1640, 45, INK, WD)),
            # a farmer's dog riding along
            blob([(640, 900), (650, 780), (760, 730), (860, 790), (860, 900)], "#d9a066"),
            ellipse(640, 830, 45, 90, "#a8703c", WD, rot=15), eye(730, 820, 22), eye(810, 820, 22)]


def helicopter():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#dff1ff"),
            sky_ground(1750, "#9fd67a", 50), puffy_cloud(300, 1300, 1.0), puffy_cloud(1700, 250, 0.9),
            puffy_cloud(1650, 1250, 0.8), circle(350, 250, 130, "#ffe066"),
            # rotor on its mast
            tube([(1000, 720), (1000, 480)], 100, 100, "#6a6a7a"),
            blob([(300, 440), (1000, 390), (1700, 440), (1000, 500)], "#8c8c8c"),
            # tail boom with its little rotor
            tube([(700, 960), (400, 880), (200, 820)], 140, 100, "#ffd23f"),
            circle(180, 780, 135, "#8c8c8c"), ink(circle(180, 780, 30, INK, WD)),
            # round cabin with a big window
            blob([(620, 1000), (740, 760), (1000, 680), (1280, 740), (1420, 940), (1380, 1160), (1100, 1260),
                  (780, 1240)], "#ffd23f"),
            blob([(1040, 800), (1260, 800), (1360, 960), (1300, 1060), (1060, 1060)], "#bfe6ff", WD),
            circle(860, 990, 80, "#bfe6ff", WD),
            # skids
            tube([(800, 1240), (780, 1380)], 100, 100, "#6a6a7a"), tube([(1200, 1240), (1220, 1380)], 100, 100, "#6a6a7a"),
            tube([(600, 1420), (1000, 1420), (1420, 1420)], 100, 100, "#6a6a7a")]


def robot_drummer():
    body = "#f7b26a"
    return [path("M-40 -40 L2090 -40 L2090 1500 L-40 1500 Z", "#e8f4ff"),
            path("M-40 1500 L2090 1500 L2090 2100 L-40 2100 Z", "#c89155"),
            # music notes
            ink(circle(1650, 450, 55, INK, WD)), ink(path(d("M", 1690, 450, "L", 1690, 250, "L", 1780, 290), "none", W)),
            ink(circle(350, 520, 55, INK, WD)), ink(path(d("M", 390, 520, "L", 390, 320), "none", W)),
            # the robot: a square head with a screen face, spring arms, a drum in front
            tube([(800, 1000), (620, 900), (560, 760)], 100, 100, "#8c8c8c"),
            tube([(1250, 1000), (1430, 900), (1490, 760)], 100, 100, "#8c8c8c"),
            tube([(560, 760), (500, 600)], 100, 100, "#a8703c"), circle(490, 560, 60, "#ffffff", WD),
            tube([(1490, 760), (1550, 600)], 100, 100, "#a8703c"), circle(1560, 560, 60, "#ffffff", WD),
            blob([(780, 960), (1024, 920), (1270, 960), (1300, 1300), (1024, 1340), (750, 1300)], body),
            tube([(1024, 920), (1024, 800)], 120, 120, "#8c8c8c"),
            blob([(800, 520), (1024, 480), (1250, 520), (1270, 780), (1024, 820), (780, 780)], body),
            blob([(860, 580), (1190, 580), (1200, 740), (850, 740)], "#2f3a6b", WD),
            circle(950, 650, 40, "#7df0c8", WD), circle(1100, 650, 40, "#7df0c8", WD),
            circle(1024, 430, 60, "#e8453c"), ink(path(d("M", 1024, 490, "L", 1024, 470), "none", W)),
            # the drum
            path(d("M", 640, 1280, "L", 1410, 1280, "L", 1380, 1700, "C", 1200, 1760, 850, 1760, 670, 1700, "Z"), "#e8453c"),
            ellipse(1024, 1280, 390, 90, "#ffffff"),
            curve([(700, 1400), (860, 1650), (1024, 1420), (1190, 1650), (1360, 1400)], WD)]


def robot_baker():
    body = "#9fd6f0"
    return [path("M-40 -40 L2090 -40 L2090 1420 L-40 1420 Z", "#fff2d6"),
            path("M-40 1420 L2090 1420 L2090 2100 L-40 2100 Z", "#e3b98a"),
            # a counter with a big cake
            path("M1050 1400 L1850 1400 L1850 1500 L1050 1500 Z", "#a8703c"),
            path("M1150 1400 L1150 1180 C1150 1120 1650 1120 1650 1180 L1650 1400 Z", "#f7b6d2"),
            path("M1200 1180 L1200 980 C1200 930 1600 930 1600 980 L1600 1180 Z", "#fff4dc"),
            path(d("M", 1200, 1040, "C", 1260, 1110, 1320, 1040, 1400, 1100, "C", 1480, 1040, 1540, 1110, 1600, 1040, "C", 1600,
                   930, 1200, 930, 1200, 1040, "Z"), "#f28db6", WD),
            tube([(1400, 930), (1400, 780)], 100, 100, "#ffffff"), blob([(1400, 640), (1460, 740), (1400, 790), (1340, 740)],
                                                                     "#ffd23f", WD),
            # the robot with a chef's hat and a whisk
            tube([(560, 1400), (560, 1700)], 110, 110, "#6a6a7a"), tube([(820, 1400), (820, 1700)], 110, 110, "#6a6a7a"),
            blob([(460, 1000), (690, 940), (920, 1000), (940, 1380), (690, 1430), (440, 1380)], body),
            blob([(520, 1080), (860, 1080), (870, 1280), (510, 1280)], "#ffffff", WD),
            tube([(930, 1080), (1060, 1120), (1130, 1200)], 100, 100, "#6a6a7a"),
            blob([(1120, 1160), (1200, 1120), (1240, 1260), (1160, 1290)], "#d9d9d9", WD),
            tube([(450, 1080), (340, 1200), (330, 1320)], 100, 100, "#6a6a7a"),
            blob([(480, 660), (690, 620), (900, 660), (910, 900), (690, 940), (470, 900)], body),
            eye(610, 770, 40), eye(770, 770, 40), curve([(620, 860), (690, 895), (760, 860)], WD),
            blob([(500, 660), (520, 520), (600, 420), (690, 460), (780, 420), (870, 520), (880, 660)], "#ffffff")]


def elephant():
    skin = "#b9c3d6"
    return [sky_ground(1600, "#bfe39a", 40), # a big ear, the head with a long curling trunk, the body on four legs
            tube([(560, 1300), (560, 1500), (560, 1720)], 170, 160, "#a3aec4"),
            tube([(1050, 1300), (1050, 1500), (1050, 1720)], 170, 160, "#a3aec4"),
            blob([(300, 1150), (500, 950), (900, 900), (1200, 980), (1300, 1200), (1220, 1440), (900, 1500),
                  (500, 1480), (320, 1350)], skin),
            tube([(320, 1150), (220, 1250), (200, 1360)], 100, 100, skin),
            tube([(700, 1350), (700, 1550), (700, 1740)], 180, 170, skin),
            tube([(1180, 1330), (1190, 1540), (1190, 1740)], 180, 170, skin),
            tube([(1420, 1000), (1560, 1200), (1580, 1420), (1700, 1520), (1780, 1420)], 200, 110, skin),
            blob([(1150, 900), (1250, 720), (1450, 680), (1620, 760), (1660, 960), (1560, 1100), (1350, 1120),
                  (1200, 1040)], skin),
            blob([(1050, 760), (1150, 620), (1330, 640), (1380, 860), (1300, 1080), (1130, 1120), (1040, 960)], "#c9d2e3"),
            blob([(1110, 800), (1180, 700), (1290, 720), (1310, 880), (1250, 1020), (1150, 1030), (1100, 920)], "#f6c0d0",
                 WD),
            eye(1500, 840, 30),
            tube([(1420, 1040), (1460, 1110)], 100, 100, "#fff4dc", WD),
            # a ball
            circle(1750, 1780, 150, "#e8453c"), round_star(1750, 1780, 80, "#ffe066")]


def lion():
    mane, fur = "#f7923a", "#ffd36b"
    mane_pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = 430 if i % 2 == 0 else 370
        mane_pts.append((1024 + rr * math.cos(a), 820 + rr * math.sin(a)))
    return [sky_ground(1550, "#e3cf94", 40), # sitting body, tail with a tuft, front paws
            circle(1650, 1700, 110, "#4aa3df"),
            tube([(1280, 1650), (1500, 1600), (1600, 1420)], 100, 100, fur), circle(1620, 1360, 90, mane),
            blob([(760, 1200), (1024, 1120), (1290, 1200), (1360, 1550), (1250, 1760), (800, 1760), (690, 1550)], fur),
            blob([(900, 1300), (1024, 1260), (1150, 1300), (1180, 1550), (1024, 1650), (870, 1550)], "#fff0c8", WD),
            ellipse(880, 1760, 110, 65, fur), ellipse(1170, 1760, 110, 65, fur),
            # mane, face, ears
            blob(mane_pts, mane),
            circle(800, 560, 80, fur), circle(1250, 560, 80, fur),
            blob([(760, 800), (820, 620), (1024, 570), (1230, 620), (1290, 800), (1220, 1000), (1024, 1060), (830, 1000)],
                 fur),
            blob([(900, 900), (1024, 860), (1150, 900), (1140, 1000), (1024, 1030), (910, 1000)], "#fff0c8", WD),
            ink(path(blob_d([(980, 880), (1070, 880), (1024, 930)], 0.5), INK, WD)),
            eye(930, 780, 32), eye(1120, 780, 32),
            curve([(960, 970), (1000, 995), (1024, 960), (1050, 995), (1090, 970)], WD)]


def ankylosaurus():
    skin, shell = "#9fd67a", "#6cc24a"
    return [sky_ground(1650, "#e3cf94", 40), rock(1750, 1760, 1.0),
            tube([(700, 1380), (690, 1560), (700, 1740)], 160, 150, "#86c262"),
            tube([(1200, 1380), (1210, 1560), (1200, 1740)], 160, 150, "#86c262"),
            # tail with a club at its end
            tube([(560, 1300), (360, 1320), (200, 1260)], 160, 110, skin), circle(170, 1240, 110, "#c9c1b5"),
            blob([(450, 1350), (560, 1100), (900, 980), (1250, 1010), (1480, 1160), (1500, 1380), (1250, 1480),
                  (800, 1490), (520, 1460)], skin),
            # the armoured back in three bands of plates
            path(d("M", 520, 1300, "C", 560, 1060, 1000, 900, 1440, 1160, "C", 1300, 1320, 700, 1360, 520, 1300, "Z"),
                 shell),
            circle(760, 1160, 55, "#ffd23f", WD), circle(1000, 1100, 55, "#ffd23f", WD),
            circle(1230, 1150, 55, "#ffd23f", WD),
            tube([(820, 1420), (800, 1580), (810, 1760)], 170, 160, skin),
            tube([(1330, 1400), (1350, 1580), (1340, 1760)], 170, 160, skin),
            blob([(1420, 1200), (1520, 1080), (1700, 1080), (1820, 1180), (1790, 1300), (1620, 1340), (1470, 1320)], skin),
            eye(1650, 1160, 30), curve([(1660, 1260), (1730, 1270), (1790, 1240)], WD)]


def sea_dino():
    skin = "#7cc4e8"
    return [path("M-40 -40 L2090 -40 L2090 900 L-40 900 Z", "#fff2d6"),
            path("M-40 2100 L" + smooth_d([(-40, 900), (500, 860), (1000, 920), (1500, 860), (2090, 900)])[1:] +
                 " L2090 2100 Z", "#6ec1f0"),
            circle(1700, 330, 150, "#ffe066"), puffy_cloud(400, 320, 1.0),
            # the long neck rising out of the water, a round body below the waves
            blob([(500, 1500), (700, 1300), (1100, 1250), (1450, 1350), (1550, 1550), (1350, 1720), (900, 1760),
                  (560, 1680)], skin),
            tube([(620, 1620), (420, 1720), (300, 1700)], 160, 100, skin),
            blob([(700, 1720), (760, 1650), (940, 1700), (900, 1860), (760, 1860)], "#5ea9d0", WD),
            blob([(1200, 1700), (1280, 1640), (1440, 1700), (1400, 1850), (1260, 1860)], "#5ea9d0", WD),
            tube([(1300, 1330), (1380, 1000), (1380, 750), (1300, 600)], 200, 160, skin),
            blob([(1150, 600), (1240, 470), (1420, 450), (1560, 540), (1540, 660), (1380, 700), (1220, 690)], skin),
            eye(1400, 540, 32), curve([(1440, 630), (1500, 640), (1550, 600)], WD),
            circle(800, 1500, 60, "#5ea9d0", WD), circle(1000, 1420, 60, "#5ea9d0", WD),
            curve([(100, 1100), (300, 1070), (500, 1100)], WD), curve([(1600, 1150), (1800, 1120), (2000, 1150)], WD),
            puffy_cloud(1000, 200, 0.8),
            blob([(200, 1400), (300, 1330), (420, 1380), (300, 1460)], "#ffd23f"),
            path(blob_d([(210, 1400), (90, 1310), (90, 1490)], 0.3), "#ffd23f", WD),
            blob([(1700, 1600), (1800, 1530), (1920, 1580), (1800, 1660)], "#f28db6"),
            path(blob_d([(1710, 1600), (1590, 1510), (1590, 1690)], 0.3), "#f28db6", WD)]


def rag_doll():
    skin, hair = "#ffdcc0", "#e8453c"
    return [path("M-40 -40 L2090 -40 L2090 1550 L-40 1550 Z", "#e8f4ff"),
            path("M-40 1550 L2090 1550 L2090 2100 L-40 2100 Z", "#c89155"),
            # wool pigtails with ribbons
            tube([(760, 640), (600, 760), (560, 960)], 130, 120, hair), tube([(1290, 640), (1450, 760), (1490, 960)], 130, 120, hair),
            blob([(520, 990), (560, 940), (620, 1000), (560, 1050)], "#ffd23f", WD),
            blob([(1430, 1000), (1490, 940), (1530, 990), (1490, 1050)], "#ffd23f", WD),
            # legs with striped socks and shoes
            tube([(920, 1500), (900, 1700), (900, 1800)], 120, 120, "#ffffff"),
            tube([(1130, 1500), (1150, 1700), (1150, 1800)], 120, 120, "#ffffff"),
            ellipse(880, 1840, 100, 60, "#4a4a5a"), ellipse(1170, 1840, 100, 60, "#4a4a5a"),
            # a patched dress, arms
            tube([(840, 1050), (690, 1250), (650, 1400)], 135, 130, skin),
            tube([(1210, 1050), (1360, 1250), (1400, 1400)], 135, 130, skin),
            path(d("M", 820, 1000, "L", 1230, 1000, "C", 1300, 1200, 1380, 1400, 1400, 1560, "C", 1200, 1620, 850, 1620, 650,
                   1560, "C", 670, 1400, 750, 1200, 820, 1000, "Z"), "#4aa3df"),
            blob([(880, 1300), (1000, 1280), (1010, 1400), (890, 1410)], "#ffd23f", WD),
            blob([(1080, 1200), (1190, 1190), (1200, 1290), (1080, 1300)], "#f28db6", WD),
            # head with button eyes and a fringe
            blob([(780, 720), (850, 540), (1024, 490), (1200, 540), (1270, 720), (1200, 920), (1024, 980), (850, 920)], skin),
            path(d("M", 780, 700, "C", 780, 420, 1270, 420, 1270, 700, "C", 1180, 600, 870, 600, 780, 700, "Z"), hair),
            ink(circle(940, 760, 36, INK, WD)), ink(circle(1110, 760, 36, INK, WD)),
            curve([(940, 870), (1024, 910), (1110, 870)], WD),
            ellipse(860, 860, 55, 38, "#f6a0b8", WD), ellipse(1190, 860, 55, 38, "#f6a0b8", WD)]


def ballerina():
    skin, hair, tutu = "#ffdcc0", "#8a5a33", "#f7b6d2"
    return [path("M-40 -40 L2090 -40 L2090 1600 L-40 1600 Z", "#f3e6ff"),
            path("M-40 1600 L2090 1600 L2090 2100 L-40 2100 Z", "#e3b98a"),
            # curtains
            path(d("M", -40, -40, "L", 360, -40, "C", 300, 500, 360, 1100, 200, 1600, "L", -40, 1600, "Z"), "#e8453c"),
            path(d("M", 2090, -40, "L", 1690, -40, "C", 1750, 500, 1690, 1100, 1850, 1600, "L", 2090, 1600, "Z"), "#e8453c"),
            # legs on tiptoe, one raised
            tube([(980, 1300), (960, 1560), (950, 1820)], 110, 100, skin),
            tube([(1090, 1300), (1250, 1450), (1420, 1480)], 110, 100, skin),
            ellipse(950, 1850, 60, 50, "#f28db6"), ellipse(1460, 1480, 60, 50, "#f28db6"),
            # arms up in a circle
            tube([(930, 930), (700, 760), (740, 470), (920, 380)], 100, 100, skin),
            tube([(1120, 930), (1350, 760), (1310, 470), (1130, 380)], 100, 100, skin),
            # the tutu, bodice and head with a bun
            blob([(700, 1250), (860, 1150), (1024, 1170), (1190, 1150), (1350, 1250), (1190, 1350), (1024, 1330),
                  (860, 1350)], tutu),
            blob([(930, 900), (1024, 880), (1120, 900), (1130, 1180), (1024, 1200), (920, 1180)], "#9b6bd6"),
            circle(1024, 560, 85, hair),
            blob([(860, 770), (910, 640), (1024, 600), (1140, 640), (1190, 770), (1140, 900), (1024, 940), (910, 900)],
                 skin),
            path(d("M", 860, 760, "C", 860, 530, 1190, 530, 1190, 760, "C", 1100, 700, 950, 700, 860, 760, "Z"), hair),
            eye(970, 780, 26), eye(1080, 780, 26), curve([(985, 860), (1024, 880), (1065, 860)], WD),
            round_star(500, 300, 110), round_star(1550, 300, 110)]


# ---- color by number, second edition: every picture mixes its numbers --------------------------

def _sky(n, number=5):
    return n(number, path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#fff"))


def _hill(n, number, y, rise=50):
    return n(number, sky_ground(y, "#fff", rise))


def number_cat(n):
    return [_sky(n), _hill(n, 4, 1650),
            n(2, tube([(1300, 1600), (1550, 1500), (1600, 1250)], 150, 130, "#fff")),
            n(2, blob([(650, 1100), (1024, 1020), (1400, 1100), (1450, 1500), (1300, 1760), (750, 1760), (600, 1500)], "#fff")),
            n(3, blob([(850, 1250), (1024, 1200), (1200, 1250), (1230, 1500), (1024, 1650), (820, 1500)], "#fff")),
            n(7, blob([(580, 760), (540, 260), (920, 520)], "#fff")), n(7, blob([(1470, 760), (1510, 260), (1130, 520)], "#fff")),
            n(2, blob([(580, 800), (680, 560), (1024, 480), (1370, 560), (1470, 800), (1360, 1020), (1024, 1100), (690, 1020)],
                      "#fff")),
            eye(880, 780, 40), eye(1170, 780, 40), ink(path(blob_d([(990, 880), (1060, 880), (1024, 920)], 0.5), INK, WD)),
            curve([(950, 960), (990, 990), (1024, 950), (1060, 990), (1100, 960)], WD),
            n(1, [circle(350, 350, 150, "#fff")]), n(6, [ellipse(850, 1760, 150, 80, "#fff"), ellipse(1200, 1760, 150, 80, "#fff")])]


def number_butterfly(n):
    return [_sky(n), _hill(n, 4, 1750),
            n(7, blob([(1000, 900), (700, 450), (350, 450), (300, 800), (550, 1000)], "#fff")),
            n(7, blob([(1048, 900), (1350, 450), (1700, 450), (1750, 800), (1500, 1000)], "#fff")),
            n(2, blob([(1000, 1000), (600, 1050), (450, 1350), (650, 1500), (950, 1250)], "#fff")),
            n(2, blob([(1048, 1000), (1450, 1050), (1600, 1350), (1400, 1500), (1100, 1250)], "#fff")),
            n(3, [circle(560, 700, 110, "#fff"), circle(1490, 700, 110, "#fff")]),
            n(1, [circle(720, 1260, 90, "#fff"), circle(1330, 1260, 90, "#fff")]),
            n(6, tube([(1024, 700), (1024, 1000), (1024, 1400)], 150, 120, "#fff")),
            n(6, circle(1024, 610, 110, "#fff")),
            ink(path(d("M", 990, 520, "C", 960, 420, 900, 360, 840, 340), "none", W)),
            ink(path(d("M", 1058, 520, "C", 1090, 420, 1150, 360, 1210, 340), "none", W)),
            n(3, [round_star(300, 1650, 140, "#fff"), round_star(1750, 1650, 140, "#fff")])]


def number_snail(n):
    pts = []
    for i in range(40):
        t = i / 39 * 3.2 * math.pi
        r = 380 - t * 30
        pts.append((1100 + r * math.cos(t), 1150 + r * math.sin(t)))
    return [_sky(n), _hill(n, 4, 1550, 40),
            n(6, blob([(400, 1560), (500, 1420), (900, 1450), (1500, 1480), (1700, 1560), (1500, 1660), (500, 1660)], "#fff")),
            n(6, tube([(560, 1460), (520, 1250), (560, 1100)], 160, 140, "#fff")),
            n(2, circle(1100, 1150, 400, "#fff")),
            n(3, circle(1100, 1150, 250, "#fff")),
            n(1, circle(1100, 1150, 110, "#fff")),
            eye(580, 1180, 36), ink(path(d("M", 530, 1090, "L", 470, 940), "none", W)),
            ink(path(d("M", 600, 1080, "L", 620, 930), "none", W)),
            n(7, [circle(1700, 350, 140, "#fff")]),
            n(1, [circle(330, 1820, 110, "#fff"), circle(1800, 1840, 110, "#fff")])]


def number_ice_cream(n):
    return [_sky(n, 7),
            n(6, path(d("M", 700, 1100, "L", 1348, 1100, "L", 1024, 1900, "Z"), "#fff")),
            curve([(800, 1200), (1000, 1500)], WD), curve([(1248, 1200), (1048, 1500)], WD),
            n(2, blob([(650, 1120), (640, 920), (800, 800), (1024, 760), (1250, 800), (1410, 920), (1400, 1120),
                       (1024, 1160)], "#fff")),
            n(4, blob([(720, 800), (760, 600), (1024, 520), (1290, 600), (1330, 800), (1024, 840)], "#fff")),
            n(3, blob([(820, 560), (880, 380), (1024, 330), (1170, 380), (1230, 560), (1024, 600)], "#fff")),
            n(1, circle(1024, 260, 90, "#fff")),
            n(5, [round_star(300, 400, 150, "#fff"), round_star(1750, 1500, 150, "#fff")]),
            n(3, [circle(320, 1500, 130, "#fff"), circle(1720, 450, 130, "#fff")])]


def number_owl(n):
    return [_sky(n),
            n(6, path("M-40 1500 L2090 1400 L2090 1560 L-40 1660 Z", "#fff")),
            n(6, blob([(600, 1450), (560, 1050), (700, 700), (1024, 620), (1350, 700), (1490, 1050), (1450, 1450),
                       (1024, 1560)], "#fff")),
            n(2, blob([(650, 720), (640, 480), (820, 640)], "#fff")), n(2, blob([(1400, 720), (1410, 480), (1230, 640)], "#fff")),
            n(3, blob([(760, 1100), (1024, 1020), (1290, 1100), (1300, 1400), (1024, 1500), (750, 1400)], "#fff")),
            n(7, circle(865, 880, 165, "#fff")), n(7, circle(1185, 880, 165, "#fff")),
            eye(865, 890, 30), eye(1185, 890, 30),
            n(2, path(blob_d([(920, 1010), (1130, 1010), (1024, 1180)], 0.4), "#fff", WD)),
            n(4, [blob([(200, 1450), (300, 1330), (420, 1420), (300, 1520)], "#fff"),
                  blob([(1700, 1370), (1820, 1260), (1920, 1350), (1820, 1440)], "#fff")]),
            n(3, crescent(1750, 350, 300, "#fff"))]


def number_truck(n):
    return [_sky(n), n(4, sky_ground(1350, "#fff", 40)),
            n(6, path("M-40 1600 L2090 1600 L2090 2100 L-40 2100 Z", "#fff")),
            n(1, path("M250 1650 L250 1050 L1200 1050 L1200 1650 Z", "#fff")),
            n(2, path("M1200 1650 L1200 1200 L1500 1200 L1750 1400 L1750 1650 Z", "#fff")),
            n(5, path("M1290 1260 L1470 1260 L1630 1400 L1290 1400 Z", "#fff", WD)),
            n(3, path("M350 1150 L1100 1150 L1100 1350 L350 1350 Z", "#fff", WD)),
            n(7, [circle(500, 1680, 175, "#fff"), circle(1500, 1680, 175, "#fff")]),
            ink(circle(500, 1680, 35, INK, WD)), ink(circle(1500, 1680, 35, INK, WD)),
            n(3, circle(1750, 330, 160, "#fff"))]


def number_turtle(n):
    return [_sky(n), _hill(n, 4, 1600, 40),
            n(4, tube([(1450, 1350), (1620, 1250), (1720, 1150)], 170, 160, "#fff")),
            n(4, blob([(1650, 1150), (1700, 1000), (1850, 980), (1930, 1080), (1880, 1200), (1740, 1220)], "#fff")),
            n(4, [tube([(700, 1500), (650, 1720)], 190, 180, "#fff"), tube([(1300, 1500), (1350, 1720)], 190, 180, "#fff")]),
            n(2, path(d("M", 500, 1500, "C", 500, 900, 1500, 900, 1500, 1500, "Z"), "#fff")),
            n(6, path("M450 1490 L1550 1490 L1550 1645 L450 1645 Z", "#fff")),
            n(3, [blob([(850, 1180), (1000, 1100), (1150, 1180), (1120, 1350), (880, 1350)], "#fff")]),
            n(1, [circle(700, 1330, 85, "#fff"), circle(1300, 1330, 85, "#fff")]),
            eye(1820, 1060, 28), n(3, circle(300, 330, 160, "#fff")),
            n(7, [circle(1700, 350, 110, "#fff")])]


def number_flowers(n):
    items = [_sky(n), n(6, path("M-40 1550 L2090 1550 L2090 2100 L-40 2100 Z", "#fff"))]
    for x, petal, middle in ((450, 7, 3), (1024, 1, 2), (1600, 2, 6)):
        items.append(n(4, tube([(x, 1560), (x, 1200), (x, 900)], 120, 110, "#fff")))
        items.append(n(4, blob([(x + 60, 1350), (x + 250, 1250), (x + 330, 1320), (x + 180, 1420)], "#fff")))
        items.append(n(petal, [ellipse(x + 150 * math.cos(math.radians(a)), 750 + 150 * math.sin(math.radians(a)), 110, 80,
                                       "#fff", rot=a) for a in range(0, 360, 72)]))
        items.append(n(middle, circle(x, 750, 110, "#fff")))
    items.append(n(3, circle(1800, 250, 130, "#fff")))
    return items


# ---- third batch -------------------------------------------------------------------------------

def bells():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#e8f4ff"),
            # holly leaves and berries over a big bow
            blob([(1024, 520), (800, 380), (620, 420), (700, 560), (880, 600)], "#3fa45b"),
            blob([(1024, 520), (1250, 380), (1430, 420), (1350, 560), (1170, 600)], "#3fa45b"),
            circle(880, 420, 60, "#e8453c", WD), circle(1170, 420, 60, "#e8453c", WD),
            tube([(1000, 560), (880, 760), (800, 900)], 110, 100, "#e8453c"),
            tube([(1048, 560), (1170, 760), (1250, 900)], 110, 100, "#e8453c"),
            # two bells
            path(d("M", 520, 1500, "C", 540, 1250, 560, 950, 800, 900, "C", 1040, 950, 1060, 1250, 1080, 1500, "Z"),
                 "#ffd23f"),
            path(d("M", 480, 1480, "L", 1120, 1480, "L", 1120, 1580, "L", 480, 1580, "Z"), "#f7923a"),
            circle(800, 1640, 80, "#f7923a"),
            path(d("M", 970, 1500, "C", 990, 1250, 1010, 950, 1250, 900, "C", 1490, 950, 1510, 1250, 1530, 1500, "Z"),
                 "#ffd23f"),
            path(d("M", 930, 1480, "L", 1570, 1480, "L", 1570, 1580, "L", 930, 1580, "Z"), "#f7923a"),
            circle(1250, 1640, 80, "#f7923a"),
            circle(1024, 520, 90, "#e8453c")]


def polar_bear():
    fur = "#ffffff"
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#bfe0ff"),
            path("M-40 2100 L" + smooth_d([(-40, 1500), (700, 1450), (1400, 1520), (2090, 1460)])[1:] + " L2090 2100 Z",
                 "#4aa3df"),
            blob([(300, 1550), (500, 1380), (1500, 1380), (1750, 1550), (1500, 1700), (500, 1700)], "#eef7ff"),
            crescent(1700, 330, 200), round_star(300, 300, 110), round_star(1000, 250, 100), round_star(620, 560, 100),
            tube([(700, 1350), (690, 1500)], 160, 150, "#e6eef7"), tube([(1250, 1350), (1260, 1500)], 160, 150, "#e6eef7"),
            blob([(520, 1200), (650, 1000), (1000, 950), (1350, 1000), (1450, 1200), (1350, 1400), (700, 1420)], fur),
            tube([(820, 1350), (810, 1520)], 170, 160, fur), tube([(1150, 1350), (1160, 1520)], 170, 160, fur),
            circle(1420, 900, 70, fur), circle(1640, 900, 70, fur),
            blob([(1350, 1050), (1380, 900), (1530, 840), (1680, 900), (1720, 1050), (1620, 1160), (1430, 1160)], fur),
            ellipse(1580, 1080, 105, 72, "#eef7ff", WD), ink(ellipse(1590, 1045, 30, 22, INK, WD)),
            eye(1480, 990, 26), eye(1620, 990, 26),
            # a red scarf
            blob([(1300, 1120), (1420, 1160), (1560, 1180), (1560, 1250), (1400, 1240), (1290, 1200)], "#e8453c", WD),
            tube([(1380, 1230), (1360, 1360)], 100, 100, "#e8453c", WD)]


def spider():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#4a4f8a"),
            sky_ground(1750, "#7fb85a", 40),
            ink(path(d("M", 1024, -40, "L", 1024, 760), "none", WD)),
            # eight legs, four each side, then the round body and face
            [tube([(1024 + k * 150, 950 + i * 170), (1024 + k * 400, 780 + i * 260), (1024 + k * 560, 930 + i * 300)], 100,
                  100, "#6b5aa8") for k in (-1, 1) for i in range(3)],
            circle(1024, 1100, 300, "#9b6bd6"),
            circle(1024, 840, 150, "#9b6bd6"),
            eye(960, 1030, 40), eye(1090, 1030, 40),
            curve([(930, 1180), (1024, 1240), (1120, 1180)], W),
            ellipse(900, 1140, 55, 38, "#f28db6", WD), ellipse(1150, 1140, 55, 38, "#f28db6", WD),
            pumpkin_shape(400, 1800, 230, 170, "#f7923a"), stem(400, 1640, 120, 1),
            pumpkin_shape(1650, 1820, 200, 150, "#ffb04a"), stem(1650, 1680, 110, 1)]


def monster():
    body = "#8fd36b"
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#4a4f8a"),
            sky_ground(1600, "#9b8fc0", 40), crescent(350, 330, 230), round_star(1700, 300, 110), round_star(1300, 200, 100),
            tube([(850, 1600), (820, 1800)], 160, 150, body), tube([(1200, 1600), (1230, 1800)], 160, 150, body),
            ellipse(800, 1830, 120, 60, "#6a6a7a"), ellipse(1250, 1830, 120, 60, "#6a6a7a"),
            tube([(700, 1200), (500, 1100), (420, 900)], 130, 110, body), tube([(1350, 1200), (1550, 1100), (1620, 900)], 130,
                                                                                  110, body),
            # horns, a round body with one big eye and a toothy smile
            tube([(820, 700), (760, 520), (700, 440)], 110, 100, "#ffd23f"), tube([(1230, 700), (1290, 520), (1350, 440)], 110,
                                                                                    100, "#ffd23f"),
            blob([(650, 1000), (720, 700), (1024, 600), (1330, 700), (1400, 1000), (1350, 1500), (1024, 1680),
                  (700, 1500)], body),
            blob([(830, 1380), (1024, 1350), (1220, 1380), (1190, 1520), (1024, 1580), (860, 1520)], "#c8f0a8", WD),
            circle(1024, 950, 180, "#ffffff"), eye(1024, 960, 60),
            path(d("M", 850, 1150, "C", 950, 1210, 1100, 1210, 1200, 1150, "C", 1150, 1390, 900, 1390, 850, 1150, "Z"),
                 "#e8453c", WD)]


def bicycle():
    return [sky_ground(1450, "#9fd67a", 40), path("M-40 1700 L2090 1700 L2090 2100 L-40 2100 Z", "#c9c1b5"),
            # the frame
            tube([(550, 1450), (900, 1100), (1400, 1100), (1500, 1450)], 100, 100, "#e8453c"),
            tube([(900, 1100), (1000, 1450), (1400, 1100)], 100, 100, "#e8453c"),
            tube([(1400, 1100), (1360, 900)], 100, 100, "#8c8c8c"),
            tube([(1250, 880), (1360, 900), (1470, 860)], 100, 100, "#4a4a5a"),
            blob([(780, 1010), (880, 960), (1050, 970), (1060, 1060), (840, 1080)], "#4a4a5a"),
            circle(1000, 1450, 70, "#ffd23f", WD),
            blob([(1430, 1140), (1560, 1100), (1600, 1200), (1480, 1240)], "#ffd23f", WD),
            # wheels in front of the frame's ends
            circle(550, 1450, 225, "#4a4a5a"), circle(550, 1450, 120, "#dff1ff"),
            circle(1500, 1450, 225, "#4a4a5a"), circle(1500, 1450, 120, "#dff1ff"),
            ink(circle(550, 1450, 24, INK, WD)), ink(circle(1500, 1450, 24, INK, WD))]


def submarine():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#4aa3df"),
            path("M-40 2100 L" + smooth_d([(-40, 1800), (800, 1740), (1500, 1820), (2090, 1760)])[1:] + " L2090 2100 Z",
                 "#ffe1a0"),
            tube([(250, 1800), (200, 1550), (260, 1350)], 110, 100, "#5dbb4c"),
            tube([(1850, 1780), (1900, 1550), (1830, 1400)], 110, 100, "#5dbb4c"),
            # the submarine: a long rounded hull, a tower with a periscope, portholes and a propeller
            tube([(1200, 620), (1200, 420), (1320, 420)], 100, 100, "#8c8c8c"),
            blob([(950, 800), (980, 600), (1250, 580), (1300, 800)], "#ffd23f"),
            blob([(300, 1050), (450, 820), (1000, 760), (1550, 800), (1750, 1000), (1600, 1230), (1000, 1290),
                  (450, 1250)], "#ffd23f"),
            circle(750, 1030, 90, "#bfe6ff", WD), circle(1050, 1020, 90, "#bfe6ff", WD), circle(1350, 1020, 90, "#bfe6ff", WD),
            blob([(300, 1050), (180, 880), (140, 960), (160, 1160), (180, 1230)], "#f7923a"),
            circle(600, 450, 80, "#ffffff", WD), circle(720, 300, 60, "#ffffff", WD), circle(1600, 500, 70, "#ffffff", WD),
            blob([(1450, 1550), (1550, 1480), (1680, 1530), (1550, 1610)], "#f28db6"),
            path(blob_d([(1450, 1550), (1340, 1480), (1340, 1620)], 0.3), "#f28db6", WD)]


def robot_painter():
    body = "#f28db6"
    return [path("M-40 -40 L2090 -40 L2090 1500 L-40 1500 Z", "#fff7e8"),
            path("M-40 1500 L2090 1500 L2090 2100 L-40 2100 Z", "#c89155"),
            # the easel with a picture of a sun on it
            tube([(1350, 1800), (1480, 700)], 100, 100, "#a8703c"), tube([(1800, 1800), (1670, 700)], 100, 100, "#a8703c"),
            path("M1250 650 L1900 650 L1900 1250 L1250 1250 Z", "#ffffff"),
            circle(1575, 900, 150, "#ffd23f", WD), path(d("M", 1300, 1200, "C", 1450, 1080, 1700, 1080, 1850, 1200, "Z"),
                                                        "#5dbb4c", WD),
            # the robot on one wheel, holding a brush
            circle(650, 1700, 150, "#4a4a5a"), ink(circle(650, 1700, 35, INK, WD)),
            blob([(450, 1100), (650, 1040), (850, 1100), (880, 1500), (650, 1560), (420, 1500)], body),
            blob([(520, 1200), (780, 1200), (790, 1380), (510, 1380)], "#ffffff", WD),
            tube([(860, 1200), (1020, 1080), (1150, 950)], 100, 100, "#8c8c8c"),
            tube([(1150, 950), (1240, 850)], 100, 100, "#a8703c"), circle(1270, 820, 60, "#e8453c", WD),
            tube([(440, 1200), (330, 1350), (350, 1480)], 100, 100, "#8c8c8c"),
            # a palette in the other hand
            blob([(140, 1480), (280, 1370), (470, 1400), (520, 1560), (350, 1640), (170, 1600)], "#f6e0b0"),
            circle(270, 1490, 50, "#4aa3df", WD), circle(410, 1510, 50, "#e8453c", WD),
            tube([(650, 1040), (650, 900)], 120, 120, "#8c8c8c"),
            blob([(480, 650), (650, 600), (820, 650), (840, 880), (650, 930), (460, 880)], body),
            eye(590, 760, 40), eye(720, 760, 40), curve([(600, 850), (655, 880), (710, 850)], WD),
            path(d("M", 470, 660, "C", 480, 500, 820, 500, 830, 660, "Z"), "#4aa3df")]


def robot_kite():
    body = "#9fd6f0"
    return [sky_ground(1450, "#9fd67a", 40), puffy_cloud(400, 900, 0.9),
            # a kite with a tail of bows on its string
            path(blob_d([(1500, 200), (1750, 450), (1500, 800), (1250, 450)], 0.2), "#e8453c"),
            path("M1500 200 L1500 800", "none", WD), path("M1250 450 L1750 450", "none", WD),
            curve([(1500, 800), (1560, 950), (1640, 1100), (1700, 1250)], WD),
            blob([(1500, 960), (1570, 880), (1620, 990)], "#ffd23f", WD),
            blob([(1590, 1130), (1660, 1050), (1710, 1160)], "#5dbb4c", WD),
            curve([(1250, 450), (1240, 560), (1230, 650)], WD),
            # a tall robot on spring legs, one arm up
            tube([(800, 1500), (770, 1650), (800, 1780)], 110, 100, "#8c8c8c"),
            tube([(1060, 1500), (1090, 1650), (1060, 1780)], 110, 100, "#8c8c8c"),
            ellipse(780, 1800, 110, 55, "#4a4a5a"), ellipse(1080, 1800, 110, 55, "#4a4a5a"),
            blob([(720, 1000), (930, 940), (1140, 1000), (1150, 1500), (930, 1560), (710, 1500)], body),
            circle(930, 1200, 110, "#ffd23f", WD),
            tube([(1140, 1050), (1250, 900), (1230, 750)], 100, 100, "#8c8c8c"), circle(1220, 700, 70, body, WD),
            tube([(720, 1050), (600, 1200), (590, 1350)], 100, 100, "#8c8c8c"),
            tube([(930, 940), (930, 820)], 120, 120, "#8c8c8c"),
            blob([(760, 520), (930, 470), (1100, 520), (1120, 780), (930, 830), (740, 780)], body),
            circle(850, 640, 70, "#ffffff", WD), circle(1010, 640, 70, "#ffffff", WD),
            curve([(860, 740), (930, 775), (1000, 740)], WD),
            tube([(930, 470), (930, 380)], 100, 100, "#8c8c8c"), circle(930, 330, 70, "#e8453c")]


def giraffe():
    fur, spot = "#ffd36b", "#d9904a"
    return [sky_ground(1650, "#bfe39a", 40), puffy_cloud(400, 300, 1.0),
            # an acacia tree to nibble
            tube([(1650, 1650), (1640, 1200), (1600, 900)], 130, 110, "#a8703c"),
            blob([(1300, 800), (1450, 620), (1800, 600), (2000, 720), (1950, 900), (1600, 950), (1350, 920)], "#5fb548"),
            tube([(700, 1300), (690, 1500), (700, 1760)], 110, 100, "#e8b04a"),
            tube([(1050, 1300), (1070, 1500), (1060, 1760)], 110, 100, "#e8b04a"),
            tube([(500, 1200), (380, 1300), (360, 1420)], 100, 100, fur),
            blob([(480, 1150), (650, 1000), (1000, 980), (1200, 1080), (1180, 1300), (950, 1380), (600, 1360)], fur),
            tube([(800, 1350), (790, 1550), (800, 1770)], 115, 105, fur),
            tube([(1150, 1320), (1170, 1550), (1160, 1770)], 115, 105, fur),
            tube([(1080, 1100), (1150, 800), (1250, 500)], 190, 150, fur),
            blob([(1150, 520), (1220, 380), (1400, 360), (1500, 460), (1450, 560), (1280, 590)], fur),
            tube([(1230, 390), (1220, 280)], 100, 100, "#d9904a"), tube([(1320, 380), (1330, 270)], 100, 100, "#d9904a"),
            eye(1340, 450, 28), curve([(1400, 520), (1450, 530), (1490, 500)], WD),
            ellipse(700, 1150, 80, 60, spot, WD, rot=-20), ellipse(920, 1200, 85, 62, spot, WD),
            ellipse(1100, 1180, 60, 55, spot, WD), ellipse(1180, 850, 55, 60, spot, WD)]


def frog():
    skin = "#7fd05e"
    return [path("M-40 -40 L2090 -40 L2090 1200 L-40 1200 Z", "#dff1ff"),
            path("M-40 1200 L2090 1200 L2090 2100 L-40 2100 Z", "#6ec1f0"),
            puffy_cloud(400, 350, 1.0), puffy_cloud(1600, 300, 0.8),
            # a lily pad, a flower and the frog sitting on the pad
            blob([(300, 1650), (600, 1450), (1400, 1450), (1750, 1650), (1400, 1850), (600, 1850)], "#3fa45b"),
            blob([(1600, 1350), (1700, 1250), (1800, 1350), (1700, 1420)], "#f7b6d2"),
            tube([(700, 1500), (560, 1620), (620, 1700)], 130, 120, skin),
            tube([(1350, 1500), (1490, 1620), (1430, 1700)], 130, 120, skin),
            blob([(650, 1400), (720, 1100), (1024, 1000), (1330, 1100), (1400, 1400), (1300, 1620), (1024, 1660),
                  (750, 1620)], skin),
            blob([(820, 1350), (1024, 1300), (1230, 1350), (1200, 1560), (1024, 1600), (850, 1560)], "#d8f5b0", WD),
            circle(840, 980, 130, skin), circle(1210, 980, 130, skin),
            eye(840, 970, 45), eye(1210, 970, 45),
            curve([(850, 1200), (1024, 1260), (1200, 1200)], W),
            ellipse(640, 1690, 110, 55, skin), ellipse(1410, 1690, 110, 55, skin),
            # a dragonfly
            ellipse(1540, 540, 150, 62, "#bfe6ff", WD, rot=-20), ellipse(1560, 800, 150, 62, "#bfe6ff", WD, rot=20),
            tube([(1380, 650), (1700, 680)], 100, 100, "#4aa3df")]


def spinosaurus():
    skin, sail = "#e8825a", "#ffd36b"
    return [sky_ground(1650, "#e3cf94", 40), rock(300, 1760, 1.1), circle(1100, 260, 130, "#ffe066"), rock(1750, 1800, 0.9),
            ellipse(1500, 1700, 70, 95, "#fff4dc"),
            # the sail along the back
            path(d("M", 600, 1150, "C", 620, 800, 800, 650, 950, 700, "C", 1050, 620, 1200, 640, 1280, 800, "C", 1380, 820,
                   1420, 950, 1420, 1100, "Z"), sail),
            curve([(800, 1120), (820, 820)], WD), curve([(1024, 1100), (1030, 730)], WD), curve([(1230, 1100), (1240, 850)], WD),
            tube([(760, 1350), (750, 1550), (760, 1760)], 160, 150, "#c86a45"),
            tube([(600, 1250), (400, 1350), (200, 1300)], 200, 120, skin),
            blob([(550, 1300), (700, 1100), (1100, 1050), (1450, 1120), (1520, 1300), (1350, 1450), (900, 1480),
                  (620, 1420)], skin),
            tube([(1080, 1400), (1090, 1580), (1080, 1770)], 170, 160, skin),
            tube([(1420, 1150), (1560, 1020), (1650, 950)], 200, 170, skin),
            blob([(1600, 900), (1700, 850), (1900, 900), (1950, 980), (1850, 1040), (1650, 1040)], skin),
            eye(1720, 920, 28), curve([(1760, 1000), (1850, 1010), (1930, 980)], WD),
            tube([(1400, 1280), (1500, 1350)], 100, 100, skin)]


def dome_head():
    skin = "#b88ad6"
    return [sky_ground(1650, "#bfe39a", 40),
            circle(1700, 330, 140, "#ffe066"), ellipse(1650, 1720, 75, 100, "#fff4dc"), ellipse(1800, 1740, 70, 95, "#fff4dc"),
            tube([(700, 1350), (690, 1550), (700, 1760)], 160, 150, "#9b6bd6"),
            tube([(1100, 1350), (1110, 1550), (1100, 1760)], 160, 150, "#9b6bd6"),
            tube([(550, 1250), (350, 1300), (200, 1200)], 180, 110, skin),
            blob([(500, 1250), (650, 1050), (1000, 980), (1250, 1050), (1300, 1250), (1150, 1420), (700, 1440)], skin),
            blob([(700, 1250), (900, 1200), (1100, 1230), (1050, 1380), (750, 1390)], "#e3d0f0", WD),
            tube([(800, 1380), (790, 1560), (800, 1770)], 170, 160, skin),
            tube([(1200, 1360), (1220, 1560), (1210, 1770)], 170, 160, skin),
            tube([(1230, 1100), (1350, 950)], 190, 170, skin),
            # the thick round dome on its head, with bumps
            blob([(1300, 950), (1320, 780), (1450, 700), (1600, 740), (1660, 900), (1600, 1050), (1400, 1060)], skin),
            path(d("M", 1320, 820, "C", 1340, 560, 1640, 560, 1660, 860, "C", 1560, 800, 1420, 780, 1320, 820, "Z"),
                 "#ffd36b"),
            eye(1500, 900, 28), curve([(1520, 990), (1580, 1000), (1630, 970)], WD)]


def pram():
    return [path("M-40 -40 L2090 -40 L2090 1600 L-40 1600 Z", "#e8f4ff"),
            path("M-40 1600 L2090 1600 L2090 2100 L-40 2100 Z", "#bfe39a"),
            puffy_cloud(350, 300, 1.0), round_star(1700, 300, 110), round_star(1200, 350, 100),
            # the pram: wheels, body, hood, handle, and a doll looking out
            circle(700, 1650, 160, "#4a4a5a"), circle(700, 1650, 60, "#ffd23f", WD),
            circle(1300, 1650, 160, "#4a4a5a"), circle(1300, 1650, 60, "#ffd23f", WD),
            tube([(1450, 1100), (1600, 900), (1700, 850)], 100, 100, "#8c8c8c"),
            path(d("M", 500, 1000, "L", 1500, 1000, "C", 1500, 1350, 1350, 1500, 1000, 1500, "C", 650, 1500, 500, 1350, 500,
                   1000, "Z"), "#f28db6"),
            blob([(650, 1150), (1350, 1150), (1300, 1300), (700, 1300)], "#ffffff", WD),
            circle(1000, 900, 165, "#ffdcc0"),
            path(d("M", 850, 890, "C", 840, 660, 1160, 660, 1150, 890, "C", 1080, 830, 920, 830, 850, 890, "Z"), "#ffd23f"),
            eye(950, 920, 24), eye(1050, 920, 24), curve([(960, 980), (1000, 1000), (1040, 980)], WD),
            path(d("M", 480, 1010, "C", 450, 700, 600, 550, 800, 520, "L", 850, 1010, "Z"), "#9b6bd6"),
            curve([(560, 780), (700, 700), (830, 720)], WD),
            circle(1700, 850, 60, "#e8453c", WD)]


def rocking_horse():
    return [path("M-40 -40 L2090 -40 L2090 1400 L-40 1400 Z", "#fff2d6"),
            path("M-40 1400 L2090 1400 L2090 2100 L-40 2100 Z", "#e3b98a"),
            # the rockers, legs, body, head with a mane, a saddle
            path(d("M", 300, 1550, "C", 700, 1800, 1350, 1800, 1750, 1550, "L", 1760, 1640, "C", 1350, 1900, 700, 1900, 290,
                   1640, "Z"), "#a8703c"),
            tube([(700, 1250), (620, 1620)], 110, 100, "#ffffff"), tube([(1350, 1250), (1430, 1620)], 110, 100, "#ffffff"),
            tube([(850, 1280), (820, 1680)], 110, 100, "#ffffff"), tube([(1200, 1280), (1230, 1680)], 110, 100, "#ffffff"),
            tube([(640, 1100), (480, 1200), (420, 1380)], 130, 100, "#f7923a"),
            blob([(620, 1100), (800, 980), (1250, 980), (1450, 1100), (1400, 1320), (1024, 1380), (680, 1320)], "#ffffff"),
            blob([(880, 980), (1024, 930), (1170, 980), (1180, 1120), (870, 1120)], "#e8453c", WD),
            tube([(1400, 1080), (1500, 850), (1560, 700)], 200, 170, "#ffffff"),
            blob([(1480, 700), (1560, 560), (1720, 560), (1850, 700), (1820, 800), (1650, 820), (1530, 800)], "#ffffff"),
            blob([(1420, 1000), (1400, 800), (1480, 600), (1560, 560), (1520, 800), (1500, 1000)], "#f7923a"),
            eye(1660, 650, 28), ink(ellipse(1800, 730, 16, 12, INK, WD)),
            tube([(1560, 570), (1570, 470)], 100, 100, "#ffffff"),
            round_star(400, 350, 120), round_star(1100, 300, 110)]


# ---- fourth batch ------------------------------------------------------------------------------

def gingerbread_house():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#cfe3ff"), sky_ground(1650, "#ffffff", 40),
            path("M500 1650 L500 1000 L1550 1000 L1550 1650 Z", "#c98a4b"),
            path(d("M", 400, 1050, "L", 1024, 450, "L", 1650, 1050, "Z"), "#ffffff"),
            path(d("M", 560, 1000, "L", 1024, 560, "L", 1490, 1000, "Z"), "#f28db6"),
            path("M880 1650 L880 1300 C880 1200 1170 1200 1170 1300 L1170 1650 Z", "#a8703c"),
            path("M600 1150 L800 1150 L800 1350 L600 1350 Z", "#fff3a0", WD),
            path("M1250 1150 L1450 1150 L1450 1350 L1250 1350 Z", "#fff3a0", WD),
            circle(1024, 850, 90, "#ffd23f", WD),
            [circle(x, 1560, 55, c, WD) for x, c in ((620, "#e8453c"), (760, "#5dbb4c"), (1290, "#4aa3df"), (1430, "#e8453c"))],
            tube([(250, 1650), (250, 1350)], 100, 100, "#ffffff"), circle(250, 1280, 110, "#e8453c"),
            tube([(1800, 1650), (1800, 1380)], 100, 100, "#ffffff"), circle(1800, 1310, 110, "#5dbb4c")]


def snow_globe():
    return [path("M-40 -40 L2090 -40 L2090 1600 L-40 1600 Z", "#e8f4ff"),
            path("M-40 1600 L2090 1600 L2090 2100 L-40 2100 Z", "#c89155"),
            path(d("M", 600, 1700, "L", 700, 1450, "L", 1350, 1450, "L", 1450, 1700, "Z"), "#e8453c"),
            path("M560 1700 L1490 1700 L1490 1800 L560 1800 Z", "#a8703c"),
            circle(1024, 950, 560, "#bfe6ff"),
            path("M520 1250 C700 1200 1350 1200 1530 1250 C1500 1400 1300 1490 1024 1490 C750 1490 550 1400 520 1250 Z",
                 "#ffffff"),
            # a little snowman inside
            circle(1024, 1200, 170, "#ffffff"), circle(1024, 950, 130, "#ffffff"),
            eye(980, 920, 22), eye(1070, 920, 22), path(blob_d([(1020, 960), (1120, 980), (1020, 1000)], 0.3), "#f7923a", WD),
            path("M920 830 L1130 830 L1130 870 L920 870 Z", "#3b5fa8"), path("M960 700 L1090 700 L1090 840 L960 840 Z",
                                                                             "#3b5fa8"),
            round_star(760, 650, 80, "#ffffff"), round_star(1300, 600, 80, "#ffffff"), round_star(1330, 1010, 95, "#ffffff"),
            circle(1024, 1590, 70, "#ffd23f", WD),
            # a striped candy cane leaning by the globe
            tube([(1760, 1610), (1760, 1150), (1800, 1040), (1900, 1030), (1950, 1120)], 110, 110, "#ffffff"),
            [curve([(1700, y + 25), (1820, y - 25)], WD) for y in (1250, 1390, 1530)]]


def lantern():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#4a4f8a"), sky_ground(1750, "#7fb85a", 40),
            tube([(1024, 330), (1024, 480)], 100, 100, "#6a6a7a"),
            path(d("M", 760, 600, "C", 760, 420, 1290, 420, 1290, 600, "Z"), "#6a6a7a"),
            path("M700 600 L1350 600 L1350 710 L700 710 Z", "#8c8c8c"),
            path("M760 710 L1290 710 L1250 1450 L800 1450 Z", "#ffe066"),
            path("M830 760 L950 760 L940 1380 L850 1380 Z", "#fff6c8", WD),
            path("M1100 760 L1220 760 L1200 1380 L1110 1380 Z", "#fff6c8", WD),
            path(blob_d([(1024, 850), (1080, 1000), (1024, 1080), (968, 1000)], 0.8), "#f7923a", WD),
            path("M975 1080 L1075 1080 L1075 1300 L975 1300 Z", "#ffffff", WD),
            path("M700 1450 L1350 1450 L1350 1540 L700 1540 Z", "#8c8c8c"),
            pumpkin_shape(420, 1800, 220, 160, "#f7923a"), stem(420, 1650, 110, 1),
            pumpkin_shape(1650, 1810, 220, 160, "#ffb04a"), stem(1650, 1660, 110, 1)]


def pumpkin_cart():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#ffd59a"), sky_ground(1650, "#7fb85a", 40),
            circle(1700, 350, 180, "#fff3a0"), puffy_cloud(400, 300, 1.0),
            tube([(1500, 1200), (1800, 1000)], 100, 100, "#a8703c"), tube([(1480, 1350), (1800, 1150)], 100, 100, "#a8703c"),
            path(d("M", 400, 1100, "L", 1550, 1100, "L", 1450, 1450, "L", 500, 1450, "Z"), "#e8453c"),
            pumpkin_shape(700, 1000, 230, 170, "#f7923a"), stem(700, 830, 110, 1),
            pumpkin_shape(1150, 980, 260, 190, "#ffb04a"), stem(1150, 790, 120, 1),
            pumpkin_shape(930, 800, 170, 130, "#ffcf5a"), stem(930, 670, 100, 1),
            circle(650, 1550, 170, "#6a6a7a"), circle(650, 1550, 60, "#ffd23f", WD),
            circle(1300, 1550, 170, "#6a6a7a"), circle(1300, 1550, 60, "#ffd23f", WD)]


def fire_truck():
    return [sky_ground(1400, "#9fd67a", 40), path("M-40 1650 L2090 1650 L2090 2100 L-40 2100 Z", "#8c8c8c"),
            path("M200 1650 L200 1100 L1300 1100 L1300 1650 Z", "#e8453c"),
            path("M1300 1650 L1300 900 L1650 900 L1850 1200 L1850 1650 Z", "#e8453c"),
            path("M1380 980 L1600 980 L1740 1200 L1380 1200 Z", "#bfe6ff", WD),
            tube([(250, 1000), (1250, 850)], 110, 110, "#d9d9d9"),
            [curve([(x, 1000 - (x - 250) * 0.15 - 62), (x, 1000 - (x - 250) * 0.15 + 62)], WD) for x in (450, 700, 950)],
            path("M300 1250 L1200 1250 L1200 1400 L300 1400 Z", "#ffd23f", WD),
            circle(1500, 850, 60, "#4aa3df", WD),
            circle(500, 1650, 170, "#4a4a5a"), ink(circle(500, 1650, 40, INK, WD)),
            circle(1550, 1650, 170, "#4a4a5a"), ink(circle(1550, 1650, 40, INK, WD)),
            circle(1800, 1480, 60, "#ffd23f", WD)]


def balloon_ride():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#dff1ff"), sky_ground(1750, "#9fd67a", 50),
            puffy_cloud(350, 400, 1.0), puffy_cloud(1700, 1200, 0.9), puffy_cloud(1650, 300, 0.7),
            path(d("M", 1024, 200, "C", 1500, 200, 1550, 800, 1150, 1150, "L", 900, 1150, "C", 500, 800, 550, 200, 1024, 200,
                   "Z"), "#e8453c"),
            path(d("M", 1024, 200, "C", 1250, 300, 1250, 800, 1090, 1150, "L", 960, 1150, "C", 800, 800, 800, 300, 1024, 200,
                   "Z"), "#ffd23f"),
            path(d("M", 1024, 200, "C", 1110, 400, 1110, 800, 1060, 1150, "L", 990, 1150, "C", 940, 800, 940, 400, 1024,
                   200, "Z"), "#4aa3df"),
            tube([(920, 1170), (900, 1460)], 100, 100, "#a8703c"), tube([(1130, 1170), (1150, 1460)], 100, 100, "#a8703c"),
            path("M820 1460 L1230 1460 L1190 1700 L860 1700 Z", "#c89155"),
            circle(1024, 1390, 95, "#ffdcc0"), eye(990, 1380, 18), eye(1060, 1380, 18),
            circle(300, 900, 120, "#ffe066"), puffy_cloud(320, 1500, 0.7), round_star(1750, 700, 100)]


def robot_ufo():
    body = "#c7b6f0"
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#2f3a6b"),
            sky_ground(1750, "#9b8fc0", 50), round_star(300, 300, 110), round_star(1750, 350, 110),
            round_star(400, 1300, 100), crescent(1700, 1250, 215),
            # light beam, saucer, the glass dome with a robot inside
            path(d("M", 880, 1250, "L", 1170, 1250, "L", 1450, 1750, "L", 600, 1750, "Z"), "#fff3a0"),
            path(d("M", 1024, 420, "C", 1300, 420, 1380, 600, 1380, 800, "L", 670, 800, "C", 670, 600, 750, 420, 1024, 420,
                   "Z"), "#bfe6ff"),
            blob([(860, 800), (880, 600), (1024, 560), (1170, 600), (1190, 800)], body),
            eye(970, 670, 32), eye(1080, 670, 32), tube([(1024, 560), (1024, 480)], 100, 100, "#8c8c8c"),
            blob([(400, 950), (600, 800), (1450, 800), (1650, 950), (1450, 1150), (600, 1150)], "#8c8c8c"),
            blob([(650, 1150), (1400, 1150), (1250, 1270), (800, 1270)], "#6a6a7a"),
            circle(650, 980, 55, "#ffd23f", WD), circle(1024, 1000, 55, "#e8453c", WD), circle(1400, 980, 55, "#5dbb4c", WD)]


def robot_builder():
    body = "#ffd36b"
    return [path("M-40 -40 L2090 -40 L2090 1550 L-40 1550 Z", "#e8f4ff"),
            path("M-40 1550 L2090 1550 L2090 2100 L-40 2100 Z", "#bfe39a"),
            # a tower of blocks
            path("M1250 1750 L1250 1450 L1550 1450 L1550 1750 Z", "#e8453c"),
            path("M1550 1750 L1550 1450 L1850 1450 L1850 1750 Z", "#4aa3df"),
            path("M1400 1450 L1400 1150 L1700 1150 L1700 1450 Z", "#5dbb4c"),
            path(d("M", 1400, 1150, "L", 1550, 900, "L", 1700, 1150, "Z"), "#f7923a"),
            # the robot on treads lifting a block
            blob([(300, 1700), (360, 1620), (900, 1620), (960, 1700), (900, 1790), (360, 1790)], "#6a6a7a"),
            eye(450, 1705, 35), eye(630, 1705, 35), eye(810, 1705, 35),
            blob([(380, 1150), (630, 1080), (880, 1150), (900, 1600), (630, 1640), (360, 1600)], body),
            blob([(460, 1250), (800, 1250), (810, 1450), (450, 1450)], "#ffffff", WD),
            tube([(880, 1200), (1020, 1050), (1060, 880)], 100, 100, "#8c8c8c"),
            tube([(380, 1200), (240, 1050), (220, 880)], 100, 100, "#8c8c8c"),
            path("M900 880 L1200 880 L1200 660 L900 660 Z", "#9b6bd6"),
            circle(210, 840, 70, body, WD),
            tube([(630, 1080), (630, 960)], 120, 120, "#8c8c8c"),
            blob([(460, 700), (630, 650), (800, 700), (820, 940), (630, 990), (440, 940)], body),
            eye(570, 810, 38), eye(700, 810, 38), curve([(580, 900), (635, 930), (690, 900)], WD),
            path(d("M", 450, 710, "C", 460, 560, 800, 560, 810, 710, "Z"), "#ffd23f")]


def hedgehog():
    quills = []
    for i in range(13):
        a = math.radians(190 + i * 13)
        rr = 560 if i % 2 == 0 else 470
        quills.append((1000 + rr * math.cos(a), 1350 + rr * math.sin(a) * 0.85))
    quills += [(1500, 1450), (1000, 1600), (500, 1500)]
    return [sky_ground(1550, "#bfe39a", 40), blob(quills, "#a8703c", 0.6),
            blob([(1200, 1400), (1350, 1200), (1550, 1200), (1700, 1350), (1750, 1450), (1550, 1560), (1300, 1580)],
                 "#f6e0b0"),
            ink(circle(1750, 1440, 35, INK, WD)), eye(1530, 1320, 30),
            curve([(1560, 1450), (1620, 1480), (1680, 1460)], WD),
            ellipse(1250, 1600, 90, 55, "#f6e0b0"), ellipse(800, 1600, 90, 55, "#f6e0b0"),
            # an apple on its back and a mushroom
            circle(900, 880, 120, "#e8453c"), tube([(900, 770), (935, 630)], 100, 100, "#8a5a33"),
            blob([(930, 730), (1060, 630), (1140, 710), (1010, 780)], "#5dbb4c", WD),
            tube([(350, 1750), (350, 1550)], 120, 120, "#fff4dc"),
            path(d("M", 150, 1560, "C", 150, 1310, 550, 1310, 550, 1560, "Z"), "#e8453c"),
            circle(350, 1450, 50, "#ffffff", WD),
            circle(300, 300, 120, "#ffe066"), circle(1800, 1720, 100, "#e8453c"), tube([(1800, 1620), (1810, 1570)], 100, 100,
                                                                                        "#8a5a33")]


def pig():
    skin = "#f7b6cf"
    return [sky_ground(1450, "#bfe39a", 40), blob([(300, 1850), (600, 1740), (1200, 1740), (1500, 1850), (1200, 1990), (600, 1990)], "#8a5a33"),
            circle(1750, 1680, 90, "#e8453c"),
            tube([(560, 1450), (550, 1650)], 140, 130, "#e8a0bc"), tube([(1340, 1450), (1350, 1650)], 140, 130, "#e8a0bc"),
            tube([(460, 1250), (360, 1200), (330, 1100)], 100, 100, skin),
            blob([(450, 1250), (600, 1000), (1000, 940), (1350, 1000), (1450, 1250), (1350, 1500), (1000, 1560),
                  (600, 1500)], skin),
            tube([(800, 1480), (790, 1680)], 150, 140, skin), tube([(1110, 1480), (1120, 1680)], 150, 140, skin),
            blob([(1350, 900), (1380, 700), (1550, 620), (1720, 700), (1760, 900), (1650, 1050), (1450, 1050)], skin),
            blob([(1400, 700), (1380, 540), (1500, 640)], skin, WD), blob([(1700, 700), (1740, 540), (1620, 640)], skin, WD),
            ellipse(1580, 930, 125, 88, "#ffd0e0", WD),
            ink(ellipse(1540, 930, 16, 24, INK, WD)), ink(ellipse(1620, 930, 16, 24, INK, WD)),
            eye(1490, 790, 26), eye(1670, 790, 26)]


def crest_dino():
    skin = "#5fc4b8"
    return [sky_ground(1650, "#bfe39a", 40), rock(1750, 1760, 1.0),
            tube([(750, 1350), (740, 1550), (750, 1760)], 150, 140, "#4aa89d"),
            tube([(1150, 1350), (1160, 1550), (1150, 1760)], 150, 140, "#4aa89d"),
            tube([(600, 1250), (380, 1280), (180, 1180)], 190, 110, skin),
            blob([(550, 1250), (700, 1050), (1050, 1000), (1300, 1080), (1350, 1300), (1150, 1450), (750, 1460)], skin),
            tube([(880, 1400), (870, 1570), (880, 1770)], 165, 155, skin),
            tube([(1260, 1380), (1280, 1570), (1270, 1770)], 165, 155, skin),
            tube([(1300, 1100), (1420, 850), (1480, 700)], 190, 160, skin),
            blob([(1400, 700), (1480, 600), (1650, 620), (1720, 720), (1640, 800), (1470, 790)], skin),
            # the long crest sweeping back
            tube([(1480, 640), (1350, 520), (1200, 450)], 120, 100, "#f7923a"),
            eye(1560, 680, 26), curve([(1600, 760), (1660, 770), (1710, 740)], WD),
            [ellipse(x, y, 60, 45, "#9be0d6", WD) for x, y in ((800, 1150), (1000, 1120), (1180, 1200))]]


def raptor():
    skin = "#9b6bd6"
    return [sky_ground(1650, "#e3cf94", 40), fern(250, 1680, 0.9, "#5fb548", 1),
            tube([(900, 1300), (1000, 1500), (940, 1720)], 130, 110, "#7f55b8"),
            tube([(800, 1150), (500, 1100), (250, 1000)], 180, 100, skin),
            blob([(750, 1200), (900, 1000), (1200, 980), (1350, 1100), (1300, 1300), (1050, 1380), (800, 1340)], skin),
            tube([(1150, 1300), (1250, 1500), (1200, 1720)], 140, 120, skin),
            ellipse(1230, 1740, 110, 45, skin), ellipse(960, 1740, 100, 45, "#7f55b8"),
            tube([(1300, 1130), (1420, 950)], 150, 140, skin),
            blob([(1350, 950), (1420, 820), (1600, 820), (1720, 900), (1680, 990), (1480, 1010)], skin),
            tube([(1300, 1200), (1400, 1250), (1450, 1200)], 100, 100, skin),
            eye(1500, 880, 26), curve([(1560, 950), (1630, 960), (1690, 930)], WD),
            # a stripy feather crest and a stripe along the back
            blob([(1390, 880), (1320, 700), (1480, 790)], "#ffd23f", WD),
            blob([(900, 1040), (1000, 1010), (1150, 1020), (1100, 1090), (950, 1100)], "#ffd23f", WD)]


def jack_in_box():
    return [path("M-40 -40 L2090 -40 L2090 1550 L-40 1550 Z", "#fff2d6"),
            path("M-40 1550 L2090 1550 L2090 2100 L-40 2100 Z", "#e3b98a"),
            path("M600 1750 L600 1200 L1450 1200 L1450 1750 Z", "#4aa3df"),
            round_star(1024, 1480, 150, "#ffd23f"),
            path(d("M", 600, 1200, "L", 380, 980, "L", 1170, 980, "L", 1450, 1200, "Z"), "#5dbb4c"),
            tube([(1450, 1400), (1600, 1400), (1650, 1300)], 100, 100, "#a8703c"),
            # the spring and the clown popping out
            [tube([(850, 1180 - i * 110), (1200, 1130 - i * 110)], 100, 100, c)
             for i, c in enumerate(["#e8453c", "#ffd23f", "#e8453c"])],
            circle(1024, 650, 200, "#ffdcc0"),
            path(d("M", 820, 560, "L", 1024, 180, "L", 1230, 560, "Z"), "#9b6bd6"),
            circle(1024, 170, 60, "#ffd23f", WD),
            circle(1024, 700, 60, "#e8453c", WD), eye(950, 620, 26), eye(1100, 620, 26),
            curve([(930, 770), (1024, 810), (1120, 770)], WD),
            circle(800, 680, 70, "#f7923a"), circle(1250, 680, 70, "#f7923a")]


def plush_bunny():
    fur = "#ffffff"
    return [path("M-40 -40 L2090 -40 L2090 1550 L-40 1550 Z", "#e8f4ff"),
            path("M-40 1550 L2090 1550 L2090 2100 L-40 2100 Z", "#f3d3a4"),
            blob([(400, 1800), (700, 1650), (1350, 1650), (1650, 1800), (1350, 1950), (700, 1950)], "#f7b6d2"),
            tube([(900, 560), (850, 300), (880, 150)], 160, 140, fur), tube([(1150, 560), (1200, 300), (1170, 150)], 160, 140,
                                                                              fur),
            tube([(880, 520), (860, 330)], 100, 100, "#f7b6d2", WD), tube([(1170, 520), (1190, 330)], 100, 100, "#f7b6d2", WD),
            ellipse(850, 1700, 140, 80, fur), ellipse(1200, 1700, 140, 80, fur),
            blob([(720, 1200), (850, 1000), (1024, 960), (1200, 1000), (1330, 1200), (1300, 1550), (1024, 1650),
                  (750, 1550)], fur),
            blob([(850, 1250), (1024, 1200), (1200, 1250), (1180, 1500), (1024, 1560), (870, 1500)], "#bfe6ff", WD),
            tube([(740, 1150), (600, 1300), (600, 1420)], 120, 110, fur),
            tube([(1310, 1150), (1450, 1300), (1450, 1420)], 120, 110, fur),
            blob([(760, 750), (820, 560), (1024, 500), (1230, 560), (1290, 750), (1220, 930), (1024, 980), (830, 930)], fur),
            eye(940, 720, 30), eye(1110, 720, 30),
            ink(path(blob_d([(995, 800), (1055, 800), (1025, 835)], 0.5), INK, WD)),
            curve([(975, 870), (1000, 890), (1025, 865), (1050, 890), (1075, 870)], WD),
            blob([(930, 990), (1024, 950), (1120, 990), (1120, 1060), (1024, 1030), (930, 1060)], "#e8453c", WD),
            round_star(300, 350, 110), round_star(1750, 350, 110)]


# ---- robots and dolls of their own, for the pages that shared one body ---------------------------

def town_robot(x, y, s=1.0, body="#9fc6e8"):
    """A round-headed robot on spring legs, standing on (x, y)."""
    def P(px, py):
        return (x + px * s, y + py * s)
    return [tube([P(-150, -380), P(-180, -200), P(-150, 0)], 100, 100, "#8c8c8c"),
            tube([P(150, -380), P(180, -200), P(150, 0)], 100, 100, "#8c8c8c"),
            ellipse(*P(-170, 0), 120 * s, 55 * s, "#4a4a5a"), ellipse(*P(170, 0), 120 * s, 55 * s, "#4a4a5a"),
            tube([P(-260, -820), P(-380, -650), P(-380, -480)], 100, 100, "#8c8c8c"),
            tube([P(260, -820), P(380, -650), P(380, -480)], 100, 100, "#8c8c8c"),
            circle(*P(-380, -440), 70 * s, "#ffd23f"), circle(*P(380, -440), 70 * s, "#ffd23f"),
            blob([P(-280, -880), P(0, -930), P(280, -880), P(300, -480), P(0, -380), P(-300, -480)], body),
            blob([P(-180, -790), P(180, -790), P(190, -540), P(-190, -540)], "#ffffff", WD),
            circle(*P(0, -665), 60 * s, "#e8453c", WD),
            tube([P(0, -920), P(0, -1000)], 120, 120, "#8c8c8c"),
            circle(*P(0, -1200), 230 * s, body),
            eye(*P(-80, -1220), 40 * s), eye(*P(80, -1220), 40 * s),
            curve([P(-80, -1120), P(0, -1080), P(80, -1120)], WD),
            tube([P(-160, -1380), P(-230, -1500)], 100, 100, "#8c8c8c"), circle(*P(-240, -1540), 60 * s, "#e8453c"),
            tube([P(160, -1380), P(230, -1500)], 100, 100, "#8c8c8c"), circle(*P(240, -1540), 60 * s, "#ffd23f")]


def box_robot(x, y, s=1.0, body="#f7b26a"):
    """A square robot on treads with a screen face, standing on (x, y)."""
    def P(px, py):
        return (x + px * s, y + py * s)
    return [blob([P(-300, -60), P(-240, -180), P(240, -180), P(300, -60), P(240, 40), P(-240, 40)], "#6a6a7a"),
            eye(*P(-150, -70), 35 * s), eye(*P(0, -70), 35 * s), eye(*P(150, -70), 35 * s),
            path(d("M", *P(-280, -180), "L", *P(-280, -700), "L", *P(280, -700), "L", *P(280, -180), "Z"), body),
            path(d("M", *P(-180, -600), "L", *P(180, -600), "L", *P(180, -300), "L", *P(-180, -300), "Z"), "#fff3a0", WD),
            tube([P(280, -560), P(420, -480), P(470, -330)], 100, 100, "#8c8c8c"),
            tube([P(-280, -560), P(-420, -480), P(-470, -330)], 100, 100, "#8c8c8c"),
            path(d("M", *P(-270, -720), "L", *P(-270, -1120), "L", *P(270, -1120), "L", *P(270, -720), "Z"), body),
            path(d("M", *P(-170, -1070), "L", *P(170, -1070), "L", *P(170, -780), "L", *P(-170, -780), "Z"), "#2f3a6b",
                 WD),
            circle(*P(-60, -925), 32 * s, "#7df0c8", WD), circle(*P(60, -925), 32 * s, "#7df0c8", WD),
            tube([P(0, -1120), P(0, -1230)], 100, 100, "#8c8c8c"), circle(*P(0, -1280), 65 * s, "#e8453c")]


def bubble_robot(x, y, s=1.0, body="#f28db6"):
    """A round robot floating on a little jet, its bottom at (x, y)."""
    def P(px, py):
        return (x + px * s, y + py * s)
    return [path(blob_d([P(-90, -120), P(90, -120), P(0, 60)], 0.3), "#ffd23f"),
            tube([P(-300, -500), P(-450, -560), P(-520, -700)], 100, 100, "#8c8c8c"),
            tube([P(300, -500), P(450, -560), P(520, -700)], 100, 100, "#8c8c8c"),
            circle(*P(-530, -740), 70 * s, body), circle(*P(530, -740), 70 * s, body),
            circle(*P(0, -480), 360 * s, body),
            circle(*P(0, -560), 190 * s, "#ffffff"),
            eye(*P(-70, -580), 38 * s), eye(*P(70, -580), 38 * s), curve([P(-70, -480), P(0, -440), P(70, -480)], WD),
            path(d("M", *P(-260, -300), "C", *P(-120, -230), *P(120, -230), *P(260, -300), "L", *P(220, -170), "C",
                   *P(100, -100), *P(-100, -100), *P(-220, -170), "Z"), "#ffd23f", WD),
            tube([P(0, -840), P(0, -940)], 100, 100, "#8c8c8c"), circle(*P(0, -990), 65 * s, "#4aa3df")]


def astro_robot(x, y, s=1.0, body="#f7b26a"):
    """A robot in a fishbowl helmet, standing on (x, y)."""
    def P(px, py):
        return (x + px * s, y + py * s)
    return [tube([P(-120, -420), P(-130, -200), P(-120, 0)], 130, 120, "#d9d9d9"),
            tube([P(120, -420), P(130, -200), P(120, 0)], 130, 120, "#d9d9d9"),
            ellipse(*P(-140, 10), 120 * s, 55 * s, "#4a4a5a"), ellipse(*P(140, 10), 120 * s, 55 * s, "#4a4a5a"),
            tube([P(-250, -800), P(-400, -650), P(-420, -500)], 110, 110, "#d9d9d9"),
            tube([P(250, -800), P(400, -900), P(460, -1050)], 110, 110, "#d9d9d9"),
            blob([P(-280, -880), P(0, -920), P(280, -880), P(300, -420), P(0, -380), P(-300, -420)], "#ffffff"),
            blob([P(-170, -760), P(170, -760), P(170, -540), P(-170, -540)], body, WD),
            circle(*P(-70, -650), 45 * s, "#e8453c", WD), circle(*P(70, -650), 45 * s, "#4aa3df", WD),
            circle(*P(0, -1150), 290 * s, "#dff1ff"),
            circle(*P(0, -1130), 170 * s, body),
            eye(*P(-60, -1150), 32 * s), eye(*P(60, -1150), 32 * s), curve([P(-60, -1060), P(0, -1030), P(60, -1060)], WD)]


def girl_doll(x, y, s=1.0, dress="#f28db6", hair="#8a5a33"):
    """A doll with a bob and a collared dress, standing on (x, y)."""
    skin = "#ffdcc0"

    def P(px, py):
        return (x + px * s, y + py * s)
    return [tube([P(-115, -420), P(-125, -100)], 110, 110, skin), tube([P(115, -420), P(125, -100)], 110, 110, skin),
            ellipse(*P(-140, -40), 110 * s, 60 * s, "#e8453c"), ellipse(*P(140, -40), 110 * s, 60 * s, "#e8453c"),
            tube([P(-200, -850), P(-330, -650), P(-360, -520)], 110, 110, skin),
            tube([P(200, -850), P(330, -700), P(380, -620)], 110, 110, skin),
            path(d("M", *P(-190, -900), "L", *P(190, -900), "C", *P(260, -700), *P(340, -520), *P(360, -380), "C",
                   *P(150, -330), *P(-150, -330), *P(-360, -380), "C", *P(-340, -520), *P(-260, -700), *P(-190, -900),
                   "Z"), dress),
            blob([P(-170, -910), P(0, -870), P(170, -910), P(120, -810), P(0, -790), P(-120, -810)], "#ffffff", WD),
            circle(*P(0, -620), 60 * s, "#ffd23f", WD),
            path(d("M", *P(-280, -1050), "C", *P(-300, -1450), *P(300, -1450), *P(280, -1050), "L", *P(280, -950), "L",
                   *P(-280, -950), "Z"), hair),
            blob([P(-230, -1150), P(-200, -1300), P(0, -1350), P(200, -1300), P(230, -1150), P(170, -1000), P(0, -960),
                  P(-170, -1000)], skin),
            path(d("M", *P(-240, -1160), "C", *P(-230, -1400), *P(230, -1400), *P(240, -1160), "C", *P(150, -1250),
                   *P(-150, -1250), *P(-240, -1160), "Z"), hair),
            eye(*P(-80, -1140), 30 * s), eye(*P(80, -1140), 30 * s), curve([P(-70, -1050), P(0, -1020), P(70, -1050)], WD)]


def boy_doll(x, y, s=1.0):
    """A doll in dungarees and a cap, standing on (x, y)."""
    skin = "#ffdcc0"

    def P(px, py):
        return (x + px * s, y + py * s)
    return [tube([P(-125, -480), P(-140, -100)], 140, 130, "#4aa3df"), tube([P(125, -480), P(140, -100)], 140, 130,
                                                                           "#4aa3df"),
            ellipse(*P(-160, -40), 115 * s, 60 * s, "#6b4a2e"), ellipse(*P(160, -40), 115 * s, 60 * s, "#6b4a2e"),
            tube([P(-210, -880), P(-320, -700), P(-330, -560)], 120, 110, "#e8453c"),
            tube([P(210, -880), P(320, -700), P(330, -560)], 120, 110, "#e8453c"),
            circle(*P(-330, -510), 60 * s, skin), circle(*P(330, -510), 60 * s, skin),
            blob([P(-220, -920), P(0, -950), P(220, -920), P(240, -700), P(0, -680), P(-240, -700)], "#e8453c"),
            path(d("M", *P(-230, -720), "L", *P(230, -720), "L", *P(240, -420), "L", *P(-240, -420), "Z"), "#4aa3df"),
            path(d("M", *P(-120, -700), "L", *P(120, -700), "L", *P(120, -560), "L", *P(-120, -560), "Z"), "#6fb6ea", WD),
            blob([P(-210, -1150), P(-180, -1290), P(0, -1330), P(180, -1290), P(210, -1150), P(160, -1000), P(0, -960),
                  P(-160, -1000)], skin),
            path(d("M", *P(-220, -1180), "C", *P(-220, -1440), *P(220, -1440), *P(220, -1180), "Z"), "#5dbb4c"),
            path(d("M", *P(140, -1240), "L", *P(410, -1215), "L", *P(395, -1115), "L", *P(170, -1140), "Z"), "#5dbb4c"),
            eye(*P(-75, -1110), 28 * s), eye(*P(75, -1110), 28 * s), curve([P(-70, -1030), P(0, -1000), P(70, -1030)], WD)]


def princess_doll(x, y, s=1.0):
    """A princess in a bell-shaped gown, with long hair and a crown, standing on (x, y)."""
    skin, hair = "#ffdcc0", "#ffd23f"

    def P(px, py):
        return (x + px * s, y + py * s)
    return [path(d("M", *P(-260, -1150), "C", *P(-320, -900), *P(-330, -700), *P(-300, -560), "L", *P(300, -560), "C",
                   *P(330, -700), *P(320, -900), *P(260, -1150), "Z"), hair),
            path(d("M", *P(-150, -880), "L", *P(150, -880), "C", *P(250, -500), *P(420, -250), *P(480, 0), "L", *P(-480, 0),
                   "C", *P(-420, -250), *P(-250, -500), *P(-150, -880), "Z"), "#b88ad6"),
            path(d("M", *P(-330, -320), "C", *P(-150, -250), *P(150, -250), *P(330, -320), "L", *P(370, -200), "C",
                   *P(150, -120), *P(-150, -120), *P(-370, -200), "Z"), "#f7b6d2", WD),
            tube([P(-160, -820), P(-300, -640), P(-250, -520)], 100, 100, skin),
            tube([P(160, -820), P(300, -640), P(250, -520)], 100, 100, skin),
            circle(*P(0, -560), 70 * s, "#ffd23f", WD),
            blob([P(-200, -1130), P(-170, -1260), P(0, -1300), P(170, -1260), P(200, -1130), P(150, -990), P(0, -950),
                  P(-150, -990)], skin),
            path(d("M", *P(-220, -1120), "C", *P(-220, -1380), *P(220, -1380), *P(220, -1120), "C", *P(130, -1220),
                   *P(-130, -1220), *P(-220, -1120), "Z"), hair),
            path(d("M", *P(-130, -1290), "L", *P(-160, -1470), "L", *P(-60, -1380), "L", *P(0, -1500), "L", *P(60, -1380),
                   "L", *P(160, -1470), "L", *P(130, -1290), "Z"), "#ffd23f"),
            eye(*P(-70, -1110), 28 * s), eye(*P(70, -1110), 28 * s), curve([P(-60, -1030), P(0, -1000), P(60, -1030)], WD)]


# ---- first-edition animals and dinosaurs, drawn again ------------------------------------------

def puppy():
    fur, ear = "#e0a866", "#a8703c"
    return [sky_ground(1500, "#9fd67a", 40), # a kennel behind
            path(d("M", 1450, 1550, "L", 1450, 1100, "L", 1950, 1100, "L", 1950, 1550, "Z"), "#e8453c"),
            path(d("M", 1400, 1120, "L", 1700, 850, "L", 2000, 1120, "Z"), "#a8703c"),
            path(d("M", 1600, 1550, "L", 1600, 1350, "C", 1600, 1260, 1800, 1260, 1800, 1350, "L", 1800, 1550, "Z"),
                 "#6b4a2e"),
            # the puppy sitting, wagging its tail
            tube([(1080, 1500), (1250, 1420), (1300, 1280)], 110, 100, fur),
            blob([(620, 1300), (750, 1100), (1000, 1080), (1150, 1250), (1180, 1550), (1050, 1720), (700, 1720),
                  (580, 1550)], fur),
            blob([(720, 1350), (880, 1300), (1020, 1350), (1040, 1550), (880, 1640), (720, 1560)], "#fff0d8", WD),
            ellipse(730, 1720, 110, 60, fur), ellipse(1010, 1720, 110, 60, fur),
            tube([(610, 780), (540, 900), (550, 1010)], 150, 130, ear),
            tube([(1110, 780), (1180, 900), (1170, 1010)], 150, 130, ear),
            blob([(600, 850), (660, 640), (860, 560), (1060, 640), (1120, 850), (1040, 1040), (860, 1090), (680, 1040)],
                 fur),
            ellipse(860, 960, 130, 90, "#fff0d8", WD), ink(ellipse(860, 920, 45, 32, INK, WD)),
            eye(770, 810, 34), eye(950, 810, 34), curve([(810, 1010), (860, 1040), (910, 1010)], WD),
            blob([(680, 1070), (860, 1110), (1040, 1070), (1050, 1170), (860, 1210), (670, 1170)], "#4aa3df", WD),
            circle(860, 1210, 50, "#ffd23f", WD),
            # a bone on the grass
            path(d("M", 1150, 1820, "L", 1450, 1820, "C", 1470, 1740, 1560, 1740, 1560, 1800, "C", 1620, 1800, 1620, 1900,
                   1560, 1900, "C", 1560, 1960, 1470, 1960, 1450, 1880, "L", 1150, 1880, "C", 1130, 1960, 1040, 1960,
                   1040, 1900, "C", 980, 1900, 980, 1800, 1040, 1800, "C", 1040, 1740, 1130, 1740, 1150, 1820, "Z"),
                 "#ffffff")]


def bunny_carrot():
    fur = "#ffffff"
    return [sky_ground(1550, "#9fd67a", 40), # long ears with pink insides
            tube([(840, 760), (760, 480), (780, 250)], 170, 150, fur), tube([(1040, 760), (1120, 480), (1110, 250)], 170,
                                                                             150, fur),
            tube([(830, 700), (785, 460), (790, 330)], 100, 100, "#f7b6d2", WD),
            tube([(1050, 700), (1100, 460), (1100, 330)], 100, 100, "#f7b6d2", WD),
            # body, fluffy tail, feet
            circle(1270, 1520, 110, fur),
            blob([(650, 1350), (760, 1100), (950, 1060), (1140, 1100), (1250, 1350), (1200, 1650), (950, 1760),
                  (700, 1650)], fur),
            blob([(790, 1400), (950, 1340), (1110, 1400), (1090, 1600), (950, 1680), (810, 1600)], "#f6e6f0", WD),
            ellipse(800, 1760, 130, 65, fur), ellipse(1100, 1760, 130, 65, fur),
            blob([(680, 900), (720, 720), (940, 660), (1160, 720), (1200, 900), (1120, 1060), (940, 1110), (760, 1060)],
                 fur),
            eye(850, 860, 32), eye(1030, 860, 32),
            ink(path(blob_d([(910, 940), (970, 940), (940, 975)], 0.5), INK, WD)),
            curve([(890, 1010), (915, 1035), (940, 1005), (965, 1035), (990, 1010)], WD),
            ellipse(780, 970, 55, 38, "#f7b6d2", WD), ellipse(1100, 970, 55, 38, "#f7b6d2", WD),
            # a carrot as big as its arm
            blob([(1450, 1050), (1520, 900), (1560, 1040)], "#5dbb4c", WD),
            blob([(1560, 1040), (1690, 880), (1690, 1080)], "#5dbb4c", WD),
            path(d("M", 1400, 1080, "C", 1500, 1020, 1650, 1040, 1700, 1110, "L", 1500, 1700, "Z"), "#f7923a"),
            curve([(1480, 1200), (1560, 1220)], WD), curve([(1530, 1380), (1600, 1390)], WD)]


def sea_friends():
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#7fd3f7"),
            path("M-40 2100 L" + smooth_d([(-40, 1780), (700, 1720), (1400, 1800), (2090, 1740)])[1:] + " L2090 2100 Z",
                 "#ffe1a0"),
            tube([(250, 1780), (180, 1500), (260, 1250), (200, 1050)], 110, 100, "#5dbb4c"),
            tube([(1850, 1760), (1920, 1500), (1840, 1300)], 110, 100, "#3fa45b"),
            # a round puffer fish
            circle(600, 650, 230, "#ffd23f"),
            path(blob_d([(380, 650), (240, 540), (240, 760)], 0.3), "#ffd23f", WD),
            eye(680, 600, 34), curve([(700, 720), (760, 740), (800, 700)], WD),
            [circle(600 + 160 * math.cos(math.radians(a)), 650 + 160 * math.sin(math.radians(a)), 40, "#f7923a", WD)
             for a in (200, 250, 110)],
            # a long striped fish
            path(blob_d([(1750, 1050), (1900, 950), (1900, 1150)], 0.3), "#f7923a"),
            path(d("M", 1100, 1050, "C", 1200, 880, 1600, 880, 1760, 1050, "C", 1600, 1220, 1200, 1220, 1100, 1050, "Z"),
                 "#f7923a"),
            blob([(1330, 950), (1400, 940), (1420, 1050), (1400, 1160), (1330, 1150), (1310, 1050)], "#ffffff", WD),
            blob([(1530, 960), (1590, 970), (1610, 1050), (1590, 1130), (1530, 1140), (1510, 1050)], "#ffffff", WD),
            eye(1200, 1020, 30),
            # a starfish and a shell on the sand
            round_star(1100, 1850, 150, "#f28db6"),
            path(d("M", 1500, 1900, "C", 1500, 1720, 1750, 1720, 1750, 1900, "Z"), "#ffffff"),
            curve([(1625, 1745), (1625, 1900)], WD),
            [circle(x, y, r, "#ffffff", WD) for x, y, r in ((900, 400, 60), (980, 260, 45), (1500, 600, 55), (1600, 450, 40))]]


def turtle_duck():
    return [sky_ground(1150, "#9fd67a", 40), puffy_cloud(450, 330, 1.0), circle(1700, 330, 140, "#ffe066"),
            blob([(250, 1500), (500, 1300), (1550, 1300), (1850, 1500), (1550, 1720), (500, 1720)], "#7fd3f7"),
            # reeds
            tube([(200, 1350), (210, 1000)], 100, 100, "#5dbb4c"), ellipse(210, 950, 50, 110, "#a8703c"),
            tube([(1900, 1350), (1890, 980)], 100, 100, "#5dbb4c"), ellipse(1890, 930, 50, 110, "#a8703c"),
            # the duck floating
            blob([(1050, 1450), (1150, 1320), (1450, 1320), (1550, 1420), (1450, 1540), (1150, 1540)], "#ffd23f"),
            blob([(1200, 1400), (1300, 1360), (1420, 1420), (1300, 1470)], "#ffe98a", WD),
            circle(1180, 1200, 130, "#ffd23f"),
            path(blob_d([(1070, 1170), (910, 1220), (1070, 1280)], 0.3), "#f7923a", WD),
            eye(1160, 1160, 28),
            # the turtle walking on the bank
            tube([(420, 1760), (380, 1880)], 120, 120, "#7fd05e"), tube([(800, 1760), (840, 1880)], 120, 120, "#7fd05e"),
            tube([(900, 1680), (1050, 1640), (1150, 1580)], 150, 140, "#7fd05e"),
            blob([(1100, 1580), (1150, 1480), (1300, 1480), (1350, 1580), (1250, 1660)], "#7fd05e"),
            eye(1250, 1540, 26),
            path(d("M", 300, 1760, "C", 300, 1380, 950, 1380, 950, 1760, "Z"), "#5dbb4c"),
            path("M280 1740 L970 1740 L970 1840 L280 1840 Z", "#a8703c"),
            blob([(520, 1520), (625, 1480), (730, 1520), (700, 1640), (550, 1640)], "#a6e07a", WD)]


def stegosaurus():
    skin, plate = "#b88ad6", "#ffd23f"
    return [sky_ground(1650, "#9fd67a", 40),
            # plates along the back, behind the body
            [path(blob_d([(x - 110, y + 80), (x, y - 150), (x + 110, y + 80)], 0.5), plate)
             for x, y in ((620, 1050), (850, 920), (1100, 920), (1330, 1030))],
            tube([(700, 1400), (690, 1560), (700, 1760)], 160, 150, "#9b6bd6"),
            tube([(1200, 1400), (1210, 1560), (1200, 1760)], 160, 150, "#9b6bd6"),
            tube([(520, 1300), (330, 1330), (180, 1260)], 180, 110, skin),
            tube([(200, 1250), (150, 1150)], 100, 100, "#fff4dc"), tube([(260, 1280), (250, 1170)], 100, 100, "#fff4dc"),
            blob([(470, 1320), (620, 1100), (1000, 1020), (1380, 1100), (1500, 1300), (1300, 1460), (750, 1470)], skin),
            tube([(850, 1420), (840, 1580), (850, 1770)], 170, 160, skin),
            tube([(1320, 1400), (1340, 1580), (1330, 1770)], 170, 160, skin),
            tube([(1450, 1250), (1580, 1250), (1680, 1280)], 180, 160, skin),
            blob([(1640, 1220), (1740, 1180), (1850, 1240), (1840, 1340), (1700, 1350)], skin),
            eye(1750, 1250, 24), curve([(1770, 1310), (1810, 1320), (1840, 1300)], WD)]


def longneck_volcano():
    skin = "#7fd0a0"
    return [sky_ground(1600, "#9fd67a", 40),
            path(d("M", 1150, 1620, "L", 1450, 900, "L", 1650, 900, "L", 1950, 1620, "Z"), "#a8703c"),
            path(d("M", 1450, 900, "C", 1500, 1050, 1550, 980, 1550, 1060, "C", 1580, 980, 1620, 1050, 1650, 900, "Z"),
                 "#e8453c", WD),
            puffy_cloud(1550, 700, 0.9), puffy_cloud(400, 300, 1.0),
            tube([(600, 1400), (590, 1560), (600, 1780)], 160, 150, "#5fb588"),
            tube([(1000, 1400), (1010, 1560), (1000, 1780)], 160, 150, "#5fb588"),
            tube([(450, 1300), (250, 1350), (100, 1300)], 180, 110, skin),
            blob([(400, 1300), (550, 1120), (900, 1080), (1150, 1150), (1200, 1350), (1000, 1480), (600, 1480)], skin),
            tube([(720, 1420), (710, 1580), (720, 1790)], 170, 160, skin),
            tube([(1100, 1400), (1120, 1580), (1110, 1790)], 170, 160, skin),
            tube([(1050, 1160), (1000, 850), (920, 600), (950, 450)], 190, 150, skin),
            blob([(880, 470), (960, 360), (1120, 360), (1200, 450), (1120, 530), (960, 540)], skin),
            eye(1050, 430, 26), curve([(1090, 500), (1140, 505), (1180, 480)], WD),
            ellipse(750, 1250, 65, 48, "#bff0d8", WD), ellipse(950, 1230, 60, 45, "#bff0d8", WD)]


def pterodactyl():
    skin = "#f28db6"
    return [path("M-40 -40 L2090 -40 L2090 2100 L-40 2100 Z", "#dff1ff"),
            sky_ground(1700, "#9fd67a", 50),
            path(d("M", 100, 1720, "L", 400, 1150, "L", 600, 1150, "L", 900, 1720, "Z"), "#a8703c"),
            puffy_cloud(1650, 300, 0.9), puffy_cloud(350, 500, 0.8),
            # wide wings, a round body, the crested head with a long beak
            path(d("M", 1000, 900, "C", 800, 650, 500, 600, 250, 700, "C", 500, 780, 700, 900, 950, 1050, "Z"), skin),
            path(d("M", 1100, 900, "C", 1300, 650, 1600, 600, 1850, 700, "C", 1600, 780, 1400, 900, 1150, 1050, "Z"), skin),
            blob([(950, 900), (1050, 820), (1150, 900), (1160, 1100), (1050, 1200), (940, 1100)], skin),
            blob([(1000, 980), (1050, 950), (1100, 980), (1100, 1100), (1050, 1140), (1000, 1100)], "#fbd0e0", WD),
            tube([(1000, 1180), (970, 1290)], 100, 100, "#f7923a"), tube([(1100, 1180), (1130, 1290)], 100, 100, "#f7923a"),
            blob([(980, 820), (1000, 700), (1100, 660), (1180, 720), (1160, 820), (1060, 850)], skin),
            tube([(1050, 690), (950, 600), (880, 560)], 110, 100, "#9b6bd6"),
            path(blob_d([(1150, 715), (1420, 760), (1150, 830)], 0.3), "#ffd23f", WD),
            eye(1090, 740, 26), circle(1750, 1150, 120, "#ffe066"), round_star(300, 1000, 100, "#ffffff"),
            path(d("M", 370, 1170, "C", 380, 960, 620, 960, 630, 1170, "Z"), "#e8453c")]
