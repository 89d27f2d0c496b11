#!/usr/bin/env python3
"""Writes every SVG source of the screen art into tools/art/svg/ (usage: make_svgs.py OUT_DIR).

Sizes are pixels at the reference screen of 1920 x 1080; every touch target is at least 96 px (buttons
are 192, tool icons 192, digit keys 160). Pictures say what they do without words.
"""

import math
import os
import sys

from draw import (INK, PALETTE as P, WHITE, circle, cloud, document, ellipse, group, heart_path, path, poly,
                  rect, rounded_star, shade, star_points, style, text, text_width)

OUT = {}


def put(name, svg):
    OUT[name] = svg


# ---------------------------------------------------------------- icon glyphs (white on a coloured base)

def glyph_home(c, s, col=WHITE):
    return poly([(c - s, c), (c, c - s), (c + s, c), (c + s * 0.7, c), (c + s * 0.7, c + s * 0.85),
                 (c - s * 0.7, c + s * 0.85), (c - s * 0.7, c)], fill=col, stroke=col, width=s * 0.2) + \
        rect(c - s * 0.2, c + s * 0.3, s * 0.4, s * 0.55, s * 0.1, fill=shade(P["blue"], 0.8))


def glyph_arrow_left(c, s, col=WHITE):
    return poly([(c - s, c), (c - s * 0.1, c - s * 0.85), (c - s * 0.1, c - s * 0.35), (c + s, c - s * 0.35),
                 (c + s, c + s * 0.35), (c - s * 0.1, c + s * 0.35), (c - s * 0.1, c + s * 0.85)],
                fill=col, stroke=col, width=s * 0.22)


def glyph_undo(c, s, col=WHITE):
    return path(f"M{c - s * 0.6},{c - s * 0.1} C{c - s * 0.3},{c - s * 0.9} {c + s * 0.9},{c - s * 0.8} "
                f"{c + s * 0.8},{c + s * 0.2} C{c + s * 0.7},{c + s * 0.9} {c - s * 0.1},{c + s} {c - s * 0.5},{c + s * 0.6}",
                stroke=col, width=s * 0.32) + \
        poly([(c - s * 1.0, c - s * 0.55), (c - s * 0.35, c + s * 0.25), (c - s * 0.95, c + s * 0.3)],
             fill=col, stroke=col, width=s * 0.18)


def glyph_trash(c, s, col=WHITE):
    return rect(c - s * 0.6, c - s * 0.45, s * 1.2, s * 1.35, s * 0.2, fill=col) + \
        rect(c - s * 0.85, c - s * 0.8, s * 1.7, s * 0.28, s * 0.14, fill=col) + \
        rect(c - s * 0.25, c - s * 1.0, s * 0.5, s * 0.3, s * 0.12, fill=col) + \
        "".join(rect(c + dx * s - s * 0.07, c - s * 0.2, s * 0.14, s * 0.85, s * 0.07, fill=shade(P["red"], 0.8))
                for dx in (-0.3, 0, 0.3))


def glyph_camera(c, s, col=WHITE, lens=P["teal"]):
    return rect(c - s, c - s * 0.55, s * 2, s * 1.45, s * 0.3, fill=col) + \
        rect(c - s * 0.4, c - s * 0.85, s * 0.8, s * 0.4, s * 0.12, fill=col) + \
        circle(c, c + s * 0.15, s * 0.52, fill=lens) + circle(c, c + s * 0.15, s * 0.28, fill=col) + \
        circle(c + s * 0.68, c - s * 0.3, s * 0.12, fill=lens)


def glyph_speaker(c, s, col=WHITE, on=True):
    body = poly([(c - s, c - s * 0.35), (c - s * 0.5, c - s * 0.35), (c, c - s * 0.85), (c, c + s * 0.85),
                 (c - s * 0.5, c + s * 0.35), (c - s, c + s * 0.35)], fill=col, stroke=col, width=s * 0.18)
    if on:
        for r in (0.45, 0.85):
            body += path(f"M{c + s * 0.3},{c - s * r} A{s * r},{s * r} 0 0 1 {c + s * 0.3},{c + s * r}",
                         stroke=col, width=s * 0.2)
    else:
        body += path(f"M{c + s * 0.25},{c - s * 0.4} L{c + s * 1.0},{c + s * 0.4} M{c + s * 1.0},{c - s * 0.4} "
                     f"L{c + s * 0.25},{c + s * 0.4}", stroke=col, width=s * 0.24)
    return body


def glyph_note(c, s, col=WHITE, on=True):
    body = ellipse(c - s * 0.45, c + s * 0.6, s * 0.38, s * 0.3, fill=col) + \
        ellipse(c + s * 0.55, c + s * 0.4, s * 0.38, s * 0.3, fill=col) + \
        path(f"M{c - s * 0.12},{c + s * 0.6} L{c - s * 0.12},{c - s * 0.7} L{c + s * 0.88},{c - s * 0.95} "
             f"L{c + s * 0.88},{c + s * 0.4}", stroke=col, width=s * 0.2) + \
        path(f"M{c - s * 0.12},{c - s * 0.35} L{c + s * 0.88},{c - s * 0.6}", stroke=col, width=s * 0.26)
    if not on:
        body += path(f"M{c - s},{c - s} L{c + s},{c + s}", stroke=shade(P["grey"], 0.55), width=s * 0.42) + \
            path(f"M{c - s},{c - s} L{c + s},{c + s}", stroke=col, width=s * 0.2)
    return body


def glyph_people(c, s, col=WHITE):
    # A grown-up holding a small child's hand: the parents' entry.
    return circle(c - s * 0.4, c - s * 0.55, s * 0.32, fill=col) + \
        path(f"M{c - s * 0.95},{c + s * 0.9} C{c - s * 0.95},{c - s * 0.2} {c + s * 0.15},{c - s * 0.2} "
             f"{c + s * 0.15},{c + s * 0.9} Z", fill=col) + \
        circle(c + s * 0.55, c - s * 0.05, s * 0.24, fill=col) + \
        path(f"M{c + s * 0.15},{c + s * 0.9} C{c + s * 0.15},{c + s * 0.2} {c + s * 0.95},{c + s * 0.2} "
             f"{c + s * 0.95},{c + s * 0.9} Z", fill=col)


def glyph_x(c, s, col=WHITE):
    return path(f"M{c - s * 0.6},{c - s * 0.6} L{c + s * 0.6},{c + s * 0.6} M{c + s * 0.6},{c - s * 0.6} "
                f"L{c - s * 0.6},{c + s * 0.6}", stroke=col, width=s * 0.4)


def glyph_check(c, s, col=WHITE):
    return path(f"M{c - s * 0.7},{c} L{c - s * 0.15},{c + s * 0.55} L{c + s * 0.75},{c - s * 0.5}",
                stroke=col, width=s * 0.4)


def round_button(name, colour, glyph, size=192):
    c = size / 2
    r = size * 0.44
    body = circle(c, c + size * 0.035, r, fill=shade(colour, 0.7)) + \
        circle(c, c, r, fill=colour, width=size * 0.03, stroke=INK) + \
        path(f"M{c - r * 0.62},{c - r * 0.55} A{r * 0.85},{r * 0.85} 0 0 1 {c + r * 0.2},{c - r * 0.82}",
             stroke=shade(colour, 1.45), width=size * 0.05) + glyph(c, size * 0.22)
    put(name, document(size, size, body))


def buttons():
    round_button("button_home", P["blue"], glyph_home)
    round_button("button_back", P["orange"], glyph_arrow_left)
    round_button("button_parents", P["purple"], glyph_people)
    round_button("button_save", P["teal"], lambda c, s: glyph_camera(c, s, lens=P["teal"]))
    round_button("button_clear", P["red"], glyph_trash)
    round_button("button_undo", P["yellow"], lambda c, s: glyph_undo(c, s, col=INK))
    round_button("button_sound_on", P["green"], glyph_speaker)
    round_button("button_sound_off", P["grey"], lambda c, s: glyph_speaker(c, s, on=False))
    round_button("button_music_on", P["pink"], glyph_note)
    round_button("button_music_off", P["grey"], lambda c, s: glyph_note(c, s, on=False))
    round_button("button_close", P["red"], glyph_x, size=160)
    round_button("button_ok", P["green"], glyph_check, size=160)
    # The flash of the camera button: a white burst that fades to transparent, drawn over the screen.
    put("camera_flash", document(512, 512,
        '<defs><radialGradient id="f"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
        '<stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0.85"/>'
        '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>'
        + circle(256, 256, 256, fill="url(#f)")
        + poly(star_points(256, 256, 250, 60, 8, -90), fill="#FFFFFF", extra='fill-opacity="0.7"')))


# ---------------------------------------------------------------- tool icons and strip entries

def tool_icons():
    S = 192
    w = 7  # outline width at 192 px

    def save(name, body):
        put(name, document(S, S, body))

    # Ink pen: a fountain-pen nib on a blue body.
    save("tool_inc", group(
        rect(70, 16, 52, 96, 18, fill=P["blue"], width=w) + rect(70, 96, 52, 22, 6, fill=P["grey"], width=w)
        + poly([(72, 118), (120, 118), (96, 180)], fill=P["yellow"], width=w)
        + path("M96,140 L96,170", width=5) + circle(96, 140, 6, fill=INK), "rotate(30 96 96)"))
    # Pencil: hexagon body, wooden cone, graphite tip, pink eraser.
    save("tool_pencil", group(
        rect(76, 8, 40, 26, 10, fill=P["pink"], width=w) + rect(76, 30, 40, 14, 3, fill=P["grey"], width=w)
        + rect(76, 44, 40, 92, 4, fill=P["orange"], width=w) + path("M96,44 L96,136", width=4)
        + poly([(76, 136), (116, 136), (96, 184)], fill="#F5D6A0", width=w)
        + poly([(89, 168), (103, 168), (96, 184)], fill=INK, width=4), "rotate(35 96 96)"))
    # Brush: wooden handle, silver ferrule, a soft tip dipped in red.
    save("tool_brush", group(
        rect(84, 6, 24, 96, 12, fill=P["brown"], width=w) + rect(78, 96, 36, 26, 6, fill=P["grey"], width=w)
        + path("M78,122 C70,150 88,178 96,186 C104,178 122,150 114,122 Z", fill=P["red"], width=w),
        "rotate(35 96 96)"))
    # Spray can with a mist of dots.
    dots = "".join(circle(140 + 22 * math.cos(a), 44 + 22 * math.sin(a) * 0.9, 5 + (i % 2) * 2, fill=P["pink"])
                   for i, a in enumerate([-1.2, -0.6, 0, 0.6, 1.2, -0.3, 0.3]))
    save("tool_spray", rect(52, 66, 64, 112, 16, fill=P["purple"], width=w)
         + rect(66, 44, 36, 26, 6, fill=P["grey"], width=w) + rect(76, 26, 24, 20, 6, fill=INK)
         + rect(64, 104, 40, 44, 10, fill=shade(P["purple"], 1.4)) + dots)
    # Paint bucket tipping out a drop.
    save("tool_bucket", group(
        path("M40,70 L152,70 L138,170 L54,170 Z", fill=P["teal"], width=w)
        + ellipse(96, 70, 56, 16, fill=P["yellow"], width=w)
        + path("M44,70 C44,10 148,10 148,70", width=w), "rotate(-20 96 110)")
        + path("M150,120 C170,148 176,162 164,176 C152,186 136,176 140,160 C142,150 146,140 150,120 Z",
               fill=P["yellow"], width=w))
    # Crayon: wax stick with a paper wrapper.
    save("tool_crayon", group(
        rect(74, 30, 44, 136, 10, fill=P["green"], width=w) + rect(74, 64, 44, 64, 0, fill=shade(P["green"], 1.5), width=w)
        + path("M84,84 C92,78 100,90 108,84 M84,106 C92,100 100,112 108,106", width=4)
        + poly([(78, 30), (114, 30), (104, 6), (88, 6)], fill=P["green"], width=w), "rotate(35 96 96)"))
    # Pattern: a swatch with dots and stripes.
    save("tool_pattern", rect(24, 24, 144, 144, 30, fill=P["yellow"], width=w)
         + '<clipPath id="sw"><rect x="24" y="24" width="144" height="144" rx="30"/></clipPath>'
         + '<g clip-path="url(#sw)">'
         + "".join(path(f"M{x},24 L{x - 144},168", stroke=P["orange"], width=16) for x in range(72, 360, 48))
         + "".join(circle(48 + 48 * i, 48 + 48 * j, 10, fill=P["red"]) for i in range(3) for j in range(3))
         + "</g>" + rect(24, 24, 144, 144, 30, width=w))
    # Eraser: a pink-and-blue block with crumbs.
    save("tool_eraser", group(
        rect(46, 60, 100, 72, 16, fill=P["pink"], width=w) + rect(46, 60, 42, 72, 12, fill=P["blue"], width=w),
        "rotate(-25 96 96)") + circle(150, 160, 6, fill=P["pink"]) + circle(166, 148, 4, fill=P["pink"])
        + circle(134, 170, 4, fill=P["pink"]))


def strip_entries():
    # The colour strips of the tools: white and grey shapes that the panel tints with the entry's colour
    # (white takes the colour, grey its shade). Each keeps its tool's tip, so the strip shows the tool.
    S = 160
    lo = "#BBBBBB"
    shapes = {
        "inc": path("M80,12 C112,60 128,92 128,112 C128,140 106,152 80,152 C54,152 32,140 32,112 C32,92 48,60 80,12 Z",
                    fill=WHITE, width=8) + ellipse(62, 110, 10, 16, fill="#E8E8E8"),
        "pencil": rect(50, 30, 60, 120, 8, fill=lo, width=8) + poly([(50, 34), (110, 34), (80, 4)], fill=WHITE, width=8)
        + rect(50, 30, 60, 60, 4, fill=WHITE, width=8),
        "brush": path("M80,6 C120,50 128,104 108,136 C96,154 64,154 52,136 C32,104 40,50 80,6 Z", fill=WHITE, width=8)
        + path("M80,40 C92,70 96,100 86,124", stroke=lo, width=8),
        "spray": "".join(circle(80 + 52 * math.cos(a) * r, 80 + 52 * math.sin(a) * r, 14 - r * 6, fill=WHITE, width=5)
                         for r in (0.0, 0.6, 1.0) for a in [k * math.pi / 3 + r for k in range(6 if r else 1)]),
        "bucket": path("M30,56 L130,56 L118,148 L42,148 Z", fill=lo, width=8) + ellipse(80, 56, 50, 16, fill=WHITE, width=8),
        "crayon": rect(46, 44, 68, 112, 10, fill=WHITE, width=8) + rect(46, 80, 68, 44, 0, fill=lo, width=8)
        + poly([(50, 44), (110, 44), (96, 6), (64, 6)], fill=WHITE, width=8),
        "pattern": rect(18, 18, 124, 124, 30, fill=WHITE, width=8) + circle(56, 56, 14, fill=lo) + circle(104, 104, 14, fill=lo)
        + circle(104, 56, 8, fill=lo) + circle(56, 104, 8, fill=lo),
        "eraser": group(rect(26, 46, 108, 68, 18, fill=WHITE, width=8) + rect(26, 46, 44, 68, 14, fill=lo, width=8),
                        "rotate(-20 80 80)"),
    }
    for tool, body in shapes.items():
        put(f"strip_{tool}", document(S, S, body))


def coloring_extras():
    # The big "done" button of free coloring: the page is finished.
    round_button("button_done", P["green"], glyph_check)
    # A tool's swatch: a blob of paint the panel tints with the colour in use (the outline stays dark).
    put("tool_swatch", document(96, 96, path(
        "M48,8 C70,8 88,22 88,44 C88,62 80,68 84,80 C86,88 76,92 66,88 C58,85 54,90 44,90 "
        "C22,90 8,72 8,50 C8,26 26,8 48,8 Z", fill=WHITE, width=6)
        + ellipse(34, 32, 10, 7, fill="#FFFFFF", extra='fill-opacity="0.6"')))
    # Behind the chosen tool: a soft round plate with a bright rim.
    put("tool_selected", document(160, 160,
        '<defs><radialGradient id="g"><stop offset="0.55" stop-color="#FFFFFF" stop-opacity="1"/>'
        '<stop offset="1" stop-color="#FFF3B0" stop-opacity="0"/></radialGradient></defs>'
        + circle(80, 80, 78, fill="url(#g)") + circle(80, 80, 62, fill="none", stroke=P["yellow"], width=8)))
    # The marker at the strip's middle: the entry inside it is the colour in use.
    W, H = 176, 148
    put("strip_pointer", document(W, H,
        rect(10, 6, W - 20, H - 12, 34, fill="none", stroke=shade(P["orange"], 0.8), width=12)
        + rect(10, 6, W - 20, H - 12, 34, fill="none", stroke=P["yellow"], width=6)
        + poly([(0, H / 2 - 16), (16, H / 2), (0, H / 2 + 16)], fill=P["orange"], width=3)
        + poly([(W, H / 2 - 16), (W - 16, H / 2), (W, H / 2 + 16)], fill=P["orange"], width=3)))


# ---------------------------------------------------------------- pattern tiles (seamless 256 x 256)

def wrapped(draw, size=256):
    """Draws `draw(dx, dy)` at the nine offsets of the torus, so shapes that cross an edge continue on the
    opposite edge and the tile repeats without a seam."""
    return "".join(draw(dx, dy) for dx in (-size, 0, size) for dy in (-size, 0, size))


def tile(name, background, body):
    put(f"pattern_{name}", document(256, 256, rect(0, 0, 256, 256, 0, fill=background)
                                    + '<clipPath id="t"><rect width="256" height="256"/></clipPath>'
                                    + f'<g clip-path="url(#t)">{body}</g>'))


def patterns():
    tile("stripes", P["yellow"], wrapped(lambda dx, dy: "".join(
        path(f"M{dx + x},{dy} L{dx + x - 256},{dy + 256}", stroke=P["orange"], width=32) for x in range(0, 512, 64))))
    tile("dots", P["sky"], wrapped(lambda dx, dy: "".join(
        circle(dx + x, dy + y, 22, fill=P["blue"]) for x, y in [(0, 0), (128, 128), (128, 0), (0, 128)])
        + "".join(circle(dx + x, dy + y, 12, fill=WHITE) for x, y in [(64, 64), (192, 192), (192, 64), (64, 192)])))
    tile("hearts", "#FFD6EA", wrapped(lambda dx, dy: "".join(
        path(heart_path(dx + x, dy + y, 30), fill=P["pink"]) for x, y in [(64, 64), (192, 192)])
        + "".join(path(heart_path(dx + x, dy + y, 16), fill=P["red"]) for x, y in [(192, 64), (64, 192)])))
    tile("stars", P["night"], wrapped(lambda dx, dy: "".join(
        rounded_star(dx + x, dy + y, r, r * 0.45, fill=P["yellow"]) for x, y, r in [(64, 64, 40), (192, 192, 40),
                                                                                     (192, 64, 18), (64, 192, 18)])))
    tile("zigzag", P["green"], wrapped(lambda dx, dy: "".join(
        poly([(dx + x, dy + y + (24 if (x // 32) % 2 else -24)) for x in range(-32, 300, 32)], closed=False,
             stroke=P["yellow"], width=20) for y in (32, 96, 160, 224))))
    tile("checker", WHITE, wrapped(lambda dx, dy: "".join(
        rect(dx + 64 * i, dy + 64 * j, 64, 64, 0, fill=P["red"]) for i in range(4) for j in range(4) if (i + j) % 2)))
    tile("waves", P["blue"], wrapped(lambda dx, dy: "".join(
        path(f"M{dx - 32},{dy + y} " + " ".join(f"q32,{-28 if k % 2 == 0 else 28} 64,0" for k in range(6)),
             stroke=P["sky"], width=18) for y in (32, 96, 160, 224))))
    tile("scales", P["teal"], wrapped(lambda dx, dy: "".join(
        path(f"M{dx + x - 32},{dy + y} A32,32 0 0 0 {dx + x + 32},{dy + y}", stroke=WHITE, width=10)
        for y in range(0, 257, 32) for x in range(0 if (y // 32) % 2 else 32, 257, 64))))
    tile("flowers", P["cream"], wrapped(lambda dx, dy: "".join(
        "".join(circle(dx + x + 22 * math.cos(a * math.pi / 3), dy + y + 22 * math.sin(a * math.pi / 3), 16,
                       fill=col) for a in range(6)) + circle(dx + x, dy + y, 14, fill=P["yellow"])
        for x, y, col in [(64, 64, P["pink"]), (192, 192, P["purple"]), (192, 64, P["orange"]), (64, 192, P["blue"])])))
    tile("triangles", P["purple"], wrapped(lambda dx, dy: "".join(
        poly([(dx + x, dy + y - 30), (dx + x + 34, dy + y + 28), (dx + x - 34, dy + y + 28)], fill=P["pink"],
             stroke=P["pink"], width=10) for x, y in [(64, 64), (192, 64), (0, 192), (128, 192), (256, 192)])))


# ---------------------------------------------------------------- category cards (one per menu category)

def card(name, colour, art):
    W, H = 480, 600
    body = rect(14, 20, W - 28, H - 28, 56, fill=shade(colour, 0.7)) \
        + rect(14, 8, W - 28, H - 28, 56, fill=colour, width=10) \
        + rect(44, 38, W - 88, H - 120, 40, fill=shade(colour, 1.55)) \
        + group(art, "translate(240 270)")
    put(f"card_{name}", document(W, H, body))


def cards():
    w = 9
    card("christmas", P["green"],
         poly([(0, -200), (110, -60), (60, -60), (150, 70), (-150, 70), (-60, -60), (-110, -60)], fill=shade(P["green"], 0.8), width=w)
         + rect(-28, 70, 56, 60, 8, fill=P["brown"], width=w) + rounded_star(0, -200, 42, 18, fill=P["yellow"])
         + "".join(circle(x, y, 16, fill=c, width=6) for x, y, c in [(-50, -20, P["red"]), (60, 20, P["blue"]),
                                                                       (-80, 50, P["yellow"]), (20, -90, P["pink"])])
         + rect(90, 120, 90, 70, 10, fill=P["red"], width=w) + rect(126, 120, 18, 70, 0, fill=P["yellow"]))
    card("halloween", P["orange"],
         ellipse(0, 20, 170, 140, fill=P["orange"], width=w) + ellipse(0, 20, 70, 140, width=6)
         + rect(-14, -150, 28, 50, 10, fill=P["brown"], width=w)
         + poly([(-90, -20), (-40, -20), (-65, -70)], fill=INK) + poly([(90, -20), (40, -20), (65, -70)], fill=INK)
         + path("M-100,40 Q0,140 100,40 Q0,90 -100,40 Z", fill=INK))
    card("transport", P["blue"],
         path("M-190,40 L-190,-30 C-190,-50 -170,-60 -150,-60 L-90,-60 L-50,-140 L90,-140 L140,-60 L170,-60 "
              "C190,-60 200,-40 200,-20 L200,40 Z", fill=P["red"], width=w)
         + path("M-36,-120 L-70,-60 L0,-60 L0,-120 Z M20,-120 L20,-60 L110,-60 L78,-120 Z", fill=P["sky"], width=6)
         + circle(-110, 50, 46, fill=INK) + circle(-110, 50, 20, fill=P["grey"])
         + circle(120, 50, 46, fill=INK) + circle(120, 50, 20, fill=P["grey"]) + circle(180, -20, 12, fill=P["yellow"]))
    card("robots", P["teal"],
         rect(-110, -150, 220, 160, 30, fill=P["grey"], width=w) + circle(-48, -80, 28, fill=WHITE, width=6)
         + circle(48, -80, 28, fill=WHITE, width=6) + circle(-48, -80, 12, fill=P["blue"]) + circle(48, -80, 12, fill=P["blue"])
         + rect(-50, -30, 100, 20, 10, fill=P["red"]) + path("M0,-150 L0,-190", width=w) + circle(0, -200, 16, fill=P["yellow"], width=6)
         + rect(-90, 20, 180, 130, 24, fill=P["blue"], width=w) + circle(0, 80, 24, fill=P["yellow"], width=6))
    card("animals", P["yellow"],
         poly([(-140, -40), (-120, -180), (-40, -110)], fill=P["orange"], width=w)
         + poly([(140, -40), (120, -180), (40, -110)], fill=P["orange"], width=w)
         + ellipse(0, 0, 160, 140, fill=P["orange"], width=w) + ellipse(0, 50, 80, 60, fill=P["cream"])
         + circle(-55, -30, 18, fill=INK) + circle(55, -30, 18, fill=INK) + ellipse(0, 25, 20, 14, fill=P["pink"], width=5)
         + path("M-30,60 Q0,85 30,60", width=6) + path("M-90,30 L-190,10 M-90,50 L-190,60 M90,30 L190,10 M90,50 L190,60", width=5))
    card("dinosaurs", P["green"],
         path("M-190,120 C-150,40 -100,20 -60,20 L-40,-90 C-30,-160 80,-170 100,-100 C110,-60 90,-40 50,-40 "
              "L40,40 C90,60 140,100 170,140 L110,140 C100,110 80,90 40,80 L40,140 L-10,140 L-10,80 "
              "C-60,90 -120,110 -190,120 Z", fill=P["green"], width=w)
         + circle(40, -110, 12, fill=INK) + "".join(poly([(x - 20, y), (x, y - 34), (x + 20, y)], fill=P["yellow"], width=6)
                                                    for x, y in [(-90, 22), (-130, 40), (-50, 0)]))
    card("paintByNumber", P["purple"],
         path("M-10,-170 C120,-170 190,-80 180,10 C170,90 90,60 60,100 C30,150 90,170 0,170 "
              "C-120,170 -190,80 -190,0 C-190,-100 -120,-170 -10,-170 Z", fill=P["cream"], width=w)
         + "".join(circle(x, y, 34, fill=c, width=6) + text(d, x - 12, y - 20, 40, colour=INK)
                   for (x, y, c, d) in [(-100, -40, P["red"], "1"), (-30, -110, P["yellow"], "2"),
                                        (70, -90, P["blue"], "3"), (110, 0, P["green"], "4"), (-90, 70, P["pink"], "5")]))
    card("waterColoring", P["sky"],
         path("M0,-190 C80,-80 120,-20 120,40 C120,120 60,160 0,160 C-60,160 -120,120 -120,40 C-120,-20 -80,-80 0,-190 Z",
              fill=P["blue"], width=w)
         + path("M-60,40 C-60,80 -30,110 0,110", stroke=WHITE, width=16)
         + group(rect(-14, -90, 28, 140, 12, fill=P["brown"], width=w) + path("M-14,50 C-20,90 0,120 0,130 C0,120 20,90 14,50 Z",
                                                                            fill=P["red"], width=w), "translate(150 -40) rotate(30)"))
    card("dolls", P["pink"],
         circle(0, -70, 100, fill=P["brown"], width=w) + ellipse(0, -50, 80, 86, fill="#FFDDC1", width=w)
         + path("M-84,-70 C-70,-170 70,-170 84,-70 C40,-120 -40,-120 -84,-70 Z", fill=P["brown"], width=w)
         + circle(-30, -50, 10, fill=INK) + circle(30, -50, 10, fill=INK) + circle(-50, -15, 12, fill="#FFAAAA")
         + circle(50, -15, 12, fill="#FFAAAA") + path("M-22,0 Q0,20 22,0", width=6)
         + path("M-120,180 L-70,40 L70,40 L120,180 Z", fill=P["purple"], width=w) + rounded_star(0, 90, 24, 10, fill=P["yellow"]))
    card("alphabet", P["red"],
         "".join(rect(x - 70, y - 70, 140, 140, 20, fill=c, width=w) + text(ch, x - 26, y - 44, 88, colour=WHITE)
                 for x, y, c, ch in [(-80, 60, P["blue"], "A"), (80, 60, P["yellow"], "B"), (0, -90, P["green"], "C")]))
    card("numbers", P["blue"],
         "".join(rect(x - 70, y - 70, 140, 140, 20, fill=c, width=w) + text(ch, x - 26, y - 44, 88, colour=WHITE)
                 for x, y, c, ch in [(-80, 60, P["red"], "1"), (80, 60, P["purple"], "2"), (0, -90, P["orange"], "3")]))


# ---------------------------------------------------------------- backgrounds (1920 x 1080)

def hills(y, colour, amplitude=60, phase=0.0, width=1920, height=1080):
    pts = [(x, y - amplitude * math.sin(x / 300 + phase) - amplitude * 0.4 * math.sin(x / 130 + phase * 2))
           for x in range(0, width + 1, 40)]
    d = f"M0,{height} " + " ".join(f"L{x:.0f},{py:.0f}" for x, py in pts) + f" L{width},{height} Z"
    return path(d, fill=colour)


def flowers_row(y, n, seed):
    out = ""
    cols = [P["red"], P["yellow"], P["pink"], P["purple"], P["orange"], P["blue"]]
    for i in range(n):
        x = (i + 0.5) * 1920 / n + 40 * math.sin(i * 7.3 + seed)
        fy = y + 20 * math.sin(i * 3.1 + seed)
        col = cols[(i + seed) % len(cols)]
        out += path(f"M{x:.0f},{fy + 60:.0f} L{x:.0f},{fy:.0f}", stroke=shade(P["green"], 0.7), width=8)
        out += "".join(circle(x + 18 * math.cos(a * math.pi / 2.5), fy + 18 * math.sin(a * math.pi / 2.5), 14, fill=col)
                       for a in range(5)) + circle(x, fy, 11, fill=P["yellow"] if col != P["yellow"] else P["orange"])
    return out


def sun(x, y, r):
    rays = "".join(path(f"M{x + (r + 20) * math.cos(a):.0f},{y + (r + 20) * math.sin(a):.0f} "
                        f"L{x + (r + 60) * math.cos(a):.0f},{y + (r + 60) * math.sin(a):.0f}",
                        stroke=P["yellow"], width=22) for a in [k * math.pi / 6 for k in range(12)])
    return rays + circle(x, y, r, fill=P["yellow"]) + circle(x - r * 0.3, y - r * 0.3, r * 0.25, fill=shade(P["yellow"], 1.4))


def backgrounds():
    W, H = 1920, 1080

    def save(name, body):
        put(f"background_{name}", document(W, H, body))

    garden = (rect(0, 0, W, H, 0, fill=P["sky"]) + sun(1640, 190, 110) + cloud(380, 180, 90) + cloud(1080, 120, 70)
              + hills(760, shade(P["grass"], 1.2), 50, 0.5) + hills(860, P["grass"], 60, 2.0)
              + hills(980, shade(P["grass"], 0.85), 40, 4.0))
    save("splash", garden + flowers_row(900, 14, 1))
    save("main_menu", rect(0, 0, W, H, 0, fill="#CDEBFF") + cloud(260, 150, 80) + cloud(1500, 110, 100) + cloud(900, 230, 60)
         + hills(900, P["grass"], 50, 1.0) + hills(1000, shade(P["grass"], 0.85), 30, 3.0) + flowers_row(960, 18, 2))
    save("sub_menu", rect(0, 0, W, H, 0, fill=P["cream"])
         + "".join(circle(120 + 240 * i + 120 * (j % 2), 90 + 180 * j, 26, fill=shade(P["yellow"], 1.5)) for i in range(8) for j in range(6))
         + hills(1000, shade(P["grass"], 1.1), 25, 0.0))
    # The coloring page covers the middle: soft sky and clouds above it, low hills and flowers below, in the
    # main menu's colours but paler, so the page and the tools stay in front.
    save("coloring", rect(0, 0, W, H, 0, fill="#DDF1FF") + cloud(180, 110, 60) + cloud(1700, 90, 70)
         + cloud(1250, 170, 45) + cloud(560, 200, 40)
         + hills(930, shade(P["grass"], 1.25), 40, 1.5) + hills(1010, shade(P["grass"], 1.1), 25, 3.5)
         + flowers_row(1000, 16, 3))
    # For the grown-ups: the same garden at rest, a wide calm sky for the text, the hills low at the bottom.
    save("parental", rect(0, 0, W, H, 0, fill="#E3F2FF") + cloud(240, 140, 70) + cloud(1620, 120, 85)
         + cloud(980, 210, 50)
         + hills(960, shade(P["grass"], 1.3), 35, 0.8) + hills(1030, shade(P["grass"], 1.15), 20, 2.6)
         + flowers_row(1040, 12, 5))
    save("glow", rect(0, 0, W, H, 0, fill=P["night"])
         + "".join(circle((i * 397) % W, (i * 211) % H, 2 + (i % 3), fill=WHITE, extra=f'fill-opacity="{0.3 + (i % 4) * 0.15:.2f}"')
                   for i in range(90)))
    save("water", rect(0, 0, W, H, 0, fill="#D7F3F1")
         + "".join(path(f"M0,{y} " + " ".join(f"q60,{-24 if k % 2 == 0 else 24} 120,0" for k in range(17)),
                        stroke="#C2ECE8", width=14) for y in range(60, H, 120)))
    # Between two screens: the garden of the main menu under a rainbow.
    rainbow = "".join(path(f"M{960 - r},{1000} A{r},{r} 0 0 1 {960 + r},{1000}", stroke=c, width=46)
                      for r, c in zip(range(640, 340, -46), [P["red"], P["orange"], P["yellow"], P["green"],
                                                             P["blue"], P["purple"]]))
    save("transition", rect(0, 0, W, H, 0, fill="#CDEBFF") + rainbow + cloud(330, 860, 110) + cloud(1590, 860, 120)
         + cloud(300, 170, 70) + cloud(1180, 120, 55) + sun(1700, 180, 80)
         + hills(920, P["grass"], 45, 0.7) + hills(1010, shade(P["grass"], 0.85), 28, 2.4) + flowers_row(980, 18, 4))


# ---------------------------------------------------------------- logo

def logo():
    W, H = 1100, 460
    word1, word2 = "CRAYON", "GARDEN"
    cols = [P["red"], P["orange"], P["yellow"], P["green"], P["blue"], P["purple"]]
    h = 150
    body = ""
    for row, (word, y) in enumerate([(word1, 40), (word2, 240)]):
        x0 = (W - text_width(word, h, spacing=0.3)) / 2 + 70
        adv = (60 + 18) * h / 100
        for i, ch in enumerate(word):
            c = cols[(i + row * 3) % len(cols)]
            body += text(ch, x0 + i * adv, y + 8 * math.sin(i * 1.3 + row), h, colour=c, spacing=0.3, weight=0.2,
                         outline=(INK, 0.09))
    # The crayon and flower emblem on the left.
    emblem = group(rect(-22, -120, 44, 200, 12, fill=P["red"], width=9) + rect(-22, -60, 44, 70, 0, fill=shade(P["red"], 1.5), width=9)
                   + poly([(-18, -120), (18, -120), (8, -170), (-8, -170)], fill=P["red"], width=9), "translate(190 170) rotate(-143)")
    emblem += "".join(circle(78 + 42 * math.cos(a * math.pi / 2.5), 372 + 42 * math.sin(a * math.pi / 2.5), 30,
                             fill=P["pink"], width=7) for a in range(5)) + circle(78, 372, 26, fill=P["yellow"], width=7)
    put("logo", document(W, H, emblem + body))


# ---------------------------------------------------------------- particles, glow, rings, dots

def particles():
    put("particle_star", document(128, 128, rounded_star(64, 66, 56, 24, fill=WHITE)))
    put("particle_sparkle", document(64, 64,
        '<defs><radialGradient id="g"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>'
        + circle(32, 32, 20, fill="url(#g)") + poly(star_points(32, 32, 31, 5, 4), fill=WHITE)))
    put("glow", document(256, 256,
        '<defs><radialGradient id="g"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
        '<stop offset="0.3" stop-color="#FFFFFF" stop-opacity="0.6"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>'
        '</radialGradient></defs>' + circle(128, 128, 128, fill="url(#g)")))
    put("glow_dot", document(64, 64,
        '<defs><radialGradient id="g"><stop offset="0.55" stop-color="#FFFFFF"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>'
        '</radialGradient></defs>' + circle(32, 32, 32, fill="url(#g)") + circle(32, 32, 13, fill=WHITE)))
    # The sub-menu icon of particle painting: bright stars on a night card, so it reads as "sparkles".
    stars = [(118, 130, 70, P["yellow"]), (232, 96, 40, P["pink"]), (226, 228, 54, P["teal"]),
             (92, 246, 32, P["orange"]), (170, 190, 22, P["purple"])]
    dots = [(60, 66, 9), (286, 160, 10), (150, 290, 8), (276, 290, 7), (184, 56, 7)]
    put("icon_sparkle", document(330, 330,
        rect(6, 6, 318, 318, 44, fill=P["night"], stroke=INK, width=8)
        + "".join(rounded_star(x, y, r, r * 0.45, fill=c, stroke=INK, round=r * 0.14) for x, y, r, c in stars)
        + "".join(poly(star_points(x, y, r * 2.2, r * 0.45, 4, 0), fill=WHITE) for x, y, r in dots)))
    put("reward_ring", document(256, 256,
        circle(128, 128, 104, stroke=WHITE, width=20)
        + "".join(rounded_star(128 + 104 * math.cos(a), 128 + 104 * math.sin(a), 20, 9, fill=WHITE)
                  for a in [k * math.pi / 4 for k in range(8)])))


# ---------------------------------------------------------------- popups, gate keys, markers, toggles

def panels():
    put("popup_panel", document(1200, 800, rect(16, 28, 1168, 760, 64, fill=shade(P["blue"], 0.7))
                                + rect(16, 12, 1168, 760, 64, fill=WHITE, width=12, stroke=P["blue"])
                                + rect(40, 36, 1120, 90, 40, fill=shade(P["blue"], 1.8))))
    put("popup_panel_small", document(800, 560, rect(12, 22, 776, 530, 52, fill=shade(P["orange"], 0.7))
                                      + rect(12, 10, 776, 530, 52, fill=WHITE, width=10, stroke=P["orange"])))
    put("popup_backdrop", document(64, 64, rect(0, 0, 64, 64, 0, fill=P["night"], extra='fill-opacity="0.55"')))
    put("gate_key", document(160, 160, rect(8, 16, 144, 136, 34, fill=shade(P["blue"], 0.7))
                             + rect(8, 8, 144, 136, 34, fill=shade(P["blue"], 1.75), width=7, stroke=P["blue"])))
    put("gate_tick", document(96, 96, circle(48, 48, 42, fill=P["green"], width=6) + glyph_check(48, 30)))
    put("switch_track", document(240, 112, rect(6, 6, 228, 100, 50, fill=WHITE, width=8)))
    put("switch_knob", document(112, 112, circle(56, 58, 46, fill=shade(P["grey"], 0.8)) + circle(56, 54, 46, fill=WHITE, width=8)))
    put("input_field", document(800, 112, rect(6, 6, 788, 100, 30, fill=WHITE, width=6, stroke=P["grey"])))
    put("button_wide", document(480, 144, rect(8, 20, 464, 116, 58, fill=shade(P["green"], 0.7))
                                + rect(8, 8, 464, 116, 58, fill=P["green"], width=8)))
    put("progress_bar", document(640, 64, rect(4, 4, 632, 56, 28, fill="#E4E7F0", width=6)))
    put("progress_fill", document(640, 64, rect(4, 4, 632, 56, 28, fill=WHITE)))
    # The skill bar's marker: a small bus that drives along the road.
    put("skill_bus", document(128, 96, rect(6, 14, 116, 60, 16, fill=P["yellow"], width=7)
                              + "".join(rect(16 + 26 * i, 24, 18, 20, 4, fill=P["sky"], width=4) for i in range(4))
                              + circle(32, 78, 14, fill=INK) + circle(96, 78, 14, fill=INK)))


def markers():
    # The number markers of color by number: a white disc with a dark digit, readable on every fill.
    for n in range(1, 8):
        body = circle(64, 64, 58, fill=WHITE, width=7) + text(str(n), 64 - 20, 28, 72, colour=INK, weight=0.17)
        put(f"marker_{n}", document(128, 128, body))
    # The paint-bucket toggles of color by number: tinted at run time; the "on" one carries a ring and a tick.
    bucket = path("M36,60 L124,60 L112,148 L48,148 Z", fill=WHITE, width=8) + ellipse(80, 60, 44, 14, fill="#DDDDDD", width=8) \
        + path("M40,60 C40,10 120,10 120,60", width=8)
    put("bucket_toggle_off", document(160, 160, bucket))
    put("bucket_toggle_on", document(160, 160, circle(80, 84, 76, stroke=P["yellow"], width=10) + bucket
                                     + circle(126, 132, 22, fill=P["green"], width=5)
                                     + path("M114,132 L123,141 L139,123", stroke=WHITE, width=6)))


def parental_icons():
    S = 128
    c = 64

    def icon(name, colour, glyph):
        put(f"icon_{name}", document(S, S, rect(6, 10, 116, 112, 30, fill=shade(colour, 0.7))
                                     + rect(6, 6, 116, 112, 30, fill=colour, width=5) + glyph))

    icon("blog", P["orange"], rect(34, 30, 60, 70, 8, fill=WHITE) + "".join(rect(44, 44 + 14 * i, 40, 6, 3, fill=P["orange"]) for i in range(4)))
    icon("faq", P["blue"], circle(c, 60, 34, fill=WHITE) + path("M52,50 C52,36 76,36 76,50 C76,60 64,60 64,70", stroke=P["blue"], width=8)
         + circle(64, 82, 5, fill=P["blue"]))
    icon("privacy", P["teal"], path("M64,26 L96,38 C96,70 84,90 64,100 C44,90 32,70 32,38 Z", fill=WHITE)
         + path("M50,62 L60,72 L80,50", stroke=P["teal"], width=8))
    icon("terms", P["purple"], rect(36, 26, 56, 74, 8, fill=WHITE) + "".join(rect(46, 40 + 14 * i, 36, 6, 3, fill=P["purple"]) for i in range(3))
         + path("M60,84 L82,84", stroke=P["purple"], width=6))
    icon("mail", P["red"], rect(28, 38, 72, 50, 8, fill=WHITE) + path("M30,42 L64,68 L98,42", stroke=P["red"], width=6))
    icon("video", P["red"], rect(26, 36, 76, 54, 16, fill=WHITE) + poly([(56, 48), (78, 63), (56, 78)], fill=P["red"], stroke=P["red"], width=4))
    icon("social", P["blue"], path("M40,58 L52,58 L52,94 L40,94 Z M56,92 L56,60 L70,30 C80,30 80,40 78,52 L92,52 "
                                   "C100,52 102,60 98,66 C102,72 98,78 94,80 C96,86 92,92 86,92 Z", fill=WHITE))
    icon("photos", P["pink"], glyph_camera(64, 30, lens=P["pink"]))
    icon("rate", P["yellow"], rounded_star(64, 66, 38, 17, fill=WHITE))
    icon("subscribe", P["green"], rect(28, 40, 72, 50, 8, fill=WHITE) + path("M30,44 L64,68 L98,44", stroke=P["green"], width=6)
         + circle(96, 38, 14, fill=P["red"], width=4, stroke=WHITE))
    icon("more_apps", P["orange"], "".join(rect(32 + 36 * i, 32 + 36 * j, 28, 28, 8, fill=WHITE) for i in range(2) for j in range(2)))
    icon("language", P["teal"], circle(c, c, 36, fill=WHITE) + ellipse(c, c, 14, 36, stroke=P["teal"], width=5)
         + path("M28,64 L100,64 M34,46 L94,46 M34,82 L94,82", stroke=P["teal"], width=5))
    icon("lock", P["grey"], rect(38, 58, 52, 42, 8, fill=WHITE) + path("M48,58 L48,44 C48,24 80,24 80,44 L80,58", stroke=WHITE, width=9)
         + circle(64, 78, 6, fill=P["grey"]))
    icon("skill_alphabet", P["red"], text("A", 48, 30, 66, colour=WHITE, weight=0.2))
    icon("skill_drawing", P["orange"], group(rect(56, 24, 18, 64, 6, fill=WHITE) + poly([(56, 88), (74, 88), (65, 106)], fill=WHITE),
                                             "rotate(35 64 64)"))
    icon("skill_writing", P["blue"], path("M28,84 C40,40 52,40 56,70 C60,96 72,96 80,60 C84,44 92,40 100,52", stroke=WHITE, width=9))
    icon("skill_numbers", P["green"], text("1", 34, 30, 66, colour=WHITE, weight=0.2) + text("2", 66, 30, 66, colour=WHITE, weight=0.2))
    icon("skill_patterning", P["purple"], "".join((circle if (i + j) % 2 else lambda x, y, r, **k: rect(x - r, y - r, 2 * r, 2 * r, 4, **k))(
        40 + 24 * i, 40 + 24 * j, 9, fill=WHITE) for i in range(3) for j in range(3)))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "svg")
    for build in (buttons, coloring_extras, tool_icons, strip_entries, patterns, cards, backgrounds, logo, particles, panels, markers,
                  parental_icons):
        build()
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith(".svg") and old[:-4] not in OUT:
            os.remove(os.path.join(out_dir, old))
    for name, svg in sorted(OUT.items()):
        with open(os.path.join(out_dir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)
    print(f"{len(OUT)} pictures")


if __name__ == "__main__":
    main()
