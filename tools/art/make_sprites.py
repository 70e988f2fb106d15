#!/usr/bin/env python3
"""Writes every sprite of the game to assets/sprites/<id>.svg, plus the
README that lists them, then checks each file against what the game's SVG
loader accepts. Deterministic: the same script always writes the same bytes.

usage: make_sprites.py [output-dir]   (default: assets/sprites of this checkout)
"""

import os
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # keep the checkout free of __pycache__

import field  # noqa: E402
import houseads  # noqa: E402
import panels  # noqa: E402
import planes  # noqa: E402
import shop  # noqa: E402
import ui  # noqa: E402

SRC = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(SRC, "..", "..", "assets", "sprites"))

AIRLINE_NAMES = ["white", "green", "blue", "purple", "orange", "gold"]
FAMILY_NAMES = ["propeller trainer", "twin-prop liner", "jet liner", "fast jet"]


def catalogue():
    """(id, svg text, one-line description) of every sprite, in README order."""
    out = []
    for lv in range(1, 17):
        fam = FAMILY_NAMES[(lv - 1) // 4]
        out.append((f"plane_{lv:02d}", planes.parked(lv),
                    f"parked plane of level {lv} ({fam}), seen from above nose up, level badge bottom-right"))
    for lv in range(1, 17):
        out.append((f"fly_{lv:02d}", planes.flying(lv),
                    f"flying copy of the level {lv} plane, no badge, shadow offset below-right"))
    for lv in range(1, 17):
        out.append((f"plane_hidden_{lv:02d}", planes.hidden(lv),
                    f"mystery look of the level {lv} plane: dark silhouette with a white question mark"))
    out += [
        ("box_small", field.box_small(), "gift box for plane levels 1-4 (red, yellow ribbon)"),
        ("box_big", field.box_big(), "bigger, fancier gift box for plane level 5 and up (purple, gold ribbon)"),
        ("box_open", field.box_open(), "gift box opening: lid flying off, light and sparkles"),
        ("parking_place", field.parking_place(), "parking pad: rounded square with dashed markings"),
        ("runway_pad", field.runway_pad(), "drop spot where planes are sent to fly: runway strip with a middle bay for up to ten slot lamps, arrows beside it"),
    ]
    for lv in range(1, 7):
        out.append((f"slot_empty_{lv}", field.slot(lv, False),
                    f"unlit runway slot lamp, airline level {lv} ({AIRLINE_NAMES[lv - 1]} tint)"))
    for lv in range(1, 7):
        out.append((f"slot_full_{lv}", field.slot(lv, True),
                    f"lit runway slot lamp, airline level {lv} ({AIRLINE_NAMES[lv - 1]})"))
    for lv in range(1, 7):
        out.append((f"goal_{lv}", field.goal(lv),
                    f"finish-line gate, airline level {lv} ({AIRLINE_NAMES[lv - 1]} theme)"))
    out += [
        ("track", field.track(),
         "race track road (50 px) on a rounded-rectangle centre line x 80..680, y 50..830, radius 100; "
         "finish line at (680, 440); interior transparent"),
        ("background_home", field.background_home(), "home scene background: calm sky over a soft airfield"),
        ("title_background", field.title_background(), "title screen background: sun rays, clouds, hills, runway"),
        ("title_cloud", field.title_cloud(), "title screen cloud that drifts from side to side"),
        ("title_logo", ui.title_logo(), "title logo: SKYFLEET on a ribbon banner with a jet and contrails"),
        ("delete_bin", field.delete_bin(), "scrap bin with a recycling mark (drop a plane here to sell it)"),
        ("coin_burst", field.coin_burst(), "burst of coins, the coin effect"),
        ("icon_coin", ui.icon_coin(), "gold coin"),
        ("icon_speed", ui.icon_speed(), "speed coin: blue coin with a lightning bolt"),
        ("icon_ruby", ui.icon_ruby(), "ruby: red gem"),
        ("button_green", ui.button("green"), "green rounded button with bottom shade"),
        ("button_blue", ui.button("blue"), "blue rounded button with bottom shade"),
        ("button_orange", ui.button("orange"), "orange rounded button with bottom shade"),
        ("button_round_blue", ui.button_round("blue"), "blue round button"),
        ("button_round_green", ui.button_round("green"), "green round button"),
        ("button_close", ui.button_close(), "close button: red circle with a white X"),
        ("icon_airline", ui.icon_airline(), "airline level: gold wings and a white star on a blue badge under an up arrow"),
        ("badge_red", ui.badge_red(), "count badge: small red disc with a white rim, for a number over a button"),
        ("button_sound_on", ui.toggle("sound", True), "sound switch, on: speaker on a blue round button"),
        ("button_sound_off", ui.toggle("sound", False), "sound switch, off: struck-out speaker on grey"),
        ("button_music_on", ui.toggle("music", True), "music switch, on: notes on a blue round button"),
        ("button_music_off", ui.toggle("music", False), "music switch, off: struck-out notes on grey"),
        ("icon_shop", ui.icon_shop(), "shop: shopping cart"),
        ("icon_career", ui.icon_career(), "career: trophy"),
        ("icon_exchange", ui.icon_exchange(), "exchange: two opposite arrows"),
        ("icon_boost", ui.icon_boost(), "boost: x2"),
        ("icon_play", ui.icon_play(), "play: triangle"),
        ("icon_pause", ui.icon_pause(), "pause: two bars"),
        ("icon_ruby_plus", ui.icon_ruby_plus(), "ruby with a green plus (get more rubies)"),
        ("panel_dialog", ui.panel_dialog(), "dialog background: light rounded panel with a blue header band"),
        ("panel_toast", ui.panel_toast(), "toast background: dark translucent pill"),
        ("hud_bar", ui.hud_bar(), "translucent top bar behind the balances"),
        ("level_badge", ui.level_badge(), "player level badge: gold seal with a wide blue centre for up to three digits"),
        ("level_bar_bg", ui.level_bar(False), "experience bar background: dark rounded bar"),
        ("level_bar_fill", ui.level_bar(True), "experience bar fill: bright green rounded bar"),
        ("hand", field.hand(), "tutorial hand pointing up; fingertip near (38, 6)"),
        ("pixel", '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">\n'
                  '<rect x="0" y="0" width="4" height="4" fill="#ffffff"/>\n</svg>\n',
         "solid white square, tinted for fades and cover bars"),
        ("park_item", field.park_item(), "shop item: parking pad with a plus"),
        ("airline_item", field.airline_item(), "shop item: runway slot with a plus"),
        ("ad_house_interstitial", houseads.interstitial(),
         "house ad of another Vantorel game, Harbor Fleet: poster with boats at a pier and a play button"),
        ("ad_house_video", houseads.video(), "Harbor Fleet video frame: two boats merging into a bigger one"),
        ("ad_house_banner", houseads.banner(), "Harbor Fleet banner strip: boats, the name and a play button"),
    ]
    out += panels.sprites()
    out += shop.sprites()
    return out


# What nanosvg draws; anything else is a mistake in this script.
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "polygon", "polyline", "line",
           "linearGradient", "radialGradient", "stop"}


def check(name, text):
    """Problems with one file, as a list of messages."""
    problems = []
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        return [f"{name}: not well-formed: {e}"]
    w, h = root.get("width", ""), root.get("height", "")
    if not (w.isdigit() and h.isdigit()):
        problems.append(f"{name}: width/height must be integers, got {w!r} x {h!r}")
    elif root.get("viewBox") != f"0 0 {w} {h}":
        problems.append(f"{name}: viewBox {root.get('viewBox')!r} does not match {w} x {h}")
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in ALLOWED:
            problems.append(f"{name}: element <{tag}> is not drawn by the loader")
        for key, val in el.attrib.items():
            if key in ("class", "style") or "href" in key:
                problems.append(f"{name}: attribute {key} is not allowed")
            if "url(" in val and not val.startswith("url(#"):
                problems.append(f"{name}: external reference {val}")
    return problems


def main(argv):
    out_dir = argv[1] if len(argv) > 1 else DEFAULT_OUT
    os.makedirs(out_dir, exist_ok=True)
    items = catalogue()
    problems = []
    for sid, svg, _ in items:
        problems += check(sid, svg)
        with open(os.path.join(out_dir, sid + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(svg)
    lines = ["# Sprites", "",
             "Written by `tools/art/make_sprites.py`; edit the script, not the files. "
             "Each file's width and height are its size in virtual pixels (100 = 1 world unit).", ""]
    lines += [f"- `{sid}` — {desc}" for sid, _, desc in items]
    with open(os.path.join(out_dir, "README.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    for p in problems:
        print(p, file=sys.stderr)
    print(f"wrote {len(items)} sprites to {out_dir}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
