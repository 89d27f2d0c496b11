"""Water-coloring pictures: full colour, revealed by the child's brush."""
from kit import *
from characters import fish, bubbles, longneck, palm, volcano, duck, turtle, pond, bunny, carrot, robot, ball
from transport import sailboat, train, wagon
from christmas import snowman, pine, gift

F = "water-coloring"


def sky(top, bottom, name="sky"):
    return ('<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs>\n'
            '<rect x="0" y="0" width="2048" height="2048" fill="url(#%s)"/>' % (name, top, bottom, name))


def pages():
    yield "sea", "Under the Sea", [sky("#7fd3f7", "#1f6fb5"), rect(-20, 1700, 2088, 400, "#f3d99b"),
                                    fish(700, 700, 1.3), fish(1400, 1100, 1.1, "#ffd84a", True), fish(600, 1450, 0.9, "#f28db6"),
                                    path(d("M", 1600, 1710, "Q", 1500, 1450, 1620, 1250, "Q", 1700, 1450, 1680, 1710, "Z"), "#4fbf5a"),
                                    bubbles([(1100, 400, 50), (1180, 280, 40), (1700, 700, 55), (300, 300, 45)])]
    yield "dinosaur", "Dinosaur Valley", [sky("#ffd59a", "#ff9f6b"), ground(1500, "#7cc95a", 40), volcano(1500, 1500, 1.1),
                                          palm(300, 1700, 1.1), longneck(900, 1900, 0.95), sun(300, 280, 150)]
    yield "sailing", "Sailing Day", [sky("#9ad8ff", "#e8f7ff"), path(d("M", -40, 2100, "L", -40, 1450, "Q", 1000, 1350, 2090, 1450, "L", 2090, 2100, "Z"), "#3d8fe0"),
                                     sailboat(950, 1550, 1.3), sun(1700, 330, 150), cloud(500, 380, 1.1)]
    yield "winter", "Winter Friend", [sky("#b9d7ff", "#eef6ff"), ground(1620, "#ffffff", 50), snowman(1020, 1760),
                                      pine(300, 1640, 1.0), pine(1750, 1600, 1.1), gift(1500, 1850, 260, 200)]
    yield "pond", "Duck Pond", [sky("#a6e3ff", "#e9fbff"), ground(1200, "#8fd16a", 30, 2), sun(1750, 300, 140), pond(1024, 1550),
                                duck(1200, 1600, 0.9), turtle(520, 1950, 0.9), tree(300, 1250, 0.8)]
    yield "train", "Train Ride", [sky("#c9b8ff", "#ffe0f0"), ground(1400, "#8fd16a", 50, 1), rect(-20, 1700, 2088, 70, "#a8703c"),
                                  sun(1750, 320, 140), cloud(400, 300, 1.0), train(600, 1760, 1.1), wagon(1350, 1760, 1.1, "#5dbb4c")]


if __name__ == "__main__":
    for stem, name, items in pages():
        write(F, stem, svg("water-" + stem, name, "Drawing", items))
