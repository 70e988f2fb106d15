"""Interface art: coins and gems, buttons, icons, panels, bars and the logo."""

from svgkit import (Path, path, circle, ellipse, rect, polygon, line, group, document, linear,
                    darken, lighten, star_points)
import glyphs
import planes

SHADOW = "#0b1a3a"
INK = "#2b2f45"
GOLD = ("#ffcf3a", "#e09a12", "#fff1a6")   # face, rim, shine
BLUE = ("#47b0ff", "#1f6fd1", "#c9ecff")
WHITE = "#ffffff"


# --- coins and gems ----------------------------------------------------------

def coin(cx, cy, r, pal, emblem="star"):
    face, rim, shine = pal
    items = [circle(cx, cy + r * 0.12, r, fill=darken(rim, 0.15)),
             circle(cx, cy, r, fill=face, stroke=rim, stroke_width=r * 0.1),
             circle(cx, cy, r * 0.72, fill="none", stroke=rim, stroke_width=r * 0.08, opacity=0.7)]
    if emblem == "star":
        items.append(polygon(star_points(cx, cy + r * 0.03, r * 0.46, r * 0.2), fill=rim, opacity=0.85))
    elif emblem == "bolt":
        s = r / 28
        bolt = Path.poly([(4, -19), (-10, 3), (-1, 3), (-5, 19), (10, -4), (1, -4)]).scale(s, s, cx, cy)
        items.append(path(bolt, fill="#ffe14d", stroke=darken(rim, 0.2), stroke_width=r * 0.07,
                          stroke_linejoin="round"))
    items.append(path(f"M{cx - r * 0.62} {cy - r * 0.2}Q{cx - r * 0.58} {cy - r * 0.58} {cx - r * 0.2} {cy - r * 0.64}",
                      fill="none", stroke=shine, stroke_width=r * 0.12, stroke_linecap="round", opacity=0.9))
    return items


def coin_edge(cx, cy, r):
    """A coin turned almost edge-on, for the burst."""
    face, rim, _ = GOLD
    return [ellipse(cx, cy + r * 0.15, r, r * 0.45, fill=darken(rim, 0.15)),
            ellipse(cx, cy, r, r * 0.45, fill=face, stroke=rim, stroke_width=r * 0.1),
            ellipse(cx, cy, r * 0.6, r * 0.24, fill="none", stroke=rim, stroke_width=r * 0.08, opacity=0.6)]


def ruby(cx, cy, s):
    """A faceted red gem, s = 1 fills 64 px."""
    def P(pts):
        return [(cx + x * s, cy + y * s) for x, y in pts]
    out = [(-14, -20), (14, -20), (26, -6), (0, 24), (-26, -6)]
    items = [polygon(P([(x + 1.5, y + 3) for x, y in out]), fill=SHADOW, opacity=0.2),
             polygon(P(out), fill="#e8304f"),
             polygon(P([(-14, -20), (14, -20), (8, -6), (-8, -6)]), fill="#ff6b86"),
             polygon(P([(-26, -6), (-14, -20), (-8, -6)]), fill="#ff8fa3"),
             polygon(P([(26, -6), (14, -20), (8, -6)]), fill="#c21d3d"),
             polygon(P([(-26, -6), (-8, -6), (0, 24)]), fill="#ff4d6d"),
             polygon(P([(26, -6), (8, -6), (0, 24)]), fill="#b5173a"),
             polygon(P(out), fill="none", stroke="#8c1030", stroke_width=2.5 * s, stroke_linejoin="round"),
             polygon(P([(-9, -17), (-2, -17), (-6, -10)]), fill=WHITE, opacity=0.8)]
    return items


def icon_coin():
    return document(64, 64, coin(32, 31, 27, GOLD))


def icon_speed():
    return document(64, 64, coin(32, 31, 27, BLUE, "bolt"))


def icon_ruby():
    return document(64, 64, ruby(32, 30, 1.1))


def icon_ruby_plus():
    items = ruby(28, 28, 0.95)
    items += [circle(48, 49, 13, fill="#43c85a", stroke="#1f7a33", stroke_width=2.5),
              path("M42 49L54 49M48 43L48 55", stroke=WHITE, stroke_width=4.0, stroke_linecap="round")]
    return document(64, 64, items)


# --- buttons -------------------------------------------------------------------

BUTTONS = {"green": "#43c85a", "blue": "#3d9bff", "orange": "#ff9f1c", "red": "#ff4f5e", "grey": "#9aa5b8"}


def _face_gradient(gid, c):
    return linear(gid, [(0, lighten(c, 0.25)), (1, c)])


def button(colour):
    c = BUTTONS[colour]
    defs = [_face_gradient("face", c)]
    items = [rect(0, 0, 300, 110, 34, fill=darken(c, 0.45)),
             rect(3, 3, 294, 104, 31, fill=darken(c, 0.22)),
             rect(3, 3, 294, 92, 31, fill="url(#face)"),
             rect(20, 10, 260, 28, 14, fill=WHITE, opacity=0.25)]
    return document(300, 110, items, defs)


def round_face(cx, cy, r, colour, gid="face"):
    """A round button; returns (defs, items)."""
    c = BUTTONS[colour]
    defs = [_face_gradient(gid, c)]
    items = [circle(cx, cy, r, fill=darken(c, 0.45)),
             circle(cx, cy + r * 0.03, r * 0.94, fill=darken(c, 0.22)),
             circle(cx, cy - r * 0.05, r * 0.89, fill=f"url(#{gid})"),
             ellipse(cx, cy - r * 0.48, r * 0.55, r * 0.24, fill=WHITE, opacity=0.25)]
    return defs, items


def button_round(colour):
    defs, items = round_face(55, 55, 54, colour)
    return document(110, 110, items, defs)


def button_close():
    defs, items = round_face(40, 40, 39, "red")
    x = "M27 23L53 51M53 23L27 51"
    items += [path(x, stroke=darken(BUTTONS["red"], 0.45), stroke_width=13.0, stroke_linecap="round"),
              path(x, stroke=WHITE, stroke_width=8.0, stroke_linecap="round")]
    return document(80, 80, items, defs)


def badge_red():
    """A small red disc with a white rim, for a count on a button."""
    c = BUTTONS["red"]
    items = [circle(24, 25.5, 22, fill=darken(c, 0.45)),
             circle(24, 24, 21, fill=c, stroke=WHITE, stroke_width=3.0)]
    return document(48, 48, items)


def icon_airline():
    """An airline level: gold wings on a blue badge with a star, and an up arrow."""
    blue = BUTTONS["blue"]
    gold, rim, shine = GOLD
    wing_l = [(50, 52), (8, 40), (14, 50), (6, 54), (16, 60), (12, 66), (46, 64)]
    wing_r = [(100 - x, y) for x, y in wing_l]
    items = [circle(50, 53, 44, fill=darken(blue, 0.45)),
             circle(50, 50, 42, fill=blue, stroke=WHITE, stroke_width=3.0),
             polygon(wing_l, fill=gold, stroke=rim, stroke_width=2.0),
             polygon(wing_r, fill=gold, stroke=rim, stroke_width=2.0),
             polygon(star_points(50, 58, 14, 6), fill=WHITE, stroke=rim, stroke_width=1.5),
             polygon([(50, 14), (62, 30), (55, 30), (55, 40), (45, 40), (45, 30), (38, 30)], fill=shine,
                      stroke=rim, stroke_width=1.5)]
    return document(100, 100, items)


def _speaker():
    return [polygon([(24, 37), (34, 37), (47, 25), (47, 65), (34, 53), (24, 53)], fill=WHITE,
                    stroke=WHITE, stroke_width=3.0, stroke_linejoin="round"),
            path("M54 36A12 12 0 0 1 54 54", fill="none", stroke=WHITE, stroke_width=5.0, stroke_linecap="round"),
            path("M60 29A21 21 0 0 1 60 61", fill="none", stroke=WHITE, stroke_width=5.0, stroke_linecap="round")]


def _note():
    return [ellipse(33, 60, 8, 6, fill=WHITE), ellipse(57, 55, 8, 6, fill=WHITE),
            line(40, 59, 40, 28, stroke=WHITE, stroke_width=4.5),
            line(64, 54, 64, 23, stroke=WHITE, stroke_width=4.5),
            polygon([(38, 26), (66, 20), (66, 29), (38, 35)], fill=WHITE)]


def _slash():
    return [line(25, 25, 66, 66, stroke=WHITE, stroke_width=12.0, stroke_linecap="round"),
            line(25, 25, 66, 66, stroke="#ff3b4e", stroke_width=7.0, stroke_linecap="round")]


def toggle(kind, on):
    defs, items = round_face(45, 45, 44, "blue" if on else "grey")
    items += _speaker() if kind == "sound" else _note()
    if not on:
        items += _slash()
    return document(90, 90, items, defs)


# --- icons -------------------------------------------------------------------

def _outlined(shape, fill, width=3.0):
    return path(shape, fill=fill, stroke=INK, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


def icon_shop():
    items = [path("M4 10L13 10 21 44 51 44", fill="none", stroke=INK, stroke_width=5.0, stroke_linecap="round",
                  stroke_linejoin="round"),
             _outlined(Path.poly([(14, 16), (58, 16), (52, 38), (19, 38)]), "#ffb020"),
             line(29, 18, 30, 36, stroke=INK, stroke_width=2.0, opacity=0.5),
             line(43, 18, 41, 36, stroke=INK, stroke_width=2.0, opacity=0.5),
             circle(25, 53, 5.5, fill=WHITE, stroke=INK, stroke_width=3.0),
             circle(47, 53, 5.5, fill=WHITE, stroke=INK, stroke_width=3.0)]
    return document(64, 64, items)


def icon_career():
    cup = Path.parse("M18 8 L46 8 L46 22 C46 32 40 38 32 38 C24 38 18 32 18 22 Z")
    items = [path("M18 13 C8 13 8 27 19 28M46 13 C56 13 56 27 45 28", fill="none", stroke=INK, stroke_width=7.0,
                  stroke_linecap="round"),
             path("M18 13 C8 13 8 27 19 28M46 13 C56 13 56 27 45 28", fill="none", stroke="#ffcf3a",
                  stroke_width=3.0, stroke_linecap="round"),
             _outlined(cup, "#ffcf3a"),
             rect(28, 37, 8, 10, 0, fill="#e09a12", stroke=INK, stroke_width=2.5),
             rect(18, 46, 28, 10, 3, fill="#8a5a2b", stroke=INK, stroke_width=3.0),
             polygon(star_points(32, 21, 8, 3.5), fill=WHITE, opacity=0.85),
             path("M23 13 L23 24", stroke=WHITE, stroke_width=3.0, stroke_linecap="round", opacity=0.6)]
    return document(64, 64, items)


def icon_exchange():
    right = Path.poly([(8, 17), (40, 17), (40, 8), (57, 23), (40, 38), (40, 29), (8, 29)])
    left = Path.poly([(56, 37), (24, 37), (24, 28), (7, 43), (24, 58), (24, 49), (56, 49)])
    return document(64, 64, [_outlined(right, "#43c85a"), _outlined(left, "#3d9bff")])


def icon_boost():
    items = glyphs.text("x2", 32, 33, 34, 6.5, "#ffe14d", spacing=0.2, outline=INK, outline_width=12.5)
    return document(64, 64, items)


def icon_play():
    tri = Path.poly([(20, 10), (54, 32), (20, 54)])
    return document(64, 64, [path(tri.move(2, 3), fill=SHADOW, opacity=0.2),
                             path(tri, fill=WHITE, stroke=INK, stroke_width=5.0, stroke_linejoin="round")])


def icon_pause():
    bar = Path.poly([(0, 0), (11, 0), (11, 40), (0, 40)])
    items = []
    for x in (17, 36):
        items.append(path(bar.move(x + 2, 15), fill=SHADOW, opacity=0.2))
        items.append(rect(x, 12, 11, 40, 3, fill=WHITE, stroke=INK, stroke_width=4.0))
    return document(64, 64, items)


# --- panels and bars -----------------------------------------------------------

def panel_dialog():
    # A band deep enough that a white title reads on it (4.5 : 1 and more).
    defs = [linear("band", [(0, "#2f6fd0"), (1, "#1f5fb8")])]
    items = [rect(8, 14, 588, 742, 40, fill=SHADOW, opacity=0.25),
             rect(4, 4, 588, 744, 40, fill="#fff8ec"),
             rect(4, 4, 588, 124, 40, fill="url(#band)"),
             rect(4, 90, 588, 38, 0, fill="#1f5fb8"),
             rect(4, 128, 588, 6, 0, fill="#174a94", opacity=0.6),
             rect(30, 16, 540, 22, 11, fill=WHITE, opacity=0.2),
             rect(28, 156, 540, 568, 26, fill="#f3e7d2"),
             rect(4, 4, 588, 744, 40, fill="none", stroke="#1f4f9a", stroke_width=6.0)]
    return document(600, 760, items, defs)


def panel_toast():
    return document(400, 80, [rect(0, 0, 400, 80, 40, fill="#1c2336", opacity=0.82),
                              rect(2, 2, 396, 76, 38, fill="none", stroke=WHITE, stroke_width=2.0, opacity=0.15)])


def hud_bar():
    defs = [linear("hud", [(0, "#16233f", 0.78), (1, "#16233f", 0.45)])]
    return document(720, 120, [rect(0, 0, 720, 120, 0, fill="url(#hud)"),
                               rect(0, 116, 720, 4, 0, fill=WHITE, opacity=0.18)], defs)


def level_badge():
    # A gold seal round a wide blue centre (r 32 of 90): three digits fit in it.
    pts = star_points(45, 45, 43, 37, n=14)
    items = [polygon([(x + 2, y + 3) for x, y in pts], fill=SHADOW, opacity=0.25),
             polygon(pts, fill="#ffcf3a", stroke="#c9800f", stroke_width=3.0, stroke_linejoin="round"),
             circle(45, 45, 32, fill="#2f6fd0", stroke=WHITE, stroke_width=3.0),
             ellipse(45, 30, 20, 7, fill=WHITE, opacity=0.18)]
    return document(90, 90, items)


def rounded_bar(w, h, fill, colours=("#8df27a", "#3fc64a", "#2fa33c"), gid="bar", shine=0.4):
    """A bar's dark background, or its fill: a top-to-bottom gradient over a darker rim."""
    r = h / 2
    if not fill:
        return document(w, h, [rect(0, 0, w, h, r, fill="#1f2a44", opacity=0.85),
                               rect(2, 2, w - 4, h - 4, r - 2, fill="none", stroke="#000000", stroke_width=2.0,
                                    opacity=0.2)])
    top, bottom, rim = colours
    defs = [linear(gid, [(0, top), (1, bottom)])]
    return document(w, h, [rect(0, 0, w, h, r, fill=rim),
                           rect(0, 0, w, h - 4, r - 2, fill=f"url(#{gid})"),
                           rect(10, 5, w - 20, 8, 4, fill=WHITE, opacity=shine)], defs)


def level_bar(fill):
    return rounded_bar(155, 35, fill)


# --- logo ----------------------------------------------------------------------

def title_logo():
    red, dark, navy = "#ff5a5f", "#c23a45", "#1f2f5c"
    items = []
    # contrails behind the plane
    for w, off in ((14.0, 0), (9.0, 16)):
        trail = f"M40 {112 + off}C170 {60 + off} 300 {110 + off} 452 {54 + off}"
        items.append(path(trail, fill="none", stroke="#bfe2ff", stroke_width=w + 6, stroke_linecap="round", opacity=0.7))
        items.append(path(trail, fill="none", stroke=WHITE, stroke_width=w, stroke_linecap="round", opacity=0.95))
    # ribbon tails, then the band
    for sx in (1, -1):
        x0 = 300 - sx * 300
        tail = [(x0 + sx * 8, 150), (x0 + sx * 80, 150), (x0 + sx * 80, 244), (x0 + sx * 8, 244),
                (x0 + sx * 32, 197)]
        items.append(polygon(tail, fill=dark, stroke=navy, stroke_width=5.0, stroke_linejoin="round"))
        items.append(polygon([(x0 + sx * 56, 224), (x0 + sx * 80, 244), (x0 + sx * 80, 224)], fill=navy))
    band = "M56 126Q300 100 544 126L544 224Q300 198 56 224Z"
    items.append(path(band, fill=SHADOW, opacity=0.25, transform="translate(4 6)"))
    items.append(path(band, fill=red, stroke=navy, stroke_width=5.0, stroke_linejoin="round"))
    items.append(path("M70 136Q300 113 530 136L530 146Q300 123 70 146Z", fill=WHITE, opacity=0.25))
    items += glyphs.text("SKYFLEET", 300, 165, 66, 13.0, WHITE, spacing=0.32, outline=navy, outline_width=24.0,
                         shadow=(3, 5, SHADOW, 0.3))
    # a jet climbing out of the contrails
    parts = planes.parts_of(10)
    jet = [path(planes.silhouette(parts), fill=SHADOW, opacity=0.2, transform="translate(5 7)")]
    jet += planes.draw(parts, 10)
    items.append(group(jet, transform="translate(506 52) rotate(62) scale(0.78) translate(-80 -80)"))
    return document(600, 260, items)
