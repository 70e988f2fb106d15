"""Everything that lies on the play field: gift boxes, pads, the runway and
its lamps, the finish gate, the track, the bin, the coin burst and the hand."""

import math

from svgkit import (Path, path, circle, ellipse, rect, polygon, line, group, document, linear, radial,
                    darken, lighten, mix, star_points)
import ui

SHADOW = "#0b1a3a"
INK = "#2b2f45"

# Airline levels 1..6: white, green, blue, purple, orange, gold.
AIRLINE = ["#ffffff", "#4cdc5a", "#3fa9ff", "#b067ff", "#ff9a2e", "#ffd21f"]


def rim_of(c):
    return "#9fb4cc" if c == "#ffffff" else darken(c, 0.35)


def sparkle(cx, cy, r, fill="#ffffff", opacity=None):
    pts = star_points(cx, cy, r, r * 0.28, n=4)
    return polygon(pts, fill=fill, opacity=opacity)


# --- gift boxes ----------------------------------------------------------

def _box(x0, x1, y_lid, y_top, y_bot, lid_out, body, ribbon, bow_y, extra=()):
    lid, shade = lighten(body, 0.15), darken(body, 0.35)
    rib = darken(ribbon, 0.3)
    cx = (x0 + x1) / 2
    rw = (x1 - x0) * 0.18
    items = [ellipse(cx, y_bot + 3, (x1 - x0) * 0.55, 7, fill=SHADOW, opacity=0.2)]
    items.append(rect(x0, y_top, x1 - x0, y_bot - y_top, 7, fill=body, stroke=shade, stroke_width=3.0))
    items.append(rect(x0 + 4, y_top + 4, (x1 - x0) * 0.16, y_bot - y_top - 10, 4, fill="#ffffff", opacity=0.18))
    items += list(extra)
    items.append(rect(cx - rw / 2, y_top, rw, y_bot - y_top, 0, fill=ribbon, stroke=rib, stroke_width=2.0))
    items.append(rect(x0 - lid_out, y_lid, x1 - x0 + 2 * lid_out, y_top - y_lid + 4, 7,
                      fill=lid, stroke=shade, stroke_width=3.0))
    items.append(rect(cx - rw / 2 - 1, y_lid, rw + 2, y_top - y_lid + 4, 0, fill=ribbon, stroke=rib, stroke_width=2.0))
    items += _bow(cx, bow_y, (x1 - x0) * 0.22, ribbon, rib)
    return items


def _bow(cx, cy, s, ribbon, rib):
    loop_l = Path.ellipse(cx - s * 0.75, cy, s * 0.8, s * 0.45).rotate(-25, cx - s * 0.75, cy)
    loop_r = Path.ellipse(cx + s * 0.75, cy, s * 0.8, s * 0.45).rotate(25, cx + s * 0.75, cy)
    return [path(loop_l, fill=ribbon, stroke=rib, stroke_width=2.5),
            path(loop_r, fill=ribbon, stroke=rib, stroke_width=2.5),
            ellipse(cx - s * 0.75, cy, s * 0.35, s * 0.16, fill=rib, opacity=0.5),
            ellipse(cx + s * 0.75, cy, s * 0.35, s * 0.16, fill=rib, opacity=0.5),
            circle(cx, cy + 1, s * 0.32, fill=ribbon, stroke=rib, stroke_width=2.5)]


def box_small():
    return document(120, 120, _box(26, 94, 46, 60, 106, 5, "#ff5a5f", "#ffd23f", 40))


def box_big():
    dots = [sparkle(x, y, 6, "#ffe27a", 0.9) for x, y in ((28, 72), (96, 86), (30, 100), (90, 64))]
    items = _box(16, 104, 36, 52, 110, 6, "#8e5cff", "#ffcf40", 28, dots)
    items += [sparkle(12, 18, 8), sparkle(106, 12, 6), sparkle(112, 40, 4.5)]
    return document(120, 120, items)


def box_open():
    items = [polygon([(38, 66), (10, 8), (30, 4), (52, 64)], fill="#fff3a8", opacity=0.55),
             polygon([(54, 64), (56, 0), (74, 0), (70, 64)], fill="#fff3a8", opacity=0.6),
             polygon([(72, 66), (104, 14), (118, 26), (84, 68)], fill="#fff3a8", opacity=0.55)]
    body, ribbon = "#ff5a5f", "#ffd23f"
    shade, rib = darken(body, 0.35), darken(ribbon, 0.3)
    items.append(ellipse(60, 109, 36, 7, fill=SHADOW, opacity=0.2))
    items.append(rect(28, 64, 64, 42, 7, fill=body, stroke=shade, stroke_width=3.0))
    items.append(rect(30, 64, 60, 7, 3, fill=darken(body, 0.45)))
    items.append(rect(53, 64, 14, 42, 0, fill=ribbon, stroke=rib, stroke_width=2.0))
    lid = [rect(0, 0, 76, 20, 7, fill=lighten(body, 0.15), stroke=shade, stroke_width=3.0),
           rect(31, 0, 14, 20, 0, fill=ribbon, stroke=rib, stroke_width=2.0)]
    lid += _bow(38, -5, 15, ribbon, rib)
    items.append(group(lid, transform="translate(74 34) rotate(24) translate(-38 -10)"))
    items += [sparkle(22, 42, 7), sparkle(96, 50, 6), sparkle(60, 30, 8, "#fff7c2"), sparkle(40, 20, 4.5)]
    return document(120, 120, items)


# --- pads, runway, lamps, gate --------------------------------------------

def _pad(fill):
    return [rect(6, 10, 108, 106, 20, fill=SHADOW, opacity=0.22),
            rect(6, 6, 108, 106, 20, fill=fill, stroke=darken(fill, 0.3), stroke_width=3.0),
            rect(17, 17, 86, 84, 12, fill="none", stroke="#ffffff", stroke_width=3.0,
                 stroke_dasharray="11 7", opacity=0.85),
            circle(60, 59, 26, fill="none", stroke="#ffffff", stroke_width=2.0, opacity=0.22)]


def parking_place():
    return document(120, 120, _pad("#6b7a93"))


def plus_badge(cx, cy, r):
    return [circle(cx, cy + 3, r, fill=SHADOW, opacity=0.25),
            circle(cx, cy, r, fill="#43c85a", stroke="#1f7a33", stroke_width=3.0),
            path(f"M{cx - r * 0.5} {cy}L{cx + r * 0.5} {cy}M{cx} {cy - r * 0.5}L{cx} {cy + r * 0.5}",
                 stroke="#ffffff", stroke_width=r * 0.3, stroke_linecap="round")]


def park_item():
    return document(120, 120, _pad("#8b98ad") + plus_badge(60, 59, 26))


def airline_item():
    items = [rect(24, 10, 72, 106, 14, fill=SHADOW, opacity=0.22),
             rect(24, 6, 72, 106, 14, fill="#454d5e", stroke="#2a303c", stroke_width=3.0),
             line(60, 16, 60, 102, stroke="#ffffff", stroke_width=3.0, stroke_dasharray="9 7", opacity=0.8)]
    for y in (20, 88):
        items.append(rect(32, y, 56, 16, 8, fill=mix("#7d8596", AIRLINE[1], 0.25), stroke="#2a303c",
                          stroke_width=2.0))
    items += plus_badge(60, 59, 24)
    return document(120, 120, items)


def runway_pad():
    # Tall enough for a column of ten slot lamps (20 px apart) in its middle
    # bay; the edge marks and the arrows stand beside the bay, never under it.
    items = [rect(4, 10, 142, 228, 16, fill=SHADOW, opacity=0.25),
             rect(4, 6, 142, 228, 16, fill="#454d5e", stroke="#2a303c", stroke_width=3.0),
             rect(11, 13, 128, 214, 10, fill="none", stroke="#ffffff", stroke_width=2.5, opacity=0.85),
             rect(43, 17, 64, 206, 9, fill="#363d4b", stroke="#2a303c", stroke_width=2.0)]
    for i in range(7):
        items.append(rect(20, 26 + i * 30, 14, 8, 2, fill="#ffffff", opacity=0.9))
    for y in (60, 120, 180):
        items.append(path(f"M117 {y - 14}L131 {y} 117 {y + 14}", fill="none", stroke="#ffd23f", stroke_width=7.0,
                          stroke_linecap="round", stroke_linejoin="round"))
    return document(150, 240, items)


def slot(level, lit):
    c = AIRLINE[level - 1]
    rim = rim_of(c)
    if not lit:
        base = mix("#7d8596", c, 0.3)
        return document(56, 16, [
            rect(1, 1, 54, 14, 7, fill=base, stroke=darken(base, 0.4), stroke_width=2.0),
            rect(6, 3.5, 44, 3.5, 1.75, fill="#ffffff", opacity=0.15)])
    return document(56, 16, [
        rect(0.5, 0.5, 55, 15, 7.5, fill=c, opacity=0.35),
        rect(2, 2, 52, 12, 6, fill=c, stroke=rim, stroke_width=2.0),
        rect(7, 4, 42, 3.5, 1.75, fill="#ffffff", opacity=0.65)])


def goal(level):
    c = AIRLINE[level - 1]
    rim = rim_of(c)
    items = [rect(12, 28, 96, 26, 6, fill=SHADOW, opacity=0.22),
             rect(12, 22, 96, 26, 6, fill=c, stroke=rim, stroke_width=3.0)]
    sq = 7
    for row in range(2):
        for col in range(12):
            if (row + col) % 2 == 0:
                items.append(rect(18 + col * sq, 28 + row * sq, sq, sq, 0, fill=INK))
    items.append(rect(18, 28, 12 * sq, 2 * sq, 0, fill="none", stroke=INK, stroke_width=1.0))
    for x, flip in ((12, -1), (108, 1)):
        items.append(polygon([(x, 6), (x + flip * 14, 11), (x, 16)], fill=c, stroke=rim, stroke_width=1.5))
        items.append(line(x, 5, x, 34, stroke=rim, stroke_width=2.5))
        items.append(circle(x, 35, 9, fill=c, stroke=rim, stroke_width=3.0))
        items.append(circle(x - 2.5, 32.5, 3, fill="#ffffff", opacity=0.6))
    return document(120, 60, items)


# --- track -----------------------------------------------------------------

def track():
    # Centre line: a rounded rectangle x 80..680, y 50..830, corner radius 100:
    # 30 px in from the sprite's sides, so that planes' wings stay on the screen.
    centre = dict(x=80, y=50, w=600, h=780, rx=100)
    ring = lambda **kw: rect(centre["x"], centre["y"], centre["w"], centre["h"], centre["rx"], fill="none", **kw)
    items = [ring(stroke="#ffffff", stroke_width=58.0),
             ring(stroke="#ff5a5f", stroke_width=58.0, stroke_dasharray="20 20"),
             ring(stroke="#58606f", stroke_width=50.0),
             ring(stroke="#ffffff", stroke_width=4.0, stroke_dasharray="22 18", opacity=0.85)]
    # Finish line across the right straight, at (680, 440): 5 x 2 squares of 10 px.
    for row in range(2):
        for col in range(5):
            fill = INK if (row + col) % 2 == 0 else "#ffffff"
            items.append(rect(655 + col * 10, 430 + row * 10, 10, 10, 0, fill=fill))
    return document(760, 880, items)


# --- bin, coin burst, hand --------------------------------------------------

def delete_bin():
    green, dark = "#3fb27f", "#1f6e4c"
    items = [ellipse(60, 110, 32, 6, fill=SHADOW, opacity=0.22),
             polygon([(28, 38), (92, 38), (86, 108), (34, 108)], fill=green, stroke=dark, stroke_width=3.0,
                     stroke_linejoin="round")]
    for x in (44, 76):
        items.append(line(x, 46, x + (2 if x > 60 else -2), 100, stroke="#ffffff", stroke_width=3.0, opacity=0.22))
    items.append(rect(46, 18, 28, 12, 5, fill="none", stroke=dark, stroke_width=4.0))
    items.append(rect(20, 26, 80, 14, 6, fill=lighten(green, 0.15), stroke=dark, stroke_width=3.0))
    # Recycling mark: three arrows chasing each other round a triangle.
    cx, cy, r = 60, 74, 19
    pts = [(cx + r * math.cos(math.radians(-90 + 120 * i)), cy + r * math.sin(math.radians(-90 + 120 * i)))
           for i in range(3)]
    for i in range(3):
        a, b = pts[i], pts[(i + 1) % 3]
        s = (a[0] + (b[0] - a[0]) * 0.18, a[1] + (b[1] - a[1]) * 0.18)
        e = (a[0] + (b[0] - a[0]) * 0.66, a[1] + (b[1] - a[1]) * 0.66)
        ang = math.atan2(b[1] - a[1], b[0] - a[0])
        tip = (e[0] + 8 * math.cos(ang), e[1] + 8 * math.sin(ang))
        wing = lambda t: (e[0] + 6 * math.cos(ang + t), e[1] + 6 * math.sin(ang + t))
        items.append(line(s[0], s[1], e[0], e[1], stroke="#ffffff", stroke_width=4.5, stroke_linecap="round"))
        items.append(polygon([tip, wing(math.pi / 2), wing(-math.pi / 2)], fill="#ffffff"))
    return document(120, 120, items)


def coin_burst():
    items = [polygon(star_points(80, 80, 74, 36, n=10), fill="#ffe27a", opacity=0.45),
             circle(80, 80, 40, fill="#fff3b0", opacity=0.5)]
    for cx, cy, r, edge in ((36, 48, 15, False), (126, 44, 14, True), (38, 120, 13, True),
                            (124, 116, 16, False), (80, 20, 11, False), (82, 142, 10, True)):
        if edge:
            items += ui.coin_edge(cx, cy, r)
        else:
            items += ui.coin(cx, cy, r, ui.GOLD)
    items += ui.coin(80, 80, 27, ui.GOLD)
    items += [sparkle(16, 84, 7), sparkle(146, 80, 6), sparkle(58, 12, 5), sparkle(112, 146, 6)]
    return document(160, 160, items)


def hand():
    # The glove is one path (finger, palm, knuckles, thumb): a wide dark stroke
    # under a borderless fill leaves a clean outer outline only.
    shape = (Path.rrect(28, 4, 20, 62, 10) + Path.rrect(26, 46, 58, 54, 20)
             + Path.ellipse(56, 54, 10, 11) + Path.ellipse(72, 56, 9.5, 10.5)
             + Path.ellipse(24, 72, 9, 15).rotate(-28, 24, 72)).clockwise()
    items = [path(shape.move(3, 4), fill=SHADOW, opacity=0.2),
             path(shape, fill="none", stroke=INK, stroke_width=7.0, stroke_linejoin="round"),
             path(shape, fill="#ffffff"),
             path("M49 60 Q53 66 50 72M64 62 Q68 68 65 74", fill="none", stroke="#b9c2d6", stroke_width=3.0,
                  stroke_linecap="round"),
             rect(30, 96, 52, 20, 6, fill="#3d9bff", stroke=INK, stroke_width=3.5),
             rect(34, 99, 44, 5, 2.5, fill="#ffffff", opacity=0.35)]
    return document(100, 120, items)


# --- backgrounds ------------------------------------------------------------

def cloud(cx, cy, s, opacity=0.85):
    puffs = Path()
    for dx, dy, r in ((-38, 6, 20), (-14, -8, 26), (16, -12, 30), (42, 4, 20), (0, 10, 22)):
        puffs = puffs + Path.ellipse(cx + dx * s, cy + dy * s, r * s * 1.1, r * s)
    base = Path.rrect(cx - 56 * s, cy + 2 * s, 112 * s, 24 * s, 12 * s)
    shape = (puffs + base).clockwise()
    return [path(shape.move(0, 6 * s), fill="#9ccbee", opacity=opacity * 0.35),
            path(shape, fill="#ffffff", opacity=opacity)]


def title_cloud():
    """A single cloud that drifts across the title screen."""
    return document(140, 80, cloud(70, 40, 1.0, 0.95))


# The home background by time of day: sky top, horizon, grass near and far, the far hills.
HOME_LOOKS = {
    "day": ("#78c4ff", "#bfe7ff", "#c7ebb0", "#8fd06f", "#a9dc8a"),
    "dusk": ("#5b4a9e", "#ffb37a", "#d9c48a", "#7fae5c", "#9c9a6a"),
    "night": ("#0d1a3f", "#2c3f78", "#4d6f5a", "#2f5a3f", "#3e5f55"),
}


def background_home(look="day"):
    top, horizon, near, grass, hills = HOME_LOOKS[look]
    defs = [linear("sky", [(0, top), (0.22, horizon), (0.28, near), (1, grass)])]
    items = [rect(0, 0, 720, 1280, 0, fill="url(#sky)")]
    items.append(path("M0 360 Q180 300 360 350 T720 330 L720 400 L0 400 Z", fill=hills, opacity=0.6))
    for i in range(6):
        items.append(rect(0, 420 + i * 150, 720, 60, 0, fill="#ffffff", opacity=0.05))
    if look == "night":
        for x, y, r in ((70, 60, 2.5), (190, 140, 2.0), (300, 50, 3.0), (470, 120, 2.0), (600, 40, 2.5),
                        (660, 190, 2.0), (380, 210, 1.8), (120, 230, 1.8)):
            items.append(circle(x, y, r, fill="#ffffff", opacity=0.85))
        items.append(circle(580, 110, 34, fill="#fff5c8", opacity=0.9))
        items += cloud(160, 170, 0.8, 0.25)
    else:
        near, far = (0.85, 0.7) if look == "day" else (0.6, 0.5)
        items += cloud(130, 110, 1.0, near) + cloud(560, 70, 0.8, near) + cloud(420, 210, 0.6, far)
    return document(720, 1280, items, defs)


def title_background():
    defs = [linear("tsky", [(0, "#2f8ff0"), (0.55, "#8fd2ff"), (1, "#dff4ff")]),
            radial("sun", [(0, "#fffbe0", 1), (0.35, "#fff3a8", 0.8), (1, "#fff3a8", 0)]),
            linear("hill1", [(0, "#8fd86a"), (1, "#5fb548")]),
            linear("hill2", [(0, "#6fc85a"), (1, "#3f9a3c")])]
    items = [rect(0, 0, 720, 1280, 0, fill="url(#tsky)")]
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 12)
        items.append(polygon([(360, 330), (360 + 1400 * math.cos(a0), 330 + 1400 * math.sin(a0)),
                              (360 + 1400 * math.cos(a1), 330 + 1400 * math.sin(a1))],
                             fill="#ffffff", opacity=0.07))
    items.append(circle(360, 330, 260, fill="url(#sun)"))
    items += cloud(110, 560, 1.2) + cloud(610, 640, 1.0) + cloud(600, 120, 0.8, 0.75) + cloud(120, 150, 0.6, 0.7)
    items.append(path("M0 930 Q200 840 420 900 T720 880 L720 1280 L0 1280 Z", fill="url(#hill1)"))
    items.append(path("M0 1020 Q260 960 480 1010 T720 990 L720 1280 L0 1280 Z", fill="url(#hill2)"))
    items.append(polygon([(300, 1010), (420, 1010), (600, 1280), (120, 1280)], fill="#4a5263"))
    items.append(polygon([(306, 1010), (414, 1010), (586, 1280), (134, 1280)], fill="none", stroke="#ffffff",
                         stroke_width=4.0, opacity=0.7))
    for i, (y0, y1) in enumerate(((1025, 1050), (1075, 1115), (1150, 1210))):
        w0, w1 = 3 + i * 2, 5 + i * 2
        items.append(polygon([(360 - w0, y0), (360 + w0, y0), (360 + w1, y1), (360 - w1, y1)], fill="#ffffff"))
    return document(720, 1280, items, defs)
