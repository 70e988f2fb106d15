"""Art of the boost, exchange, welcome-back and career panels: bars, the
input box, tabs, page dots and arrows, the welcome-back picture, and the
home background's later looks."""

from svgkit import Path, path, circle, ellipse, rect, polygon, document, linear, darken, lighten, star_points
import field
import ui

WHITE = "#ffffff"
NAVY = "#1f4f9a"


def boost_bar(fill):
    """The boost's time bar, 485 x 39 as the panel sizes it."""
    return ui.rounded_bar(485, 39, fill, ("#ffe14d", "#ff9f1c", "#d9770f"), gid="boost", shine=0.45)


def input_field():
    """A white entry box with a blue rim and a soft inner shade at the top."""
    return document(320, 80, [rect(0, 2, 320, 78, 20, fill=darken(NAVY, 0.2), opacity=0.35),
                              rect(0, 0, 320, 76, 20, fill=WHITE, stroke=NAVY, stroke_width=4.0),
                              rect(6, 6, 308, 12, 6, fill="#dbe6f5", opacity=0.8)])


def tab(selected):
    """A tab of the career's strip, 180 x 72 so that three fit the panel: rounded on top, flat below."""
    c = "#3d9bff" if selected else "#5d7294"  # white labels read on both
    shape = Path.parse("M0 72 L0 20 Q0 0 20 0 L160 0 Q180 0 180 20 L180 72 Z")
    defs = [linear("tab", [(0, lighten(c, 0.25)), (1, c)])]
    items = [path(shape, fill="url(#tab)", stroke=darken(c, 0.35), stroke_width=4.0, stroke_linejoin="round"),
             rect(16, 8, 148, 14, 7, fill=WHITE, opacity=0.3 if selected else 0.18)]
    return document(180, 72, items, defs)


def page_dot(on):
    if on:
        return document(24, 24, [circle(12, 12, 10, fill=WHITE, stroke=NAVY, stroke_width=3.0)])
    return document(24, 24, [circle(12, 12, 8, fill="#1f2a44", opacity=0.35)])


def arrow(direction):
    """A round green button with a white chevron pointing left or right."""
    defs, items = ui.round_face(40, 40, 39, "green")
    sx = 1 if direction == "right" else -1
    chevron = f"M{40 - sx * 8} 24L{40 + sx * 9} 40L{40 - sx * 8} 56"
    items += [path(chevron, fill="none", stroke=darken("#43c85a", 0.45), stroke_width=13.0,
                   stroke_linecap="round", stroke_linejoin="round"),
              path(chevron, fill="none", stroke=WHITE, stroke_width=8.0, stroke_linecap="round",
                   stroke_linejoin="round")]
    return document(80, 80, items, defs)


def offline_coins():
    """Welcome back: a pile of coins under a crescent moon and stars."""
    items = [polygon(star_points(200, 34, 9, 4, n=4), fill="#ffe88a"),
             polygon(star_points(40, 52, 6, 2.7, n=4), fill="#ffe88a"),
             path("M150 16A44 44 0 1 0 196 76A36 36 0 1 1 150 16Z", fill="#ffe88a", stroke="#e0b73a",
                  stroke_width=3.0)]
    items.append(ellipse(120, 168, 100, 10, fill="#0b1a3a", opacity=0.18))
    for x, y in ((62, 150), (92, 150), (122, 150), (152, 150), (182, 150),
                 (77, 132), (107, 132), (137, 132), (167, 132), (92, 114), (122, 114), (152, 114),
                 (107, 96), (137, 96), (122, 78)):
        items += ui.coin_edge(x, y, 17)
    return document(240, 180, items)


def stat_row():
    """The light band behind one line of the statistics."""
    return document(520, 84, [rect(0, 3, 520, 81, 22, fill="#0b1a3a", opacity=0.12),
                              rect(0, 0, 520, 80, 22, fill="#fffdf7", stroke="#e3d3b3", stroke_width=3.0)])


def sprites():
    """(id, svg text, one-line description) of this module's sprites, in README order."""
    return [
        ("boost_bar_bg", boost_bar(False), "boost time bar background: dark rounded bar, 485 x 39"),
        ("boost_bar_fill", boost_bar(True), "boost time bar fill: yellow to orange rounded bar, 485 x 39"),
        ("input_field", input_field(), "text entry box: white with a blue rim"),
        ("tab_selected", tab(True), "career tab, selected: blue, rounded on top"),
        ("tab_unselected", tab(False), "career tab, not selected: slate blue-grey, dark enough for a white label"),
        ("page_dot_on", page_dot(True), "page indicator of the page shown: white dot with a blue ring"),
        ("page_dot_off", page_dot(False), "page indicator of another page: dim dot"),
        ("arrow_left", arrow("left"), "previous page: green round button with a white chevron"),
        ("arrow_right", arrow("right"), "next page: green round button with a white chevron"),
        ("offline_coins", offline_coins(), "welcome back: a pile of coins under a crescent moon"),
        ("stat_row", stat_row(), "light band behind one line of the career statistics"),
        ("background_home_dusk", field.background_home("dusk"),
         "home scene background from player level 5: warm dusk sky over the airfield"),
        ("background_home_night", field.background_home("night"),
         "home scene background from player level 10: starry night over the lit airfield"),
    ]
