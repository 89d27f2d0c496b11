"""Color-by-number pages. Numbers and their bucket paint: 1 red, 2 orange, 3 yellow, 4 green,
5 blue, 6 brown, 7 pink. Every region carries a number (data-number on it or on a group around it)."""
from kit import *
import portraits
from transport import car, sailboat, rocket, balloon
from characters import fish, carrot

F = "paint-by-number"
PAINT = {1: "#e8453c", 2: "#f7923a", 3: "#ffd23f", 4: "#5dbb4c", 5: "#4aa3df", 6: "#a86b3c", 7: "#f28db6"}


def n(number, items):
    """Gives a number to every region drawn by `items`; fills show the bucket's paint."""
    body = "\n".join(flat([items]))
    body = re.sub(r'fill="#[0-9a-fA-F]{3,6}"', 'fill="%s"' % PAINT[number], body)
    return '<g data-number="%d">\n%s\n</g>' % (number, body)


import re  # noqa: E402


def sky():
    return n(5, rect(-20, -20, 2088, 2088, "#4aa3df"))


def pages():
    yield "fish", "Number Fish", portraits.number_fish(n)
    yield "house", "Number House", [sky(), n(4, ground(1650, "#fff", 30)), n(3, rect(620, 950, 800, 780, "#fff")),
                                     n(1, poly([(520, 980), (1020, 480), (1520, 980)], "#fff")),
                                     n(6, rect(920, 1380, 200, 350, "#fff", r=90)),
                                     n(5, [rect(700, 1080, 200, 200, "#fff", r=20), rect(1140, 1080, 200, 200, "#fff", r=20)]),
                                     n(3, circle(1750, 330, 170, "#fff"))]
    yield "tree", "Number Apple Tree", [sky(), n(4, ground(1600, "#fff", 40, 1)),
                                         n(6, rect(930, 1100, 180, 650, "#fff", r=40)),
                                         n(4, blob([(1020, 300), (1450, 480), (1500, 900), (1200, 1180), (800, 1180), (540, 900), (600, 480)])),
                                         n(1, [circle(800, 700, 75), circle(1200, 650, 75), circle(1050, 950, 75), circle(1300, 950, 75), circle(760, 980, 75)]),
                                         n(3, circle(300, 300, 170))]
    yield "car", "Number Car", [sky(), n(4, ground(1300, "#fff", 20)), n(6, rect(-20, 1550, 2088, 520, "#fff")),
                                 n(1, car(1024, 1750, 1.4)[:1]), n(5, car(1024, 1750, 1.4)[1:3]), n(3, car(1024, 1750, 1.4)[3:4]), n(7, car(1024, 1750, 1.4)[4:]), n(3, circle(1750, 330, 170))]
    yield "balloons", "Number Balloons", [sky(), n(4, ground(1700, "#fff", 40)),
                                           n(1, balloon(600, 700, 1.2)[:3]), n(3, balloon(600, 700, 1.2)[3]), n(6, balloon(600, 700, 1.2)[4]), n(7, balloon(1400, 600, 1.1)[:3]), n(2, balloon(1400, 600, 1.1)[3]), n(6, balloon(1400, 600, 1.1)[4]),
                                           n(3, circle(1024, 1200, 160)), n(2, circle(300, 1500, 90)), n(2, circle(1750, 1500, 90))]
    yield "boat", "Number Boat", [sky(), n(5, path(d("M", -40, 2100, "L", -40, 1500, "Q", 500, 1400, 1024, 1500, "Q", 1500, 1600, 2090, 1480, "L", 2090, 2100, "Z"))),
                                   sailboat(1000, 1560, 1.5)[0], n(7, sailboat(1000, 1560, 1.5)[1]), n(3, sailboat(1000, 1560, 1.5)[2]), n(1, sailboat(1000, 1560, 1.5)[3]), n(4, sailboat(1000, 1560, 1.5)[4]), n(3, circle(1700, 330, 160))]
    yield "rocket", "Number Rocket", [sky(), n(1, rocket(1024, 1600, 1.3)[:2]), n(7, rocket(1024, 1600, 1.3)[2]), n(5, rocket(1024, 1600, 1.3)[3]), n(2, rocket(1024, 1600, 1.3)[4]), n(6, rocket(1024, 1600, 1.3)[5]), n(3, [moon(330, 330, 170), star(1650, 400, 140), star(400, 1200, 120)]),
                                       n(4, ground(1820, "#fff", 40))]
    yield "carrots", "Number Garden", [sky(), n(6, ground(1100, "#fff", 30)),
                                        n(2, [carrot(500, 1450, 1.6), carrot(1024, 1450, 1.6), carrot(1550, 1450, 1.6)]),
                                        n(3, circle(1750, 330, 170)), n(7, heart(400, 400, 140))]

    yield "cat", "Number Cat", portraits.number_cat(n)
    yield "butterfly", "Number Butterfly", portraits.number_butterfly(n)
    yield "snail", "Number Snail", portraits.number_snail(n)
    yield "ice-cream", "Number Ice Cream", portraits.number_ice_cream(n)
    yield "owl", "Number Owl", portraits.number_owl(n)
    yield "truck", "Number Truck", portraits.number_truck(n)
    yield "turtle", "Number Turtle", portraits.number_turtle(n)
    yield "flowers", "Number Flowers", portraits.number_flowers(n)

if __name__ == "__main__":
    for stem, name, items in pages():
        write(F, stem, svg("number-" + stem, name, "Numbers Drawing", items))
