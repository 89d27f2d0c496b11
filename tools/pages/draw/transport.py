from kit import *
import portraits
import vehicles

F = "transport"


def car(x, y, s=1.0, body="#e8453c"):
    """Car standing on (x, y)."""
    return [path("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x - 480 * s, y - 130 * s, x - 480 * s, y - 330 * s, x - 470 * s, y - 400 * s, x - 300 * s, y - 410 * s,
                x - 180 * s, y - 640 * s, x + 150 * s, y - 660 * s, x + 260 * s, y - 420 * s,
                x + 480 * s, y - 400 * s, x + 490 * s, y - 330 * s, x + 480 * s, y - 130 * s)), body),
            path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % tuple(fmt(v) for v in (
                x - 240 * s, y - 420 * s, x - 150 * s, y - 580 * s, x - 20 * s, y - 590 * s, x - 20 * s, y - 590 * s,
                x - 20 * s, y - 420 * s)), "#bfe6ff", WD),
            path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % tuple(fmt(v) for v in (
                x + 40 * s, y - 420 * s, x + 40 * s, y - 590 * s, x + 130 * s, y - 590 * s, x + 200 * s, y - 420 * s,
                x + 40 * s, y - 420 * s)), "#bfe6ff", WD),
            circle(x + 420 * s, y - 300 * s, 45 * s, "#ffd84a", WD),
            wheel(x - 270 * s, y - 130 * s, 130 * s), wheel(x + 270 * s, y - 130 * s, 130 * s)]


def bus(x, y, s=1.0):
    items = [rect(x - 650 * s, y - 760 * s, 1300 * s, 620 * s, "#ffd23f", r=80 * s),
             rect(x - 650 * s, y - 400 * s, 1300 * s, 100 * s, "#f7923a", r=0)]
    for i in range(4):
        items.append(rect(x - 560 * s + i * 280 * s, y - 680 * s, 200 * s, 200 * s, "#bfe6ff", r=30 * s))
    items += [circle(x + 600 * s, y - 220 * s, 40 * s, "#ffffff", WD),
              wheel(x - 380 * s, y - 140 * s, 130 * s), wheel(x + 380 * s, y - 140 * s, 130 * s)]
    return items


def train(x, y, s=1.0):
    items = [rect(x - 300 * s, y - 720 * s, 330 * s, 520 * s, "#e8453c", r=30 * s),
             rect(x - 250 * s, y - 660 * s, 230 * s, 190 * s, "#bfe6ff", r=24 * s),
             rect(x + 30 * s, y - 480 * s, 420 * s, 280 * s, "#4aa3df", r=30 * s),
             rect(x + 300 * s, y - 680 * s, 100 * s, 200 * s, "#555555", r=20 * s),
             rect(x - 340 * s, y - 800 * s, 410 * s, 90 * s, "#555555", r=30 * s),
             poly([(x + 450 * s, y - 330 * s), (x + 560 * s, y - 200 * s), (x + 450 * s, y - 200 * s)], "#ffd84a", WD),
             cloud(x + 370 * s, y - 870 * s, 0.7), ]
    items += wheel(x - 200 * s, y - 130 * s, 110 * s) + wheel(x + 130 * s, y - 130 * s, 90 * s) + wheel(x + 430 * s, y - 130 * s, 90 * s)
    return items


def bus_stop(x, y):
    """A round sign on a pole, standing on (x, y)."""
    return [rect(x - 30, y - 620, 60, 620, "#8c8c8c", r=30, width=WD), circle(x, y - 700, 120, "#4aa3df")]


def wagon(x, y, s=1.0, fill="#5dbb4c"):
    return [rect(x - 260 * s, y - 480 * s, 520 * s, 280 * s, fill, r=30 * s),
            rect(x - 200 * s, y - 430 * s, 160 * s, 130 * s, "#ffd84a", r=20 * s, width=WD),
            rect(x + 40 * s, y - 430 * s, 160 * s, 130 * s, "#ffd84a", r=20 * s, width=WD),
            wheel(x - 150 * s, y - 130 * s, 90 * s), wheel(x + 150 * s, y - 130 * s, 90 * s)]


def plane(x, y, s=1.0):
    return [path("M%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
                x - 80 * s, y, x - 320 * s, y + 380 * s, x - 180 * s, y + 380 * s, x + 150 * s, y)), "#4aa3df"),
            path("M%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
                x - 520 * s, y - 30 * s, x - 620 * s, y - 260 * s, x - 520 * s, y - 260 * s, x - 380 * s, y - 40 * s)), "#e8453c"),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x - 600 * s, y - 60 * s, x - 200 * s, y - 160 * s, x + 400 * s, y - 110 * s,
                x + 620 * s, y - 40 * s, x + 400 * s, y + 90 * s, x - 200 * s, y + 140 * s, x - 600 * s, y - 60 * s)), "#ffffff"),
            path("M%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
                x - 60 * s, y - 40 * s, x - 280 * s, y - 420 * s, x - 150 * s, y - 420 * s, x + 160 * s, y - 60 * s)), "#4aa3df"),
            circle(x + 300 * s, y - 40 * s, 50 * s, "#bfe6ff", WD), circle(x + 150 * s, y - 50 * s, 50 * s, "#bfe6ff", WD),
            circle(x, y - 55 * s, 50 * s, "#bfe6ff", WD)]


def sailboat(x, y, s=1.0):
    return [ink(rect(x - 30 * s, y - 800 * s, 60 * s, 700 * s, INK, r=20 * s, width=WD)),
            poly([(x + 50 * s, y - 780 * s), (x + 50 * s, y - 200 * s), (x + 440 * s, y - 200 * s)], "#ffffff"),
            poly([(x - 50 * s, y - 680 * s), (x - 50 * s, y - 200 * s), (x - 350 * s, y - 200 * s)], "#ffd84a"),
            path("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x - 500 * s, y - 160 * s, x + 500 * s, y - 160 * s, x + 420 * s, y, x + 300 * s, y + 20 * s,
                x - 300 * s, y + 20 * s, x - 420 * s, y, x - 500 * s, y - 160 * s)), "#e8453c"),
            rect(x + 10 * s, y - 900 * s, 160 * s, 100 * s, "#5dbb4c", r=10 * s, width=WD)]


def rocket(x, y, s=1.0):
    return [poly([(x - 150 * s, y - 300 * s), (x - 330 * s, y - 60 * s), (x - 150 * s, y - 100 * s)], "#e8453c"),
            poly([(x + 150 * s, y - 300 * s), (x + 330 * s, y - 60 * s), (x + 150 * s, y - 100 * s)], "#e8453c"),
            path(d("M", x, y - 1100 * s, "Q", x + 200 * s, y - 850 * s, x + 170 * s, y - 500 * s,
                   "L", x + 150 * s, y - 120 * s, "L", x - 150 * s, y - 120 * s, "L", x - 170 * s, y - 500 * s,
                   "Q", x - 200 * s, y - 850 * s, x, y - 1100 * s, "Z"), "#ffffff"),
            circle(x, y - 650 * s, 95 * s, "#bfe6ff"),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x - 110 * s, y - 120 * s, x - 80 * s, y + 150 * s, x, y + 260 * s, x + 80 * s, y + 150 * s, x + 110 * s, y - 120 * s)),
                 "#ffd84a"),
            rect(x - 120 * s, y - 190 * s, 240 * s, 110 * s, "#555555", r=24 * s)]


def balloon(x, y, s=1.0, fill="#e8453c"):
    return [line("M%s %s L%s %s" % tuple(fmt(v) for v in (x - 120 * s, y + 230 * s, x - 80 * s, y + 420 * s))),
            line("M%s %s L%s %s" % tuple(fmt(v) for v in (x + 120 * s, y + 230 * s, x + 80 * s, y + 420 * s))),
            blob([(x, y - 330 * s), (x + 280 * s, y - 120 * s), (x + 160 * s, y + 200 * s), (x, y + 260 * s),
                  (x - 160 * s, y + 200 * s), (x - 280 * s, y - 120 * s)], fill),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x, y - 330 * s, x - 120 * s, y - 40 * s, x, y + 260 * s, x + 120 * s, y - 40 * s, x, y - 330 * s)), "#ffd84a"),
            rect(x - 110 * s, y + 410 * s, 220 * s, 160 * s, "#a8703c", r=20 * s)]


def road(y):
    m = y + (2048 - y) * 0.72  # the middle line runs below the wheels
    return [rect(-20, y, 2088, 2100 - y, "#8c8c8c", width=W),
            rect(150, m - 50, 300, 100, "#ffffff", r=40), rect(850, m - 50, 300, 100, "#ffffff", r=40),
            rect(1550, m - 50, 300, 100, "#ffffff", r=40)]


def sea(y):
    return path("M-40 2100 L-40 %s Q200 %s 400 %s T800 %s T1200 %s T1600 %s T2090 %s L2090 2100 Z" % (
        y, y - 60, y, y, y, y, y), "#6ec1f0")


def pages():
    yield "car", "Little Car", vehicles.little_car()
    yield "bus", "School Bus", vehicles.school_bus()
    yield "train", "Choo-choo Train", [
        ground(1400, "#8fd16a", 50, 1), rect(-20, 1700, 2088, 70, "#a8703c"),
        cloud(400, 300, 1.0), cloud(1500, 260, 0.9), tree(1800, 1450, 0.7),
        train(600, 1715, 1.1), wagon(1350, 1715, 1.1, "#5dbb4c")]
    yield "plane", "Airplane", portraits.airplane()
    yield "sailboat", "Sailboat", vehicles.sailboat()
    yield "rocket", "Rocket", vehicles.rocket()
    yield "tractor", "Tractor", portraits.tractor()
    yield "helicopter", "Helicopter", portraits.helicopter()
    yield "bicycle", "Bicycle", portraits.bicycle()
    yield "submarine", "Submarine", portraits.submarine()
    yield "fire-truck", "Fire Engine", portraits.fire_truck()
    yield "balloon", "Hot-Air Balloon", portraits.balloon_ride()


if __name__ == "__main__":
    for stem, name, items in pages():
        write(F, stem, svg(F + "-" + stem, name, "Drawing", items))
