"""Robots, animals, dinosaurs and dolls."""
from kit import *
import portraits
import robot_scenes
from transport import balloon


def robots():
    yield "ball", "Robot and Ball", portraits.robot_kicker()
    yield "city", "Robot in Town", robot_scenes.robot_in_town()
    yield "dog", "Robot Dog", robot_scenes.robot_dog()
    yield "rocket", "Space Robot", robot_scenes.space_robot()
    yield "flowers", "Robot Gardener", portraits.robot_gardener()
    yield "friends", "Robot Friends", robot_scenes.robot_friends()
    yield "drummer", "Robot Drummer", portraits.robot_drummer()
    yield "baker", "Robot Baker", portraits.robot_baker()
    yield "painter", "Robot Painter", portraits.robot_painter()
    yield "kite", "Robot and Kite", portraits.robot_kite()
    yield "ufo", "Robot in a Flying Saucer", portraits.robot_ufo()
    yield "builder", "Robot Builder", portraits.robot_builder()


# ---- animals -------------------------------------------------------------------------------

def dog(x, y, s=1.0, fur="#d9a066"):
    return [rect(x - 230 * s, y - 260 * s, 100 * s, 260 * s, fur, r=45 * s),
            rect(x + 130 * s, y - 260 * s, 100 * s, 260 * s, fur, r=45 * s),
            path(d("M", x - 330 * s, y - 420 * s, "Q", x - 480 * s, y - 600 * s, x - 430 * s, y - 700 * s), "none", 60 * s),
            ellipse(x, y - 400 * s, 340 * s, 190 * s, fur),
            ellipse(x + 320 * s, y - 700 * s, 210 * s, 190 * s, fur),
            ellipse(x + 160 * s, y - 720 * s, 80 * s, 160 * s, "#a8703c", rot=20),
            ellipse(x + 480 * s, y - 720 * s, 80 * s, 160 * s, "#a8703c", rot=-20),
            dot(x + 260 * s, y - 740 * s, 22 * s), dot(x + 380 * s, y - 740 * s, 22 * s),
            ellipse(x + 320 * s, y - 650 * s, 45 * s, 32 * s, "#2b2b2b", WD, extra='class="cg-ink"'),
            line(d("M", x + 260 * s, y - 590 * s, "Q", x + 320 * s, y - 550 * s, x + 380 * s, y - 590 * s)),
            rect(x + 170 * s, y - 540 * s, 300 * s, 60 * s, "#e8453c", r=30 * s)]


def kitty(x, y, s=1.0, fur="#f7b26a"):
    return [path(d("M", x + 120 * s, y - 120 * s, "Q", x + 420 * s, y - 200 * s, x + 340 * s, y - 480 * s), "none", 60 * s),
            blob([(x, y - 560 * s), (x + 220 * s, y - 400 * s), (x + 260 * s, y - 60 * s), (x + 150 * s, y),
                  (x - 150 * s, y), (x - 260 * s, y - 60 * s), (x - 220 * s, y - 400 * s)], fur),
            poly([(x - 200 * s, y - 700 * s), (x - 170 * s, y - 930 * s), (x - 40 * s, y - 800 * s)], fur, WD),
            poly([(x + 200 * s, y - 700 * s), (x + 170 * s, y - 930 * s), (x + 40 * s, y - 800 * s)], fur, WD),
            ellipse(x, y - 680 * s, 230 * s, 190 * s, fur),
            dot(x - 80 * s, y - 700 * s, 24 * s), dot(x + 80 * s, y - 700 * s, 24 * s),
            ink(poly([(x - 35 * s, y - 630 * s), (x + 35 * s, y - 630 * s), (x, y - 595 * s)], "#2b2b2b", 8)),
            line(d("M", x - 120 * s, y - 620 * s, "L", x - 250 * s, y - 640 * s)),
            line(d("M", x + 120 * s, y - 620 * s, "L", x + 250 * s, y - 640 * s)),
            ellipse(x - 90 * s, y - 40 * s, 80 * s, 45 * s, fur, WD), ellipse(x + 90 * s, y - 40 * s, 80 * s, 45 * s, fur, WD)]


def fish(x, y, s=1.0, fill="#f7923a", flip=False):
    s = max(s, 0.95)
    k = -1 if flip else 1
    return [poly([(x - k * 200 * s, y), (x - k * 380 * s, y - 150 * s), (x - k * 380 * s, y + 150 * s)], fill),
            ellipse(x, y, 250 * s, 160 * s, fill),
            path(d("M", x - k * 80 * s, y - 140 * s, "Q", x + k * 10 * s, y - 330 * s, x + k * 140 * s, y - 120 * s, "Z"), fill, WD),
            dot(x + k * 130 * s, y - 30 * s, 24 * s),
            line(d("M", x - k * 60 * s, y - 110 * s, "Q", x + k * 10 * s, y, x - k * 60 * s, y + 110 * s))]


def bubbles(points):
    return [circle(px, py, r, "#ffffff", WD) for px, py, r in points]


def owl(x, y, s=1.0):
    return [blob([(x, y - 700 * s), (x + 280 * s, y - 560 * s), (x + 300 * s, y - 160 * s), (x, y),
                  (x - 300 * s, y - 160 * s), (x - 280 * s, y - 560 * s)], "#a8703c"),
            poly([(x - 250 * s, y - 600 * s), (x - 230 * s, y - 800 * s), (x - 100 * s, y - 650 * s)], "#a8703c", WD),
            poly([(x + 250 * s, y - 600 * s), (x + 230 * s, y - 800 * s), (x + 100 * s, y - 650 * s)], "#a8703c", WD),
            ellipse(x, y - 220 * s, 180 * s, 170 * s, "#f6e3c6"),
            circle(x - 95 * s, y - 520 * s, 100 * s, "#ffffff"), circle(x + 95 * s, y - 520 * s, 100 * s, "#ffffff"),
            dot(x - 95 * s, y - 510 * s, 30 * s), dot(x + 95 * s, y - 510 * s, 30 * s),
            path(blob_d([(x - 60 * s, y - 440 * s), (x + 60 * s, y - 440 * s), (x, y - 330 * s)], 0.3), "#f7923a", WD)]


def branch(y):
    return [path(d("M", -40, y, "L", 2090, y - 80, "L", 2090, y + 40, "L", -40, y + 120, "Z"), "#8a5a33"),
            ellipse(400, y - 60, 140, 70, "#5dbb4c", rot=-20), ellipse(1650, y - 150, 140, 70, "#5dbb4c", rot=20)]


def bunny(x, y, s=1.0, fur="#ffffff"):
    return [ellipse(x - 100 * s, y - 1000 * s, 105 * s, 240 * s, fur, rot=-10),
            ellipse(x + 100 * s, y - 1000 * s, 105 * s, 240 * s, fur, rot=10),
            ellipse(x - 100 * s, y - 1000 * s, 35 * s, 150 * s, "#f6b0c8", WD, rot=-10),
            ellipse(x + 100 * s, y - 1000 * s, 35 * s, 150 * s, "#f6b0c8", WD, rot=10),
            blob([(x, y - 600 * s), (x + 260 * s, y - 400 * s), (x + 250 * s, y - 60 * s), (x, y),
                  (x - 250 * s, y - 60 * s), (x - 260 * s, y - 400 * s)], fur),
            circle(x, y - 700 * s, 210 * s, fur),
            dot(x - 80 * s, y - 730 * s, 24 * s), dot(x + 80 * s, y - 730 * s, 24 * s),
            ellipse(x, y - 650 * s, 35 * s, 25 * s, "#f28db6", 8),
            ellipse(x - 100 * s, y - 40 * s, 90 * s, 50 * s, fur, WD), ellipse(x + 100 * s, y - 40 * s, 90 * s, 50 * s, fur, WD)]


def carrot(x, y, s=1.0):
    return [ellipse(x - 40 * s, y - 230 * s, 40 * s, 90 * s, "#5dbb4c", WD, rot=-20),
            ellipse(x + 40 * s, y - 230 * s, 40 * s, 90 * s, "#5dbb4c", WD, rot=20),
            path(d("M", x - 90 * s, y - 160 * s, "Q", x, y - 200 * s, x + 90 * s, y - 160 * s, "L", x, y + 250 * s, "Z"), "#f7923a")]


def turtle(x, y, s=1.0):
    return [ellipse(x - 250 * s, y - 60 * s, 80 * s, 60 * s, "#8fd16a"), ellipse(x + 250 * s, y - 60 * s, 80 * s, 60 * s, "#8fd16a"),
            ellipse(x + 430 * s, y - 250 * s, 130 * s, 110 * s, "#8fd16a"),
            path(d("M", x - 380 * s, y - 100 * s, "Q", x - 350 * s, y - 560 * s, x, y - 560 * s, "Q",
                   x + 350 * s, y - 560 * s, x + 380 * s, y - 100 * s, "Z"), "#5dbb4c"),
            circle(x, y - 320 * s, 100 * s, "#a8e07a", WD), circle(x - 200 * s, y - 230 * s, 70 * s, "#a8e07a", WD),
            circle(x + 200 * s, y - 230 * s, 70 * s, "#a8e07a", WD),
            dot(x + 460 * s, y - 280 * s, 20 * s)]


def duck(x, y, s=1.0):
    return [ellipse(x, y - 150 * s, 280 * s, 160 * s, "#ffd84a"),
            circle(x + 200 * s, y - 400 * s, 140 * s, "#ffd84a"),
            ellipse(x + 360 * s, y - 380 * s, 90 * s, 40 * s, "#f7923a", WD),
            dot(x + 230 * s, y - 430 * s, 22 * s),
            path(d("M", x - 150 * s, y - 200 * s, "Q", x, y - 280 * s, x + 100 * s, y - 150 * s, "Q", x, y - 80 * s, x - 150 * s, y - 200 * s, "Z"), "#f5c400", WD)]


def pond(x, y):
    return [ellipse(x, y, 700, 220, "#6ec1f0")]


def animals():
    yield "dog", "Puppy and Bone", portraits.puppy()
    yield "kitten", "Kitten and Ball", portraits.kitten()
    yield "fish", "Under the Sea", portraits.sea_friends()
    yield "owl", "Owl on a Branch", [branch(1500), moon(1700, 330, 150), star(300, 300, 80), star(700, 200, 60),
                                      owl(1024, 1480, 1.2), star(1300, 400, 60)]
    yield "bunny", "Bunny and Carrot", portraits.bunny_carrot()
    yield "pond", "Turtle and Duck", portraits.turtle_duck()
    yield "elephant", "Elephant", portraits.elephant()
    yield "lion", "Lion", portraits.lion()
    yield "giraffe", "Giraffe", portraits.giraffe()
    yield "frog", "Frog on a Lily Pad", portraits.frog()
    yield "hedgehog", "Hedgehog", portraits.hedgehog()
    yield "pig", "Piglet", portraits.pig()


# ---- dinosaurs -----------------------------------------------------------------------------

def longneck(x, y, s=1.0, skin="#8fd16a"):
    """Long-necked dinosaur standing on (x, y), facing right."""
    return [rect(x - 300 * s, y - 330 * s, 120 * s, 330 * s, skin, r=50 * s), rect(x + 150 * s, y - 330 * s, 120 * s, 330 * s, skin, r=50 * s),
            path(d("M", x - 350 * s, y - 400 * s, "Q", x - 700 * s, y - 300 * s, x - 800 * s, y - 150 * s, "Q", x - 600 * s, y - 250 * s, x - 330 * s, y - 250 * s, "Z"), skin),
            path(d("M", x + 250 * s, y - 500 * s, "Q", x + 320 * s, y - 900 * s, x + 400 * s, y - 1150 * s, "L", x + 560 * s, y - 1100 * s,
                   "Q", x + 440 * s, y - 800 * s, x + 400 * s, y - 420 * s, "Z"), skin),
            ellipse(x, y - 450 * s, 400 * s, 240 * s, skin),
            ellipse(x + 520 * s, y - 1170 * s, 170 * s, 110 * s, skin),
            dot(x + 560 * s, y - 1200 * s, 22 * s),
            line(d("M", x + 580 * s, y - 1120 * s, "Q", x + 620 * s, y - 1100 * s, x + 660 * s, y - 1140 * s)),
            circle(x - 100 * s, y - 500 * s, 70 * s, "#5dbb4c", WD), circle(x + 120 * s, y - 560 * s, 60 * s, "#5dbb4c", WD)]


def volcano(x, y, s=1.0):
    return [path(d("M", x - 420 * s, y, "L", x - 120 * s, y - 600 * s, "L", x + 120 * s, y - 600 * s, "L", x + 420 * s, y, "Z"), "#a8703c"),
            path(d("M", x - 120 * s, y - 600 * s, "Q", x - 60 * s, y - 420 * s, x, y - 520 * s, "Q", x + 60 * s, y - 420 * s, x + 120 * s, y - 600 * s, "Z"), "#e8453c"),
            cloud(x, y - 760 * s, 0.8 * s, "#cfcfcf")]


def palm(x, y, s=1.0):
    s = max(s, 1.0)
    items = [path(d("M", x - 40 * s, y, "Q", x - 60 * s, y - 400 * s, x + 20 * s, y - 700 * s, "L", x + 90 * s, y - 690 * s,
                    "Q", x + 30 * s, y - 400 * s, x + 50 * s, y, "Z"), "#c08a55")]
    ax, ay = x + 55 * s, y - 700 * s
    for a in (-160, -115, -65, -20):
        r = math.radians(a)
        cx, cy = ax + 190 * s * math.cos(r), ay + 190 * s * math.sin(r) + 50 * s
        items.append(ellipse(cx, cy, 200 * s, 70 * s, "#5dbb4c", rot=a + (15 if abs(a) > 90 else -15)))
    items.append(circle(ax, ay, 80 * s, "#a8703c"))  # hides the leaf roots where they meet
    return items


def trex(x, y, s=1.0, skin="#f7923a"):
    return [path(d("M", x - 200 * s, y - 500 * s, "Q", x - 600 * s, y - 450 * s, x - 750 * s, y - 150 * s, "Q", x - 500 * s, y - 330 * s, x - 150 * s, y - 320 * s, "Z"), skin),
            rect(x - 160 * s, y - 350 * s, 130 * s, 350 * s, skin, r=50 * s), rect(x + 60 * s, y - 350 * s, 130 * s, 350 * s, skin, r=50 * s),
            ellipse(x, y - 550 * s, 280 * s, 300 * s, skin),
            ellipse(x, y - 480 * s, 160 * s, 200 * s, "#ffd9a0", WD),
            rect(x + 180 * s, y - 640 * s, 150 * s, 60 * s, skin, r=30 * s, rot=20),
            blob([(x + 50 * s, y - 1000 * s), (x + 300 * s, y - 1030 * s), (x + 450 * s, y - 930 * s), (x + 430 * s, y - 800 * s),
                  (x + 200 * s, y - 760 * s), (x - 20 * s, y - 800 * s)], skin),
            dot(x + 220 * s, y - 930 * s, 24 * s),
            line(d("M", x + 250 * s, y - 830 * s, "Q", x + 340 * s, y - 800 * s, x + 420 * s, y - 850 * s))]


def triceratops(x, y, s=1.0, skin="#4aa3df"):
    return [rect(x - 280 * s, y - 280 * s, 120 * s, 280 * s, skin, r=50 * s), rect(x + 120 * s, y - 280 * s, 120 * s, 280 * s, skin, r=50 * s),
            path(d("M", x - 300 * s, y - 380 * s, "Q", x - 600 * s, y - 300 * s, x - 650 * s, y - 150 * s, "Q", x - 500 * s, y - 220 * s, x - 300 * s, y - 230 * s, "Z"), skin),
            ellipse(x, y - 400 * s, 360 * s, 220 * s, skin),
            ellipse(x + 360 * s, y - 560 * s, 200 * s, 230 * s, "#9fd0f0"),
            ellipse(x + 450 * s, y - 430 * s, 200 * s, 130 * s, skin),
            poly([(x + 400 * s, y - 520 * s), (x + 520 * s, y - 800 * s), (x + 560 * s, y - 500 * s)], "#ffffff", WD),
            poly([(x + 600 * s, y - 450 * s), (x + 720 * s, y - 540 * s), (x + 630 * s, y - 400 * s)], "#ffffff", WD),
            dot(x + 470 * s, y - 460 * s, 22 * s)]


def stego(x, y, s=1.0, skin="#b88ad6"):
    items = []
    for i in range(4):
        px = x - 270 * s + i * 180 * s
        items.append(path(blob_d([(px - 110 * s, y - 500 * s), (px, y - 760 * s + abs(i - 1.5) * 40 * s), (px + 110 * s, y - 500 * s)], 0.4), "#ffd84a"))
    items += [rect(x - 260 * s, y - 280 * s, 120 * s, 280 * s, skin, r=50 * s), rect(x + 140 * s, y - 280 * s, 120 * s, 280 * s, skin, r=50 * s),
              path(d("M", x - 320 * s, y - 400 * s, "Q", x - 600 * s, y - 350 * s, x - 640 * s, y - 190 * s, "Q", x - 520 * s, y - 250 * s, x - 320 * s, y - 250 * s, "Z"), skin),
              ellipse(x, y - 400 * s, 380 * s, 210 * s, skin),
              ellipse(x + 440 * s, y - 330 * s, 150 * s, 100 * s, skin), dot(x + 480 * s, y - 350 * s, 20 * s)]
    return items


def egg(x, y, s=1.0):
    return [path(d("M", x - 250 * s, y - 300 * s, "Q", x - 250 * s, y, x, y, "Q", x + 250 * s, y, x + 250 * s, y - 300 * s,
                   "L", x + 150 * s, y - 380 * s, "L", x + 60 * s, y - 300 * s, "L", x - 40 * s, y - 390 * s, "L", x - 140 * s, y - 300 * s, "Z"), "#fff3c0"),
            circle(x, y - 560 * s, 200 * s, "#8fd16a"), dot(x - 70 * s, y - 590 * s, 22 * s), dot(x + 70 * s, y - 590 * s, 22 * s),
            line(d("M", x - 60 * s, y - 500 * s, "Q", x, y - 460 * s, x + 60 * s, y - 500 * s)),
            path(d("M", x - 150 * s, y - 800 * s, "L", x - 30 * s, y - 960 * s, "L", x + 60 * s, y - 790 * s, "Z"), "#fff3c0", WD)]


def ptero(x, y, s=1.0, skin="#f28db6"):
    return [path(d("M", x, y, "Q", x - 300 * s, y - 300 * s, x - 600 * s, y - 150 * s, "Q", x - 350 * s, y - 60 * s, x - 100 * s, y + 80 * s, "Z"), skin),
            path(d("M", x, y, "Q", x + 300 * s, y - 300 * s, x + 600 * s, y - 150 * s, "Q", x + 350 * s, y - 60 * s, x + 100 * s, y + 80 * s, "Z"), skin),
            ellipse(x, y + 40 * s, 110 * s, 150 * s, skin),
            circle(x, y - 160 * s, 100 * s, skin), path(blob_d([(x + 60 * s, y - 185 * s), (x + 300 * s, y - 120 * s), (x + 70 * s, y - 65 * s)], 0.3), "#ffd84a", WD),
            dot(x + 20 * s, y - 190 * s, 20 * s)]


def dinos():
    yield "volcano", "Dinosaur and Volcano", portraits.longneck_volcano()
    yield "t-rex", "Little T-Rex", portraits.t_rex()
    yield "triceratops", "Three Horns", portraits.triceratops()
    yield "stegosaurus", "Spiky Back", portraits.stegosaurus()
    yield "egg", "Baby Dinosaur", portraits.dino_egg()
    yield "flying", "Flying Friend", portraits.pterodactyl()
    yield "ankylosaurus", "Armoured Dinosaur", portraits.ankylosaurus()
    yield "sea", "Sea Dinosaur", portraits.sea_dino()
    yield "spinosaurus", "Sail-Back Dinosaur", portraits.spinosaurus()
    yield "dome-head", "Dome-Head Dinosaur", portraits.dome_head()
    yield "crest", "Crested Dinosaur", portraits.crest_dino()
    yield "raptor", "Little Raptor", portraits.raptor()


# ---- dolls ---------------------------------------------------------------------------------

def doll(x, y, s=1.0, dress="#f28db6", hair="#a8703c"):
    """Doll standing on (x, y)."""
    skin = "#ffd9b8"
    return [rect(x - 160 * s, y - 360 * s, 100 * s, 360 * s, skin, r=45 * s), rect(x + 60 * s, y - 360 * s, 100 * s, 360 * s, skin, r=45 * s),
            ellipse(x - 115 * s, y - 30 * s, 90 * s, 50 * s, "#e8453c", WD), ellipse(x + 115 * s, y - 30 * s, 90 * s, 50 * s, "#e8453c", WD),
            rect(x - 350 * s, y - 900 * s, 140 * s, 400 * s, skin, r=70 * s, rot=14),
            rect(x + 210 * s, y - 900 * s, 140 * s, 400 * s, skin, r=70 * s, rot=-14),
            path(d("M", x - 170 * s, y - 950 * s, "L", x + 170 * s, y - 950 * s, "L", x + 380 * s, y - 330 * s, "Q", x, y - 260 * s,
                   x - 380 * s, y - 330 * s, "Z"), dress),
            circle(x, y - 650 * s, 55 * s, "#ffffff", WD),
            blob([(x, y - 1500 * s), (x + 300 * s, y - 1350 * s), (x + 320 * s, y - 900 * s), (x + 150 * s, y - 950 * s),
                  (x - 150 * s, y - 950 * s), (x - 320 * s, y - 900 * s), (x - 300 * s, y - 1350 * s)], hair),
            circle(x, y - 1200 * s, 230 * s, skin),
            path(d("M", x - 230 * s, y - 1230 * s, "Q", x - 150 * s, y - 1450 * s, x, y - 1440 * s, "Q", x + 150 * s, y - 1450 * s,
                   x + 230 * s, y - 1230 * s, "Q", x, y - 1320 * s, x - 230 * s, y - 1230 * s, "Z"), hair),
            face(x, y - 1180 * s, 1.2 * s, True, "#f6a0b8")]


def teddy(x, y, s=1.0, fur="#c08a55"):
    return [circle(x - 160 * s, y - 620 * s, 80 * s, fur), circle(x + 160 * s, y - 620 * s, 80 * s, fur),
            ellipse(x, y - 230 * s, 210 * s, 230 * s, fur),
            ellipse(x - 170 * s, y - 60 * s, 90 * s, 70 * s, fur), ellipse(x + 170 * s, y - 60 * s, 90 * s, 70 * s, fur),
            circle(x, y - 530 * s, 180 * s, fur), ellipse(x, y - 470 * s, 95 * s, 72 * s, "#f6e3c6", WD),
            dot(x - 65 * s, y - 570 * s, 20 * s), dot(x + 65 * s, y - 570 * s, 20 * s), dot(x, y - 490 * s, 20 * s)]


def dollhouse(x, y, s=1.0):
    return [rect(x - 400 * s, y - 800 * s, 800 * s, 800 * s, "#f6e3c6"),
            poly([(x - 470 * s, y - 780 * s), (x, y - 1200 * s), (x + 470 * s, y - 780 * s)], "#f28db6"),
            rect(x - 400 * s, y - 440 * s, 800 * s, 80 * s, "#a8703c", width=WD),
            rect(x - 300 * s, y - 700 * s, 220 * s, 200 * s, "#bfe6ff", r=20 * s), rect(x + 80 * s, y - 700 * s, 220 * s, 200 * s, "#bfe6ff", r=20 * s),
            rect(x - 90 * s, y - 320 * s, 180 * s, 320 * s, "#a8703c", r=90 * s), heart(x, y - 930 * s, 70 * s, "#e8453c")]


def nesting(x, y, s=1.0, fill="#e8453c"):
    return [blob([(x, y - 800 * s), (x + 200 * s, y - 700 * s), (x + 230 * s, y - 500 * s), (x + 320 * s, y - 200 * s),
                  (x + 250 * s, y), (x - 250 * s, y), (x - 320 * s, y - 200 * s), (x - 230 * s, y - 500 * s),
                  (x - 200 * s, y - 700 * s)], fill),
            circle(x, y - 560 * s, 150 * s, "#ffd9b8"), dot(x - 50 * s, y - 580 * s, 18 * s), dot(x + 50 * s, y - 580 * s, 18 * s),
            line(d("M", x - 40 * s, y - 500 * s, "Q", x, y - 470 * s, x + 40 * s, y - 500 * s)),
            flower(x, y - 220 * s, 1.0 * s, "#ffd84a", "#5dbb4c", stem=False)]


def crown(x, y, s=1.0):
    return path(d("M", x - 150 * s, y, "L", x - 170 * s, y - 200 * s, "L", x - 80 * s, y - 100 * s, "L", x, y - 230 * s,
                  "L", x + 80 * s, y - 100 * s, "L", x + 170 * s, y - 200 * s, "L", x + 150 * s, y, "Z"), "#ffd84a")


def dolls():
    yield "doll", "Doll with Balloon", [ground(1500, "#8fd16a", 30), sun(1750, 300, 130), portraits.girl_doll(900, 1900, 1.0),
                                         balloon(1450, 700, 1.0, "#4aa3df"), flower(1700, 1500, 0.8)]
    yield "teddy", "Doll and Teddy", [rect(-20, 1560, 2088, 540, "#ffe2b8"), portraits.boy_doll(750, 1950, 1.0),
                                       teddy(1500, 1900, 1.2), heart(1500, 500, 120)]
    yield "house", "Doll House", [ground(1750, "#8fd16a", 30, 1), dollhouse(1024, 1850, 1.1), cloud(350, 300, 1.0),
                                   sun(1750, 300, 120), flower(250, 1600, 0.8, "#9b6bd6")]
    yield "princess", "Little Princess", [ground(1500, "#ffd9f0", 30, 2), portraits.princess_doll(1024, 1900, 1.0), star(350, 400, 110), star(1700, 400, 110), heart(1700, 1300, 100),
                                           heart(350, 1300, 100)]
    yield "nesting", "Nesting Dolls", [rect(-20, 1750, 2088, 320, "#ffe2b8"), nesting(500, 1800, 1.3), nesting(1180, 1800, 1.0, "#5dbb4c"),
                                        nesting(1700, 1800, 0.75, "#4aa3df"), star(1024, 350, 110)]
    yield "party", "Tea Party", portraits.tea_party()
    yield "rag-doll", "Rag Doll", portraits.rag_doll()
    yield "ballerina", "Ballerina", portraits.ballerina()
    yield "pram", "Doll in a Pram", portraits.pram()
    yield "rocking-horse", "Rocking Horse", portraits.rocking_horse()
    yield "jack-in-the-box", "Jack-in-the-Box", portraits.jack_in_box()
    yield "plush-bunny", "Plush Bunny", portraits.plush_bunny()


if __name__ == "__main__":
    for folder, gen in (("robots", robots), ("animals", animals), ("dinosaurs", dinos), ("dolls", dolls)):
        for stem, name, items in gen():
            write(folder, stem, svg(folder + "-" + stem, name, "Drawing", items))
