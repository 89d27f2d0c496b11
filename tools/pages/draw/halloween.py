from kit import *
import portraits

F = "halloween"


def pumpkin(x, y, s=1.0, fill="#f7923a", face_on=True):
    """Pumpkin sitting on (x, y)."""
    sw = max(120 * s, 135)
    items = [rect(x - sw / 2, y - 440 * s - sw * 1.2, sw, sw * 1.3, "#5dbb4c", r=30 * s, rot=12),
             ellipse(x, y - 250 * s, 330 * s, 250 * s, fill),
             line("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x - 110 * s, y - 480 * s, x - 220 * s, y - 250 * s, x - 110 * s, y - 15 * s)), W),
             line("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x + 110 * s, y - 480 * s, x + 220 * s, y - 250 * s, x + 110 * s, y - 15 * s)), W)]
    if face_on and s >= 0.9:
        items += [poly([(x - 150 * s, y - 300 * s), (x - 70 * s, y - 380 * s), (x - 10 * s, y - 300 * s)], "#ffd84a", WD),
                  poly([(x + 10 * s, y - 300 * s), (x + 70 * s, y - 380 * s), (x + 150 * s, y - 300 * s)], "#ffd84a", WD),
                  path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                      x - 170 * s, y - 200 * s, x, y - 140 * s, x + 170 * s, y - 200 * s, x, y - 20 * s, x - 170 * s, y - 200 * s)),
                       "#ffd84a", WD)]
    return items


def ghost(x, y, s=1.0, fill="#ffffff"):
    """Ghost floating with its centre at (x, y)."""
    return [blob([(x, y - 380 * s), (x + 240 * s, y - 200 * s), (x + 260 * s, y + 200 * s), (x + 300 * s, y + 330 * s),
                  (x + 150 * s, y + 290 * s), (x + 60 * s, y + 350 * s), (x - 60 * s, y + 290 * s), (x - 170 * s, y + 350 * s),
                  (x - 300 * s, y + 300 * s), (x - 250 * s, y + 150 * s), (x - 240 * s, y - 200 * s)], fill),
            dot(x - 80 * s, y - 120 * s, 32 * s), dot(x + 80 * s, y - 120 * s, 32 * s),
            ellipse(x, y + 20 * s, 50 * s, 65 * s, "#2b2b2b", WD, extra='class="cg-ink"'),
            ellipse(x - 160 * s, y - 20 * s, 42 * s, 28 * s, "#f28db6", WD), ellipse(x + 160 * s, y - 20 * s, 42 * s, 28 * s, "#f28db6", WD)]


def bat(x, y, s=1.0, fill="#6b5aa8"):
    s = max(s, 1.15)
    return [path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x, y - 40 * s,
                x - 200 * s, y - 170 * s, x - 360 * s, y - 60 * s,
                x - 300 * s, y - 30 * s, x - 270 * s, y + 40 * s,
                x - 190 * s, y + 20 * s, x - 120 * s, y + 60 * s,
                x + 120 * s, y + 60 * s, x + 190 * s, y + 20 * s,
                x + 270 * s, y + 40 * s, x + 300 * s, y - 30 * s,
                x + 360 * s, y - 60 * s, x, y - 40 * s)), fill),
            circle(x, y - 10 * s, 95 * s, fill),
            ink(poly([(x - 90 * s, y - 40 * s), (x - 75 * s, y - 190 * s), (x - 10 * s, y - 90 * s)], INK, WD)),
            ink(poly([(x + 90 * s, y - 40 * s), (x + 75 * s, y - 190 * s), (x + 10 * s, y - 90 * s)], INK, WD)),
            dot(x - 35 * s, y - 20 * s, 15 * s), dot(x + 35 * s, y - 20 * s, 15 * s)]


def cat(x, y, s=1.0, fill="#4a4a5a"):
    """Sitting cat on (x, y)."""
    return [path("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (x + 120 * s, y - 120 * s, x + 420 * s, y - 200 * s, x + 340 * s, y - 480 * s)),
                 "none", 60 * s),
            blob([(x, y - 560 * s), (x + 220 * s, y - 400 * s), (x + 260 * s, y - 60 * s), (x + 150 * s, y),
                  (x - 150 * s, y), (x - 260 * s, y - 60 * s), (x - 220 * s, y - 400 * s)], fill),
            poly([(x - 215 * s, y - 690 * s), (x - 180 * s, y - 960 * s), (x - 20 * s, y - 800 * s)], fill, WD),
            poly([(x + 215 * s, y - 690 * s), (x + 180 * s, y - 960 * s), (x + 20 * s, y - 800 * s)], fill, WD),
            ellipse(x, y - 680 * s, 230 * s, 190 * s, fill),
            ellipse(x - 92 * s, y - 700 * s, 80 * s, 90 * s, "#c8f06a", WD), ellipse(x + 92 * s, y - 700 * s, 80 * s, 90 * s, "#c8f06a", WD),
            ink(ellipse(x - 92 * s, y - 700 * s, 10 * s, 40 * s, INK, WD)), ink(ellipse(x + 92 * s, y - 700 * s, 10 * s, 40 * s, INK, WD)),
            poly([(x - 30 * s, y - 620 * s), (x + 30 * s, y - 620 * s), (x, y - 590 * s)], "#f28db6", 8),
            ellipse(x - 90 * s, y - 40 * s, 80 * s, 45 * s, fill, WD), ellipse(x + 90 * s, y - 40 * s, 80 * s, 45 * s, fill, WD)]


def witch_hat(x, y, s=1.0):
    s = max(s, 0.8)
    return [ellipse(x, y, 330 * s, 90 * s, "#6b5aa8"),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x - 190 * s, y - 20 * s, x - 60 * s, y - 400 * s, x + 180 * s, y - 620 * s, x + 60 * s, y - 350 * s, x + 190 * s, y - 20 * s)),
                 "#6b5aa8"),
            rect(x - 180 * s, y - 130 * s, 360 * s, 90 * s, "#5dbb4c", r=10 * s),
            rect(x - 55 * s, y - 140 * s, 110 * s, 110 * s, "#ffd84a", r=14 * s, width=WD)]


def haunted_house(x, y, s=1.0):
    return [rect(x - 330 * s, y - 700 * s, 660 * s, 700 * s, "#9b8fc0"),
            poly([(x - 400 * s, y - 680 * s), (x, y - 1080 * s), (x + 400 * s, y - 680 * s)], "#5a4a8a"),
            rect(x + 120 * s, y - 1100 * s, 110 * s, 260 * s, "#7a6a9a"),
            rect(x - 90 * s, y - 300 * s, 180 * s, 300 * s, "#6b4a2e", r=90 * s),
            rect(x - 250 * s, y - 560 * s, 150 * s, 150 * s, "#ffd84a", r=75 * s),
            rect(x + 100 * s, y - 560 * s, 150 * s, 150 * s, "#ffd84a", r=75 * s),
            circle(x, y - 820 * s, 70 * s, "#ffd84a")]


def cauldron(x, y, s=1.0):
    return [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x - 330 * s, y - 420 * s, x - 360 * s, y, x, y, x + 360 * s, y, x + 330 * s, y - 420 * s)), "#4a4a5a"),
            ellipse(x, y - 420 * s, 360 * s, 80 * s, "#7fd05e"),
            circle(x - 120 * s, y - 560 * s, 60 * s, "#b8f08a"), circle(x + 90 * s, y - 620 * s, 80 * s, "#b8f08a"),
            circle(x + 10 * s, y - 760 * s, 50 * s, "#b8f08a")]


def candy(x, y, s=1.0, fill="#f28db6"):
    s = max(s, 1.2)
    return [poly([(x - 70 * s, y), (x - 190 * s, y - 80 * s), (x - 190 * s, y + 80 * s)], fill, WD),
            poly([(x + 70 * s, y), (x + 190 * s, y - 80 * s), (x + 190 * s, y + 80 * s)], fill, WD),
            ellipse(x, y, 110 * s, 80 * s, fill)]


def web(x, y, r):
    items = []
    for i in range(5):
        a = math.radians(90 + i * 22.5)
        items.append(line("M%s %s L%s %s" % (fmt(x), fmt(y), fmt(x + r * math.cos(a) * -1), fmt(y + r * math.sin(a)))))
    for k in (0.45, 0.8):
        pts = []
        for i in range(5):
            a = math.radians(90 + i * 22.5)
            pts.append((x - r * k * math.cos(a), y + r * k * math.sin(a)))
        items.append(line("M" + " L".join("%s %s" % (fmt(px), fmt(py)) for px, py in pts)))
    return items


def pages():
    night = "#2f3a6b"
    yield "pumpkins", "Pumpkin Patch", portraits.pumpkins()
    yield "ghost", "Friendly Ghost", [
        ground(1650, "#9b8fc0", 30), moon(360, 360, 180),
        ghost(1040, 900, 1.4),
        pumpkin(400, 1880, 0.7), pumpkin(1650, 1880, 0.75, "#ffb04a"),
        star(1700, 260, 80), star(1500, 520, 60)]
    yield "bats", "Bats and Moon", [
        ground(1680, "#6b8f5a", 40), circle(1024, 760, 520, "#fff3a0"),
        bat(700, 600, 1.0), bat(1350, 900, 1.2), bat(1500, 300, 0.7),
        haunted_house(1024, 1800, 0.75)]
    yield "black-cat", "Black Cat", [
        rect(-20, 1700, 2088, 400, "#a8703c"),
        cat(900, 1780, 1.25), pumpkin(1550, 1830, 0.75),
        witch_hat(500, 700, 0.6)]
    yield "haunted-house", "Spooky House", [
        ground(1700, "#8fd16a", 30),
        haunted_house(1100, 1790, 1.2),
        ghost(1760, 700, 0.6), bat(420, 800, 0.7), pumpkin(300, 1900, 0.55)]
    yield "cauldron", "Magic Pot", [
        rect(-20, 1720, 2088, 400, "#9b8fc0"),
        cauldron(1024, 1760, 1.3), witch_hat(1024, 500, 0.8),
        candy(360, 1500, 1.0), candy(1700, 1450, 1.0, "#5dbb4c")]
    yield "broom", "Cat on a Broom", portraits.broom()
    yield "candy", "Bucket of Sweets", portraits.candy_bag()
    yield "spider", "Friendly Spider", portraits.spider()
    yield "monster", "Little Monster", portraits.monster()
    yield "lantern", "Lantern", portraits.lantern()
    yield "pumpkin-cart", "Pumpkin Cart", portraits.pumpkin_cart()


if __name__ == "__main__":
    for stem, name, items in pages():
        write(F, stem, svg(F + "-" + stem, name, "Drawing", items))
