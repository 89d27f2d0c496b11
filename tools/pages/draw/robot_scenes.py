"""Robot pages drawn one by one around the robots of portraits.py: each scene its own things (a robot
dog and its ball, a flag on the moon, a garland, a clock tower and a house), without the kit's sun, clouds and rocket. y down.
"""
from kit import W, WD, INK, blob, path, ink, circle, ellipse, d
from portraits import tube, curve, eye, sky_ground, round_star, box_robot, astro_robot, bubble_robot, town_robot


def robot_dog():
    body, metal = "#ffd23f", "#8c8c8c"
    dog = [
        # tail with a ball on its tip, four legs with round feet
        tube([(1020, 1450), (930, 1330), (910, 1230)], 100, 100, metal), circle(905, 1170, 70, "#e8453c"),
        # the far legs a step behind the near ones
        [tube([(x, 1560), (x - 5, 1790)], 110, 110, "#6a6a7a") for x in (1150, 1540)],
        [ellipse(x, 1810, 72, 50, "#4a4a5a") for x in (1160, 1550)],
        [tube([(x, 1560), (x - 5, 1820)], 110, 110, metal) for x in (1060, 1440)],
        [ellipse(x, 1840, 72, 50, "#4a4a5a") for x in (1050, 1430)],
        blob([(1000, 1450), (1100, 1330), (1350, 1310), (1600, 1350), (1660, 1480), (1600, 1620), (1300, 1650),
              (1050, 1620)], body),
        blob([(1200, 1420), (1460, 1420), (1470, 1540), (1190, 1540)], "#ffffff", WD),
        # neck, head with a floppy ear, an eye and a round nose
        tube([(1550, 1360), (1610, 1190)], 120, 120, metal),
        blob([(1500, 1120), (1540, 990), (1680, 950), (1800, 990), (1870, 1090), (1840, 1190), (1700, 1230), (1560, 1220)],
             body),
        blob([(1570, 990), (1480, 1040), (1450, 1190), (1530, 1230), (1610, 1100)], "#f7923a"),
        eye(1720, 1060, 30), ink(circle(1865, 1095, 34, INK, WD)),
        curve([(1730, 1160), (1790, 1180), (1840, 1150)], WD)]
    return [sky_ground(1400, "#9fd67a", 40),
            box_robot(480, 1820, 0.9),
            # the ball between them
            circle(1020, 760, 120, "#4aa3df"), curve([(910, 720), (1020, 770), (1130, 720)], WD),
            dog]


def space_robot():
    return [round_star(300, 320, 110), round_star(1000, 260, 100), round_star(1220, 470, 100),
            # the Earth far away
            circle(1650, 420, 220, "#4aa3df"),
            blob([(1540, 330), (1620, 290), (1680, 350), (1640, 430), (1560, 430)], "#5dbb4c", WD),
            blob([(1700, 500), (1780, 470), (1790, 560), (1720, 580)], "#5dbb4c", WD),
            # the moon's ground with its craters
            path("M-40 2100 L-40 1700 C300 1640 600 1720 1000 1680 C1400 1640 1700 1720 2090 1670 L2090 2100 Z",
                 "#c9c1b5"),
            ellipse(1180, 1930, 150, 55, "#a89f92", WD), ellipse(1750, 1820, 120, 45, "#a89f92", WD),
            ellipse(260, 1960, 110, 45, "#a89f92", WD),
            # a flag planted beside the robot
            ink(path(d("M", 1350, 1720, "L", 1350, 900), "none", 44)),
            blob([(1370, 920), (1600, 880), (1810, 940), (1800, 1190), (1600, 1140), (1370, 1180)], "#e8453c"),
            curve([(1370, 1050), (1600, 1010), (1805, 1065)], WD),
            astro_robot(700, 1900, 0.95)]


def wheel_robot(x, y, s=1.0, body="#8fd16a"):
    """A tall robot balancing on one wheel, its wheel on (x, y)."""
    def P(px, py):
        return (x + px * s, y + py * s)
    return [tube([P(0, -150), P(0, -500)], 110, 110, "#8c8c8c"),
            circle(*P(0, -150), 150 * s, "#4a4a5a"), circle(*P(0, -150), 56 * s, "#d9d9d9", WD),
            tube([P(-200, -820), P(-380, -740), P(-470, -600)], 100, 100, "#8c8c8c"),
            tube([P(200, -820), P(380, -900), P(440, -1080)], 100, 100, "#8c8c8c"),
            circle(*P(-480, -560), 70 * s, "#ffd23f"), circle(*P(450, -1130), 70 * s, "#ffd23f"),
            blob([P(-220, -940), P(0, -980), P(220, -940), P(240, -520), P(0, -470), P(-240, -520)], body),
            blob([P(-130, -850), P(130, -850), P(140, -620), P(-140, -620)], "#fff3a0", WD),
            path(d("M", *P(-230, -1000), "C", *P(-230, -1400), *P(230, -1400), *P(230, -1000), "Z"), body),
            eye(*P(-75, -1150), 34 * s), eye(*P(75, -1150), 34 * s),
            curve([P(-70, -1070), P(0, -1040), P(70, -1070)], WD),
            tube([P(0, -1290), P(0, -1380)], 100, 100, "#8c8c8c"), circle(*P(0, -1430), 65 * s, "#e8453c")]


def garland(y):
    """A string of round pennants from edge to edge."""
    items = [curve([(-40, y - 40), (500, y + 40), (1024, y + 70), (1550, y + 40), (2090, y - 40)], WD)]
    colours = ["#e8453c", "#ffd23f", "#4aa3df", "#5dbb4c", "#f28db6", "#f7923a"]
    for i, cx in enumerate((180, 500, 820, 1230, 1550, 1870)):
        top = y + 70 - abs(cx - 1024) * abs(cx - 1024) / 1024 / 10
        items.append(path(d("M", cx - 110, top, "L", cx + 110, top, "C", cx + 100, top + 120, cx + 40, top + 220, cx,
                            top + 250, "C", cx - 40, top + 220, cx - 100, top + 120, cx - 110, top, "Z"), colours[i]))
    return items


def robot_friends():
    return [sky_ground(1650, "#9fd67a", 30), garland(220),
            bubble_robot(580, 1700, 0.85), wheel_robot(1450, 1900, 0.9)]


def robot_in_town():
    return [
        # a clock tower on the left
        path(d("M", 60, 1660, "L", 60, 760, "C", 60, 520, 420, 520, 420, 760, "L", 420, 1660, "Z"), "#cfd8e8"),
        circle(240, 780, 115, "#ffffff"), ink(circle(240, 780, 24, INK, WD)),
        path(d("M", 240, 780, "L", 240, 700), "none", WD), path(d("M", 240, 780, "L", 300, 810), "none", WD),
        path(d("M", 160, 1560, "L", 160, 1180, "C", 160, 1060, 320, 1060, 320, 1180, "L", 320, 1560, "Z"), "#fff3a0", WD),
        # a house with a curved roof and a round window on the right
        path(d("M", 1620, 1660, "L", 1620, 1180, "L", 2090, 1180, "L", 2090, 1660, "Z"), "#ffd9a0"),
        path(d("M", 1550, 1200, "C", 1650, 1080, 1740, 940, 1840, 860, "C", 1940, 940, 2010, 1060, 2100, 1160, "L", 2100, 1200, "Z"),
             "#e8574a"),
        circle(1840, 1070, 70, "#bfe6ff", WD),
        path(d("M", 1740, 1660, "L", 1740, 1420, "C", 1740, 1320, 1920, 1320, 1920, 1420, "L", 1920, 1660, "Z"),
             "#a8703c", WD),
        # the pavement with its kerb
        path(d("M", -40, 1650, "L", 2090, 1650, "L", 2090, 2100, "L", -40, 2100, "Z"), "#c9c1b5"),
        curve([(-40, 1960), (1024, 1975), (2090, 1960)], WD),
        town_robot(1024, 1900, 0.95)]
