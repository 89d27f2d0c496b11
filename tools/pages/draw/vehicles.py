"""Transport subjects drawn one by one (car, bus, sailboat, rocket): each its own curved silhouette, with
one or two things of its own around it instead of the kit's sun and clouds. Pixels of the 2048 page, y down.
"""
import math

from kit import W, WD, INK, blob, smooth_d, path, ink, circle, ellipse, d, group
from portraits import tube, curve, eye, sky_ground, round_star, crescent


def _wheel(cx, cy, r=160, tyre="#4a4a5a", hub="#d9d9d9"):
    """A tyre with a wide hub: the tyre ring stays a fingertip wide."""
    return [circle(cx, cy, r, tyre), circle(cx, cy, r * 0.36, hub, WD)]


def _road(top):
    """A road from edge to edge with rounded dashes down its middle."""
    mid = top + (2100 - top) * 0.55
    return [path(d("M", -40, top, "L", 2090, top, "L", 2090, 2100, "L", -40, 2100, "Z"), "#9a9aa6"),
            [path(d("M", x, mid - 45, "L", x + 260, mid - 45, "L", x + 260, mid + 45, "L", x, mid + 45, "Z"), "#ffffff",
                  WD) for x in (120, 620, 1120, 1620)]]


def traffic_light(x, ground):
    return [tube([(x, ground), (x, 1000)], 100, 100, "#6a6a7a"),
            blob([(x - 130, 520), (x, 470), (x + 130, 520), (x + 140, 1010), (x, 1050), (x - 140, 1010)], "#4a4a5a"),
            circle(x, 620, 82, "#e8453c", WD), circle(x, 790, 82, "#ffd23f", WD), circle(x, 960, 82, "#5dbb4c", WD)]


def little_car():
    body, glass = "#e8453c", "#bfe6ff"
    return [sky_ground(1250, "#9fd67a", 40), _road(1560),
            traffic_light(260, 1640),
            # a tree behind the road
            tube([(1900, 1570), (1905, 1300), (1890, 1120)], 130, 110, "#a8703c"),
            blob([(1890, 760), (2030, 820), (2080, 980), (2010, 1140), (1880, 1180), (1760, 1130), (1700, 990),
                  (1750, 830)], "#5dbb4c"),
            # the car: a round roof over a low body with a bumper at each end
            blob([(560, 1560), (520, 1400), (600, 1290), (760, 1250), (880, 1010), (1090, 930), (1300, 990),
                  (1430, 1230), (1640, 1270), (1730, 1390), (1710, 1560), (1120, 1600)], body),
            path(d("M", 900, 1250, "C", 940, 1110, 1000, 1030, 1080, 1010, "L", 1080, 1250, "Z"), glass, WD),
            path(d("M", 1140, 1250, "L", 1140, 1010, "C", 1240, 1020, 1310, 1110, 1350, 1250, "Z"), glass, WD),
            curve([(1110, 1250), (1110, 1480)], WD), ink(circle(1180, 1320, 22, INK, WD)),
            circle(1660, 1360, 62, "#ffe066", WD), circle(575, 1380, 55, "#f7923a", WD),
            tube([(1600, 1540), (1760, 1520)], 100, 100, "#d9d9d9"), tube([(640, 1545), (480, 1525)], 100, 100, "#d9d9d9"),
            _wheel(820, 1590), _wheel(1430, 1590)]


def school_bus():
    body, glass = "#ffd23f", "#bfe6ff"
    return [sky_ground(1200, "#9fd67a", 40), _road(1600),
            # the bus stop: a sign with a little bus on it
            ink(path(d("M", 200, 1660, "L", 200, 700), "none", 44)),
            blob([(60, 430), (200, 400), (340, 430), (360, 600), (340, 740), (200, 770), (60, 740), (40, 600)], "#4aa3df"),
            path(d("M", 110, 500, "L", 290, 500, "L", 290, 660, "L", 110, 660, "Z"), "#ffffff", WD),
            # a long body, the bonnet in front, the door behind the driver
            blob([(460, 1620), (420, 1300), (440, 920), (520, 840), (1400, 830), (1490, 900), (1520, 1120), (1780, 1150),
                  (1880, 1260), (1890, 1620), (1200, 1650)], body),
            [path(d("M", x, 930, "L", x + 170, 930, "L", x + 170, 1110, "L", x, 1110, "Z"), glass, WD)
             for x in (530, 750, 970)],
            path(d("M", 1200, 930, "L", 1420, 930, "L", 1440, 1560, "L", 1200, 1560, "Z"), glass, WD),
            curve([(1320, 930), (1320, 1560)], WD),
            curve([(440, 1240), (900, 1250), (1190, 1250)], WD),
            circle(1820, 1330, 62, "#ffffff", WD),
            tube([(1760, 1590), (1930, 1590)], 100, 100, "#6a6a7a"),
            _wheel(700, 1640), _wheel(1600, 1640)]


def _leaping_fish(cx, cy, lean=-30):
    """A round fish, nose up and to the right, with a fan tail."""
    a = math.radians(lean)

    def P(u, v):
        return (cx + u * math.cos(a) - v * math.sin(a), cy + u * math.sin(a) + v * math.cos(a))
    return [blob([P(-150, 0), P(-290, -110), P(-320, 0), P(-290, 110)], "#ffd23f"),
            blob([P(-190, 0), P(-90, -100), P(60, -120), P(190, -60), P(210, 0), P(190, 50), P(60, 110), P(-90, 95)],
                 "#f7923a"),
            curve([P(-40, -105), P(-10, 0), P(-40, 95)], WD), eye(*P(120, -30), 24)]


def sailboat():
    sea, hull = "#6ec1f0", "#e8453c"
    return [
        # a lighthouse on its rock, out to sea
        blob([(1580, 1420), (1640, 1320), (1800, 1280), (1960, 1310), (2060, 1420)], "#b9b0a4"),
        path(d("M", 1720, 1330, "L", 1750, 820, "L", 1890, 820, "L", 1920, 1330, "Z"), "#ffffff"),
        path(d("M", 1752, 820, "L", 1888, 820, "L", 1899, 1000, "L", 1741, 1000, "Z"), "#e8453c", WD),
        path(d("M", 1731, 1160, "L", 1909, 1160, "L", 1920, 1330, "L", 1720, 1330, "Z"), "#e8453c", WD),
        path(d("M", 1730, 820, "L", 1910, 820, "L", 1910, 690, "L", 1730, 690, "Z"), "#ffe066"),
        path(d("M", 1700, 700, "C", 1730, 560, 1910, 560, 1940, 700, "Z"), "#e8453c"),
        # the sea behind the boat
        path("M-40 2100 L" + smooth_d([(-40, 1460), (400, 1410), (900, 1470), (1400, 1410), (2090, 1450)])[1:] +
             " L2090 2100 Z", sea),
        # mast, two curved sails and a pennant
        ink(path(d("M", 1000, 500, "L", 1000, 1450), "none", 44)),
        path(d("M", 1012, 520, "C", 1280, 700, 1470, 1000, 1540, 1340, "L", 1012, 1340, "Z"), "#ffffff"),
        path(d("M", 1012, 960, "C", 1150, 925, 1300, 925, 1425, 1001), "none", WD),
        path(d("M", 988, 620, "C", 800, 850, 660, 1100, 560, 1340, "L", 988, 1340, "Z"), "#ffe066"),
        path(d("M", 1020, 470, "C", 1100, 430, 1180, 470, 1260, 440, "L", 1230, 560, "C", 1160, 580, 1090, 550, 1020, 590,
               "Z"), "#5dbb4c", WD),
        # the hull with its round windows
        blob([(380, 1390), (1020, 1420), (1660, 1390), (1560, 1620), (1300, 1690), (740, 1690), (480, 1620)], hull),
        circle(780, 1540, 60, "#bfe6ff", WD), circle(1020, 1555, 60, "#bfe6ff", WD), circle(1260, 1540, 60, "#bfe6ff", WD),
        # a wave in front, where the hull sits in the water
        path("M-40 2100 L" + smooth_d([(-40, 1700), (350, 1640), (700, 1700), (1050, 1650), (1450, 1710), (1800, 1650),
                                       (2090, 1700)])[1:] + " L2090 2100 Z", "#4aa3df"),
        curve([(150, 1900), (450, 1860), (800, 1910)], WD), curve([(1200, 1930), (1550, 1880), (1900, 1920)], WD),
        # a fish leaping out of the waves
        _leaping_fish(350, 1120)]


def rocket():
    body, trim, glass = "#ffffff", "#e8453c", "#bfe6ff"
    ship = [
        # smoke, then the flame under the nozzle
        blob([(870, 1470), (1178, 1470), (1225, 1640), (1165, 1820), (1090, 1750), (1024, 1900), (958, 1750), (883, 1820),
              (823, 1640)], "#f7923a"),
        blob([(1024, 1480), (1095, 1530), (1095, 1590), (1024, 1645), (953, 1590), (953, 1530)], "#ffe066", WD),
        path(d("M", 900, 1360, "L", 1148, 1360, "L", 1110, 1480, "L", 938, 1480, "Z"), "#8c8c8c"),
        # fins behind the hull
        path(d("M", 840, 1030, "C", 690, 1090, 610, 1250, 620, 1450, "L", 870, 1330, "Z"), trim),
        path(d("M", 1208, 1030, "C", 1358, 1090, 1438, 1250, 1428, 1450, "L", 1178, 1330, "Z"), trim),
        # the nose cone and the hull share one curve
        path(d("M", 850, 620, "C", 880, 470, 950, 380, 1024, 340, "C", 1098, 380, 1168, 470, 1198, 620, "C", 1110, 665,
               938, 665, 850, 620, "Z"), trim),
        path(d("M", 850, 620, "C", 938, 665, 1110, 665, 1198, 620, "C", 1250, 820, 1250, 1150, 1190, 1370, "L", 858, 1370,
               "C", 798, 1150, 798, 820, 850, 620, "Z"), body),
        circle(1024, 860, 120, glass), circle(1024, 1130, 72, glass, WD)]
    # the planet's ring: the whole ring behind, the planet, then the ring's front half across it
    planet = [ellipse(0, 0, 400, 135, "#ffd23f"), circle(0, 0, 230, "#b88ad6"),
              path(d("M", -400, 0, "C", -400, 170, 400, 170, 400, 0, "C", 190, 15, -190, 15, -400, 0, "Z"), "#ffd23f")]
    return [round_star(250, 250, 110), round_star(1750, 1650, 100), round_star(330, 1450, 100),
            crescent(1700, 350, 200),
            group(planet, "translate(450 720) rotate(-15)"),
            group(ship, "rotate(18 1024 1100)")]
