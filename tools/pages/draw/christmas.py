from kit import *
import portraits

F = "christmas"
SK = "Drawing"


def snowman(x, y, s=1.0):
    """Snowman standing on (x, y)."""
    return [circle(x, y - 280 * s, 280 * s, "#ffffff"),
            circle(x, y - 700 * s, 200 * s, "#ffffff"),
            circle(x, y - 1030 * s, 150 * s, "#ffffff"),
            # scarf
            rect(x - 170 * s, y - 905 * s, 340 * s, 80 * s, "#e8453c", r=40 * s),
            rect(x + 60 * s, y - 860 * s, 80 * s, 220 * s, "#e8453c", r=30 * s, rot=-12),
            # hat
            rect(x - 120 * s, y - 1490 * s, 240 * s, 290 * s, "#3b5fa8", r=30 * s),
            rect(x - 120 * s, y - 1380 * s, 240 * s, 95 * s, "#ffd84a", r=0),
            rect(x - 190 * s, y - 1260 * s, 380 * s, 95 * s, "#3b5fa8", r=35 * s),
            # carrot nose
            path(blob_d([(x - 10 * s, y - 1060 * s), (x + 200 * s, y - 1005 * s), (x - 10 * s, y - 950 * s)], 0.3), "#f7923a", WD),
            dot(x - 60 * s, y - 1085 * s, 22 * s), dot(x + 50 * s, y - 1085 * s, 22 * s),
            line("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (
                x - 100 * s, y - 935 * s, x - 50 * s, y - 900 * s, x, y - 915 * s))),
            dot(x, y - 770 * s, 26 * s), dot(x, y - 650 * s, 26 * s), dot(x, y - 330 * s, 30 * s),
            # stick arms
            path("M%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
                x - 190 * s, y - 720 * s, x - 470 * s, y - 880 * s, x - 435 * s, y - 960 * s,
                x - 170 * s, y - 810 * s)), "#a8703c", WD),
            path("M%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
                x + 190 * s, y - 720 * s, x + 470 * s, y - 880 * s, x + 435 * s, y - 960 * s,
                x + 170 * s, y - 810 * s)), "#a8703c", WD)]


def snowflake(cx, cy, r):
    items = []
    for i in range(3):
        a = math.radians(i * 60)
        items.append(line("M%s %s L%s %s" % tuple(fmt(v) for v in (
            cx - r * math.cos(a), cy - r * math.sin(a), cx + r * math.cos(a), cy + r * math.sin(a))), 12))
    return items


def gift(x, y, w, h, box="#e8453c", ribbon="#ffd84a"):
    """Present standing on (x, y)."""
    w = max(w, 280)
    return [rect(x - w / 2, y - h, w, h, box, r=16),
            rect(x - 32, y - h, 64, h, ribbon, r=0, width=WD),
            ellipse(x - 70, y - h - 40, 70, 42, ribbon, WD, rot=20),
            ellipse(x + 70, y - h - 40, 70, 42, ribbon, WD, rot=-20),
            circle(x, y - h - 30, 34, ribbon, WD)]


def xmas_tree(x, y, s=1.0):
    items = [rect(x - 60 * s, y - 160 * s, 120 * s, 160 * s, "#a8703c", r=16 * s)]
    for w, top, bottom in [(480, 640, 160), (390, 960, 520), (290, 1230, 840)]:
        items.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
            x - w * s, y - bottom * s, x, y - (bottom - 60) * s, x + w * s, y - bottom * s,
            x + 30 * s, y - top * s, x, y - (top + 30) * s, x - 30 * s, y - top * s)), "#3fa45b"))
    for ox, oy, c in [(-220, 260, "#e8453c"), (160, 330, "#ffd84a"), (-60, 600, "#4aa3df"),
                      (200, 650, "#e8453c"), (-170, 760, "#ffd84a"), (60, 950, "#f28db6")]:
        items.append(circle(x + ox * s, y - oy * s, 42 * s, c, WD))
    items.append(star(x, y - 1290 * s, 130 * s, "#ffd84a"))
    return items


def pages():
    yield "snowman", "Snowman", [
        ground(1620, "#ffffff", 50),
        snowman(1020, 1760),
        pine(300, 1640, 1.0), pine(1750, 1600, 1.1),
        snowflake(300, 300, 70), snowflake(1350, 250, 80), snowflake(1500, 620, 55), snowflake(520, 640, 60),
        moon(1780, 330, 140)]
    yield "tree", "Christmas Tree", [
        rect(-20, 1650, 2088, 420, "#ffe2b8"),
        xmas_tree(1024, 1700),
        gift(430, 1820, 300, 240, "#4aa3df", "#ffd84a"),
        gift(1640, 1840, 320, 200, "#e8453c", "#5dbb4c"),
        gift(1260, 1880, 200, 170, "#9b6bd6", "#ffd84a"),
        snowflake(280, 300, 70), snowflake(1800, 360, 70)]


def reindeer(x, y, s=1.0):
    """Reindeer standing on (x, y), facing right."""
    b = "#c08a55"
    items = []
    for lx in (-260, -80, 110, 280):
        items.append(rect(x + lx * s - 45 * s, y - 330 * s, 90 * s, 330 * s, b, r=40 * s))
        items.append(rect(x + lx * s - 55 * s, y - 70 * s, 110 * s, 70 * s, "#6b4a2e", r=30 * s))
    items += [ellipse(x, y - 420 * s, 360 * s, 190 * s, b),
              ellipse(x - 330 * s, y - 520 * s, 70 * s, 45 * s, "#f6e3c6", WD, rot=-30),
              rect(x + 170 * s, y - 800 * s, 150 * s, 420 * s, b, r=70 * s, rot=20),
              ellipse(x + 340 * s, y - 860 * s, 170 * s, 130 * s, b)]
    # antlers as fat branches
    for side in (-1, 1):
        ax = x + 300 * s + side * 60 * s
        items.append(path("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
            ax - 35 * s, y - 960 * s, ax - 35 * s + side * 30 * s, y - 1220 * s, ax + side * 150 * s, y - 1290 * s,
            ax + side * 190 * s, y - 1200 * s, ax + 45 * s + side * 70 * s, y - 1130 * s, ax + 40 * s, y - 960 * s)),
                          "#8a5a33", WD))
    items += [ellipse(x + 210 * s, y - 940 * s, 75 * s, 45 * s, b, WD, rot=-30),
              circle(x + 500 * s, y - 850 * s, 55 * s, "#e8453c"),
              dot(x + 380 * s, y - 900 * s, 20 * s),
              line("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (
                  x + 360 * s, y - 790 * s, x + 410 * s, y - 760 * s, x + 450 * s, y - 800 * s)))]
    return items


def santa(x, y, s=1.0):
    """Santa standing on (x, y)."""
    red, white, skin = "#e8453c", "#ffffff", "#ffd3b0"
    return [rect(x - 200 * s, y - 160 * s, 160 * s, 160 * s, "#2b2b2b", r=50 * s),
            rect(x + 40 * s, y - 160 * s, 160 * s, 160 * s, "#2b2b2b", r=50 * s),
            blob([(x, y - 860 * s), (x + 280 * s, y - 650 * s), (x + 330 * s, y - 180 * s), (x, y - 120 * s),
                  (x - 330 * s, y - 180 * s), (x - 280 * s, y - 650 * s)], red),
            rect(x - 340 * s, y - 320 * s, 680 * s, 90 * s, "#3b2a1e", r=30 * s),
            rect(x - 70 * s, y - 340 * s, 140 * s, 130 * s, "#ffd84a", r=20 * s),
            circle(x - 360 * s, y - 430 * s, 75 * s, white, WD),
            circle(x + 360 * s, y - 430 * s, 75 * s, white, WD),
            blob([(x, y - 500 * s), (x + 230 * s, y - 720 * s), (x + 200 * s, y - 900 * s), (x - 200 * s, y - 900 * s),
                  (x - 230 * s, y - 720 * s)], white),
            circle(x, y - 980 * s, 190 * s, skin),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x - 200 * s, y - 1080 * s, x - 40 * s, y - 1440 * s, x + 300 * s, y - 1300 * s,
                x + 150 * s, y - 1250 * s, x + 200 * s, y - 1080 * s)), red),
            rect(x - 230 * s, y - 1175 * s, 460 * s, 100 * s, white, r=45 * s),
            circle(x + 320 * s, y - 1290 * s, 65 * s, white),
            blob([(x - 170 * s, y - 910 * s), (x - 80 * s, y - 880 * s), (x, y - 920 * s), (x + 80 * s, y - 880 * s),
                  (x + 170 * s, y - 910 * s), (x + 70 * s, y - 800 * s), (x - 70 * s, y - 800 * s)], white, WD),
            circle(x, y - 960 * s, 45 * s, "#ff9c8a", WD),
            dot(x - 70 * s, y - 1010 * s, 20 * s), dot(x + 70 * s, y - 1010 * s, 20 * s)]


def gingerbread(x, y, s=1.0, fill="#c98a4b"):
    """Gingerbread friend standing on (x, y)."""
    return [blob([(x, y - 900 * s), (x + 150 * s, y - 760 * s), (x + 120 * s, y - 620 * s), (x + 380 * s, y - 560 * s),
                  (x + 370 * s, y - 440 * s), (x + 170 * s, y - 430 * s), (x + 300 * s, y - 60 * s),
                  (x + 150 * s, y), (x, y - 240 * s), (x - 150 * s, y), (x - 300 * s, y - 60 * s),
                  (x - 170 * s, y - 430 * s), (x - 370 * s, y - 440 * s), (x - 380 * s, y - 560 * s),
                  (x - 120 * s, y - 620 * s), (x - 150 * s, y - 760 * s)], fill),
            dot(x - 50 * s, y - 790 * s, 20 * s), dot(x + 50 * s, y - 790 * s, 20 * s),
            line("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x - 50 * s, y - 720 * s, x, y - 690 * s, x + 50 * s, y - 720 * s))),
            circle(x, y - 520 * s, 38 * s, "#e8453c", WD), circle(x, y - 380 * s, 38 * s, "#5dbb4c", WD),
            ellipse(x - 110 * s, y - 610 * s, 70 * s, 45 * s, "#4aa3df", WD, rot=25),
            ellipse(x + 110 * s, y - 610 * s, 70 * s, 45 * s, "#4aa3df", WD, rot=-25),
            circle(x, y - 610 * s, 36 * s, "#4aa3df", WD)]


def stocking(x, y, fill="#e8453c"):
    return [path("M%s %s L%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x - 90, y, x + 90, y, x + 90, y + 320, x + 90, y + 430, x - 30, y + 430, x - 120, y + 430,
                x - 200, y + 430, x - 200, y + 350, x - 200, y + 270, x - 90, y + 250)), fill),
            rect(x - 120, y - 70, 240, 100, "#ffffff", r=30)]


def fireplace():
    return [rect(400, 1000, 1248, 800, "#d9805a"),
            rect(340, 920, 1368, 120, "#a8703c", r=30),
            path("M620 1800 L620 1380 Q1024 1130 1428 1380 L1428 1800 Z", "#5a4034"),
            path("M780 1790 Q760 1580 880 1520 Q900 1620 960 1600 Q960 1450 1050 1400 Q1100 1560 1150 1580 "
                 "Q1200 1520 1240 1560 Q1300 1680 1260 1790 Z", "#f7923a"),
            path("M880 1790 Q870 1650 950 1630 Q1000 1680 1040 1610 Q1130 1680 1160 1790 Z", "#ffd84a"),
            rect(700, 1760, 650, 60, "#8a5a33", r=30)]


def pages_more():
    yield "reindeer", "Reindeer", portraits.reindeer()
    yield "santa", "Santa", [
        rect(-20, 1700, 2088, 400, "#ffe2b8"),
        santa(900, 1820, 1.0),
        gift(1560, 1820, 360, 300, "#5dbb4c", "#e8453c"),
        gift(1560, 1520, 240, 180, "#4aa3df", "#ffd84a"),
        snowflake(1700, 300, 80), snowflake(400, 800, 60)]
    yield "gingerbread", "Gingerbread Friends", [
        rect(-20, 1720, 2088, 400, "#bfe6ff"),
        gingerbread(620, 1760, 1.2),
        gingerbread(1440, 1760, 1.05, "#b5773c"),
        heart(1040, 500, 140, "#f28db6")]
    yield "fireplace", "Fireplace", [
        rect(-20, 1800, 2088, 300, "#a8703c"),
        fireplace(),
        stocking(600, 1040), stocking(1024, 1040, "#5dbb4c"), stocking(1450, 1040, "#4aa3df"),
        circle(1024, 560, 230, "#5dbb4c"), circle(1024, 560, 120, "#ffffff"),
        rect(960, 740, 128, 80, "#e8453c", r=20)]
    yield "penguin", "Penguin", portraits.penguin()
    yield "sleigh", "Sleigh with Presents", portraits.sleigh()
    yield "bells", "Christmas Bells", portraits.bells()
    yield "polar-bear", "Polar Bear", portraits.polar_bear()
    yield "gingerbread-house", "Gingerbread House", portraits.gingerbread_house()
    yield "snow-globe", "Snow Globe", portraits.snow_globe()


if __name__ == "__main__":
    for stem, name, items in list(pages()) + list(pages_more()):
        write(F, stem, svg(F + "-" + stem, name, SK, items))
