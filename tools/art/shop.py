"""Art of the shop: its rows, the looks of the rows' buy buttons, and the
pictures on its two tabs."""

from svgkit import Path, path, circle, rect, polygon, line, document, linear, darken, lighten
import ui

WHITE = "#ffffff"
INK = "#2b2f45"
SHADOW = "#0b1a3a"


def row():
    """The band behind one row of the shop's lists, 540 x 130."""
    defs = [linear("row", [(0, "#fffdf7"), (1, "#f6ecd9")])]
    return document(540, 130, [rect(0, 4, 540, 126, 26, fill=SHADOW, opacity=0.14),
                               rect(0, 0, 540, 124, 26, fill="url(#row)", stroke="#e3d3b3", stroke_width=3.0),
                               rect(16, 8, 508, 14, 7, fill=WHITE, opacity=0.6)], defs)


def _padlock(cx, cy, s):
    """A padlock, s = 1 is 44 px tall."""
    body = (cx - 17 * s, cy - 4 * s, 34 * s, 26 * s)
    return [path(f"M{cx - 10 * s} {cy - 4 * s}L{cx - 10 * s} {cy - 11 * s}"
                 f"A{10 * s} {10 * s} 0 0 1 {cx + 10 * s} {cy - 11 * s}L{cx + 10 * s} {cy - 4 * s}",
                 fill="none", stroke=INK, stroke_width=9.0 * s, stroke_linecap="round"),
            path(f"M{cx - 10 * s} {cy - 4 * s}L{cx - 10 * s} {cy - 11 * s}"
                 f"A{10 * s} {10 * s} 0 0 1 {cx + 10 * s} {cy - 11 * s}L{cx + 10 * s} {cy - 4 * s}",
                 fill="none", stroke="#d9dee8", stroke_width=5.0 * s, stroke_linecap="round"),
            rect(*body, 6 * s, fill="#ffcf3a", stroke=INK, stroke_width=3.0 * s),
            circle(cx, cy + 7 * s, 4 * s, fill=INK),
            rect(cx - 1.5 * s, cy + 8 * s, 3 * s, 8 * s, 1.5 * s, fill=INK)]


def _grey_face(gid, c):
    defs = [linear(gid, [(0, lighten(c, 0.2)), (1, c)])]
    items = [rect(0, 0, 300, 110, 34, fill=darken(c, 0.45)),
             rect(3, 3, 294, 104, 31, fill=darken(c, 0.22)),
             rect(3, 3, 294, 92, 31, fill=f"url(#{gid})"),
             rect(20, 10, 260, 28, 14, fill=WHITE, opacity=0.2)]
    return defs, items


def button_locked():
    """A row's buy button while its kind is locked: grey, with a padlock."""
    defs, items = _grey_face("face", ui.BUTTONS["grey"])
    items += _padlock(150, 52, 1.4)
    return document(300, 110, items, defs)


def button_owned():
    """An airline row's button once its level is owned: dim teal, with a tick on its left."""
    defs, items = _grey_face("face", "#5fb8a8")
    tick = "M34 56L60 80L100 34"  # on the left, clear of the label
    items += [path(tick, fill="none", stroke=darken("#5fb8a8", 0.45), stroke_width=20.0, stroke_linecap="round",
                   stroke_linejoin="round"),
              path(tick, fill="none", stroke=WHITE, stroke_width=12.0, stroke_linecap="round",
                   stroke_linejoin="round")]
    return document(300, 110, items, defs)


def icon_tab_planes():
    """The plane tab's picture: a small plane seen from above."""
    body = Path.parse("M32 4C36 4 37 10 37 16L37 44L44 52L44 56L32 52L20 56L20 52L27 44L27 16C27 10 28 4 32 4Z")
    wings = Path.poly([(4, 34), (27, 22), (37, 22), (60, 34), (60 - 2, 39), (37, 33), (27, 33), (6, 39)])
    items = [path(wings.move(1, 2), fill=SHADOW, opacity=0.2),
             path(wings, fill="#7fc9ff", stroke=INK, stroke_width=3.0, stroke_linejoin="round"),
             path(body, fill=WHITE, stroke=INK, stroke_width=3.0, stroke_linejoin="round"),
             path("M30 10Q32 8 34 10L34 16L30 16Z", fill="#2d4466")]
    return document(64, 64, items)


def icon_tab_airlines():
    """The airline tab's picture: a runway strip under a rising arrow."""
    items = [polygon([(14, 60), (26, 20), (38, 20), (50, 60)], fill="#454d5e", stroke=INK, stroke_width=3.0,
                     stroke_linejoin="round"),
             line(32, 26, 32, 56, stroke=WHITE, stroke_width=3.0, stroke_dasharray="6 5"),
             path("M10 30L24 14L30 20L46 4", fill="none", stroke=INK, stroke_width=9.0, stroke_linecap="round",
                  stroke_linejoin="round"),
             path("M10 30L24 14L30 20L46 4", fill="none", stroke="#43c85a", stroke_width=5.0,
                  stroke_linecap="round", stroke_linejoin="round"),
             polygon([(38, 3), (54, 2), (52, 18)], fill="#43c85a", stroke=INK, stroke_width=2.5,
                     stroke_linejoin="round")]
    return document(64, 64, items)


def sprites():
    """(id, svg text, one-line description) of this module's sprites, in README order."""
    return [
        ("shop_row", row(), "shop row: light band behind one plane or airline offer, 540 x 130"),
        ("button_locked", button_locked(), "buy button of a locked offer: grey with a padlock"),
        ("button_owned", button_owned(), "button of an owned airline level: dim teal with a tick"),
        ("icon_tab_planes", icon_tab_planes(), "shop's plane tab: a small plane seen from above"),
        ("icon_tab_airlines", icon_tab_airlines(), "shop's airline tab: a runway under a rising arrow"),
    ]
