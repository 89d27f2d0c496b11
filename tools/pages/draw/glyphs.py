"""Glow tracing figures: letters, digits and simple shapes, as the strokes a child learns to write.

Each figure is drawn in a 100 x 100 box (y down); every string is one stroke, in drawing order and
direction. Only absolute M, L, C and A commands are used, so the box can be mapped onto the page
by scaling the numbers.
"""
import math
import re
from kit import write

LETTERS = {
    "A": ["M50 0 L15 100", "M50 0 L85 100", "M28 62 L72 62"],
    "B": ["M20 0 L20 100", "M20 0 L52 0 C70 0 78 12 78 25 C78 38 70 50 52 50 L20 50",
          "M20 50 L56 50 C74 50 84 62 84 75 C84 88 74 100 56 100 L20 100"],
    "C": ["M80 18 C72 5 60 0 48 0 C24 0 12 25 12 50 C12 75 24 100 48 100 C60 100 72 95 80 82"],
    "D": ["M20 0 L20 100", "M20 0 L42 0 C70 0 84 22 84 50 C84 78 70 100 42 100 L20 100"],
    "E": ["M25 0 L25 100", "M25 0 L80 0", "M25 50 L70 50", "M25 100 L80 100"],
    "F": ["M25 0 L25 100", "M25 0 L80 0", "M25 50 L70 50"],
    "G": ["M82 18 C74 5 62 0 50 0 C24 0 12 25 12 50 C12 75 24 100 50 100 C70 100 85 86 85 62 L56 62"],
    "H": ["M20 0 L20 100", "M80 0 L80 100", "M20 50 L80 50"],
    "I": ["M50 0 L50 100", "M28 0 L72 0", "M28 100 L72 100"],
    "J": ["M70 0 L70 70 C70 90 60 100 45 100 C30 100 22 90 20 78"],
    "K": ["M22 0 L22 100", "M78 0 L22 60", "M42 40 L82 100"],
    "L": ["M25 0 L25 100 L80 100"],
    "M": ["M14 100 L14 0 L50 62 L86 0 L86 100"],
    "N": ["M20 100 L20 0 L80 100 L80 0"],
    "O": ["M50 0 C24 0 12 25 12 50 C12 75 24 100 50 100 C76 100 88 75 88 50 C88 25 76 0 50 0"],
    "P": ["M22 0 L22 100", "M22 0 L54 0 C72 0 82 12 82 27 C82 42 72 55 54 55 L22 55"],
    "Q": ["M50 0 C24 0 12 25 12 50 C12 75 24 100 50 100 C76 100 88 75 88 50 C88 25 76 0 50 0",
          "M60 70 L90 100"],
    "R": ["M22 0 L22 100", "M22 0 L54 0 C72 0 82 12 82 27 C82 42 72 55 54 55 L22 55", "M50 55 L84 100"],
    "S": ["M80 15 C72 4 62 0 50 0 C32 0 20 10 20 26 C20 44 40 47 52 51 C70 56 82 62 82 77 "
          "C82 92 68 100 50 100 C36 100 24 95 16 84"],
    "T": ["M15 0 L85 0", "M50 0 L50 100"],
    "U": ["M18 0 L18 64 C18 87 32 100 50 100 C68 100 82 87 82 64 L82 0"],
    "V": ["M15 0 L50 100 L85 0"],
    "W": ["M8 0 L28 100 L50 32 L72 100 L92 0"],
    "X": ["M18 0 L82 100", "M82 0 L18 100"],
    "Y": ["M15 0 L50 50", "M85 0 L50 50 L50 100"],
    "Z": ["M18 0 L82 0 L18 100 L82 100"],
}

# Small letters in the same box: ascenders from 0, the x-height from 40, the line at 78, descenders to 100.
# Round letters start at the top right and go anticlockwise; a stem is written after its bowl (a, d, g, q)
# or before it (b, h, m, n, p, r), as children learn them; the dots of i and j come last.
BOWL = "M70 48 C64 42 57 40 50 40 C35 40 26 50 26 59 C26 70 35 78 50 78 C60 78 67 73 70 66"
SMALL_LETTERS = {
    "a": [BOWL, "M70 40 L70 78"],
    "b": ["M28 0 L28 78", "M28 56 C32 45 40 40 50 40 C64 40 74 50 74 59 C74 70 64 78 50 78 C40 78 32 73 28 64"],
    "c": ["M72 48 C66 42 58 40 50 40 C36 40 26 50 26 59 C26 70 36 78 50 78 C58 78 66 75 72 69"],
    "d": [BOWL, "M70 0 L70 78"],
    "e": ["M28 60 L72 60 C72 48 63 40 50 40 C36 40 27 50 27 59 C27 70 36 78 50 78 C60 78 67 75 72 70"],
    "f": ["M68 6 C64 2 59 0 54 0 C45 0 40 7 40 16 L40 78", "M24 40 L60 40"],
    "g": [BOWL, "M70 40 L70 88 C70 96 62 100 50 100 C40 100 33 97 28 92"],
    "h": ["M28 0 L28 78", "M28 56 C32 46 40 40 50 40 C64 40 72 48 72 60 L72 78"],
    "i": ["M50 40 L50 78", "M50 16 L50 20"],
    "j": ["M56 40 L56 88 C56 96 50 100 42 100 C36 100 32 98 28 94", "M56 16 L56 20"],
    "k": ["M30 0 L30 78", "M70 40 L30 64", "M44 56 L72 78"],
    "l": ["M50 0 L50 78"],
    "m": ["M14 40 L14 78", "M14 54 C16 45 22 40 31 40 C42 40 48 46 48 56 L48 78",
          "M48 56 C50 46 56 40 65 40 C76 40 84 46 84 56 L84 78"],
    "n": ["M26 40 L26 78", "M26 54 C30 45 38 40 50 40 C64 40 72 48 72 60 L72 78"],
    "o": ["M50 40 C35 40 26 50 26 59 C26 70 35 78 50 78 C65 78 74 70 74 59 C74 50 65 40 50 40"],
    "p": ["M28 40 L28 100", "M28 56 C32 45 40 40 50 40 C64 40 74 50 74 59 C74 70 64 78 50 78 C40 78 32 73 28 64"],
    "q": [BOWL, "M70 40 L70 100"],
    "r": ["M32 40 L32 78", "M32 56 C36 46 44 40 54 40 C60 40 65 42 69 46"],
    "s": ["M68 46 C63 42 57 40 50 40 C40 40 32 44 32 50 C32 57 40 58 50 59 C60 60 68 62 68 69 "
          "C68 75 60 78 50 78 C42 78 35 76 30 72"],
    "t": ["M46 12 L46 70 C46 76 50 78 56 78 C60 78 64 77 67 75", "M30 40 L64 40"],
    "u": ["M28 40 L28 62 C28 72 36 78 48 78 C60 78 72 72 72 60", "M72 40 L72 78"],
    "v": ["M26 40 L50 78 L74 40"],
    "w": ["M12 40 L30 78 L50 46 L70 78 L88 40"],
    "x": ["M28 40 L72 78", "M72 40 L28 78"],
    "y": ["M28 40 L50 78", "M72 40 L50 78 L36 100"],
    "z": ["M28 40 L72 40 L28 78 L72 78"],
}

DIGITS = {
    "0": ("zero", ["M50 0 C26 0 18 28 18 50 C18 72 26 100 50 100 C74 100 82 72 82 50 C82 28 74 0 50 0"]),
    "1": ("one", ["M30 22 L56 0 L56 100"]),
    "2": ("two", ["M18 26 C18 9 33 0 50 0 C68 0 82 10 82 28 C82 48 60 62 18 100 L84 100"]),
    "3": ("three", ["M20 12 C29 4 39 0 50 0 C67 0 79 10 79 25 C79 40 67 48 48 48 "
                    "C69 48 84 58 84 74 C84 91 68 100 50 100 C37 100 26 96 16 86"]),
    "4": ("four", ["M58 0 L14 68 L86 68", "M64 36 L64 100"]),
    "5": ("five", ["M30 0 L26 46 C36 39 44 38 52 38 C72 38 84 51 84 69 C84 88 70 100 50 100 "
                   "C36 100 24 94 16 84", "M30 0 L78 0"]),
    "6": ("six", ["M76 8 C68 3 59 0 50 0 C26 0 16 30 16 60 C16 85 30 100 50 100 C70 100 84 86 84 68 "
                  "C84 50 70 39 52 39 C36 39 23 48 17 62"]),
    "7": ("seven", ["M15 0 L85 0 L40 100"]),
    "8": ("eight", ["M50 48 C31 45 22 36 22 24 C22 10 34 0 50 0 C66 0 78 10 78 24 C78 36 69 45 50 48 "
                    "C29 52 18 62 18 76 C18 92 32 100 50 100 C68 100 82 92 82 76 C82 62 71 52 50 48"]),
    "9": ("nine", ["M82 30 C82 13 68 0 50 0 C32 0 18 12 18 30 C18 48 32 60 50 60 C68 60 82 48 82 30 L82 100"]),
}


def star_stroke():
    pts = []
    for i in range(11):
        r = 50 if i % 2 == 0 else 21
        a = math.radians(-90 + i * 36)
        pts.append((50 + r * math.cos(a), 54 + r * math.sin(a)))
    return "M" + " L".join("%.1f %.1f" % p for p in pts)


def sun_strokes():
    strokes = ["M50 26 C37 26 26 37 26 50 C26 63 37 74 50 74 C63 74 74 63 74 50 C74 37 63 26 50 26"]
    for i in range(8):
        a = math.radians(-90 + i * 45)
        strokes.append("M%.1f %.1f L%.1f %.1f" % (50 + 34 * math.cos(a), 50 + 34 * math.sin(a),
                                                   50 + 50 * math.cos(a), 50 + 50 * math.sin(a)))
    return strokes


def flower_strokes():
    # The petals start a little way out from the centre and well apart, so no two dots crowd together.
    strokes = ["M50 28 C43.4 28 38 33.4 38 40 C38 46.6 43.4 52 50 52 C56.6 52 62 46.6 62 40 C62 33.4 56.6 28 50 28"]
    for i in range(5):
        a = math.radians(-90 + i * 72)
        b1, b2 = a - 0.32, a + 0.32
        cx, cy = 50, 40
        p1 = (cx + 19 * math.cos(b1), cy + 19 * math.sin(b1))
        p2 = (cx + 19 * math.cos(b2), cy + 19 * math.sin(b2))
        tip1 = (cx + 40 * math.cos(b1 - 0.25), cy + 40 * math.sin(b1 - 0.25))
        tip2 = (cx + 40 * math.cos(b2 + 0.25), cy + 40 * math.sin(b2 + 0.25))
        strokes.append("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f" % (p1 + tip1 + tip2 + p2))
    strokes.append("M50 60 L50 100")
    return strokes


SHAPES = {
    "star": ("Star", "Yellow", [star_stroke()]),
    "heart": ("Heart", "Red", ["M50 28 C42 8 10 8 10 34 C10 58 36 74 50 96",
                                "M50 28 C58 8 90 8 90 34 C90 58 64 74 50 96"]),
    "house": ("House", "Blue", ["M12 50 L50 12 L88 50", "M22 50 L22 98 L78 98 L78 50"]),
    "sun": ("Sun", "Orange", sun_strokes()),
    "fish": ("Fish", "Green", ["M72 50 C62 30 44 26 30 34 C22 38 16 44 12 50 C16 56 22 62 30 66 C44 74 62 70 72 50",
                               "M72 50 L92 32 L92 68 L72 50"]),
    "flower": ("Flower", "Pink", flower_strokes()),
}

COLORS = ["Red", "Blue", "Green", "Orange", "Purple", "Pink", "Yellow", "Brown"]


def to_page(stroke, box=1300, top=374):
    """Maps a stroke from the 100 x 100 box onto the page: centred, `box` pixels tall."""
    k = box / 100.0
    left = 1024 - box / 2

    def number_pairs(command, numbers):
        if command == "A":  # rx ry angle large sweep x y
            out = []
            for i in range(0, len(numbers), 7):
                rx, ry, ang, lg, sw, x, y = numbers[i:i + 7]
                out += [rx * k, ry * k, ang, lg, sw, left + x * k, top + y * k]
            return out
        out = []
        for i in range(0, len(numbers), 2):
            out += [left + numbers[i] * k, top + numbers[i + 1] * k]
        return out

    parts = re.findall(r"([MLCA])([^MLCA]*)", stroke)
    text = []
    for command, rest in parts:
        numbers = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", rest)]
        text.append(command + " ".join(("%.1f" % v).rstrip("0").rstrip(".") for v in number_pairs(command, numbers)))
    return " ".join(text)


def page(page_id, name, skills, figure, color, word, sound, strokes):
    paths = "\n".join('    <path d="%s" fill="none" stroke="#2b2b2b" stroke-width="40" stroke-linecap="round" '
                      'stroke-linejoin="round"/>' % to_page(s) for s in strokes)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="2048" height="2048" viewBox="0 0 2048 2048"\n'
            '     data-cg-id="%s" data-cg-name="%s" data-cg-skills="%s">\n'
            '  <g data-cg-figure="%s" data-cg-color="%s" data-cg-word="%s" data-cg-sound="%s">\n%s\n  </g>\n</svg>\n'
            % (page_id, name, skills, figure, color, word, sound, paths))


if __name__ == "__main__":
    # File names order the menu: the capitals, then the small letters.
    for i, (letter, strokes) in enumerate(sorted(LETTERS.items())):
        write("alphabet", "capital-" + letter.lower(), page("alphabet-" + letter.lower(), letter, "Alphabet Writing",
                                                            letter, COLORS[i % len(COLORS)], letter,
                                                            "letter_" + letter.lower(), strokes))
    for i, (letter, strokes) in enumerate(sorted(SMALL_LETTERS.items())):
        write("alphabet", "small-" + letter, page("alphabet-small-" + letter, letter, "Alphabet Writing", letter,
                                                  COLORS[(i + 3) % len(COLORS)], letter, "letter_" + letter, strokes))
    for i, (digit, (word, strokes)) in enumerate(sorted(DIGITS.items())):
        write("numbers", digit, page("numbers-" + digit, digit, "Numbers Writing", digit,
                                     COLORS[i % len(COLORS)], word, "digit_" + digit, strokes))
    for key, (name, color, strokes) in SHAPES.items():
        write("numbers", "shape-" + key, page("numbers-shape-" + key, name, "Drawing Writing", name, color,
                                              key, "shape_" + key, strokes))
