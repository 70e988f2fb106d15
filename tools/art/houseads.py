"""House ads of the simulated ad network: another Vantorel game, Harbor
Fleet (merge boats, fill the bay), as a full-screen poster, a video frame
and a banner strip."""

from svgkit import Path, path, circle, rect, polygon, group, document, linear, darken, lighten
import glyphs

NAVY = "#10264d"
WHITE = "#ffffff"
SHADOW = "#0b1a3a"
HULLS = ["#ff6f59", "#ffb23f", "#4fc3a1", "#5b8def"]


def boat(cx, cy, s, hull):
    """A little boat seen from the side, waterline at cy."""
    rim = darken(hull, 0.35)
    body = polygon([(cx - 60 * s, cy - 24 * s), (cx + 70 * s, cy - 24 * s), (cx + 46 * s, cy + 12 * s),
                    (cx - 44 * s, cy + 12 * s)], fill=hull, stroke=rim, stroke_width=3.0 * s,
                   stroke_linejoin="round")
    stripe = rect(cx - 52 * s, cy - 14 * s, 110 * s, 6 * s, 0, fill=WHITE, opacity=0.7)
    cabin = rect(cx - 26 * s, cy - 56 * s, 56 * s, 32 * s, 6 * s, fill="#f4f1ea", stroke=rim, stroke_width=3.0 * s)
    windows = [rect(cx + dx * s, cy - 48 * s, 12 * s, 12 * s, 3 * s, fill="#7cc7f2") for dx in (-18, -2, 14)]
    chimney = rect(cx - 14 * s, cy - 76 * s, 12 * s, 20 * s, 2 * s, fill=rim)
    return [path(Path.ellipse(cx + 4 * s, cy + 14 * s, 64 * s, 8 * s), fill=SHADOW, opacity=0.2),
            body, stripe, cabin, chimney] + windows


def waves(y0, y1, width, colour, step=60):
    out = []
    y = y0
    while y < y1:
        d = f"M0 {y}" + "".join(f" Q{x + step / 4} {y - 8} {x + step / 2} {y} T{x + step} {y}"
                                for x in range(0, width, step))
        out.append(path(d, fill="none", stroke=colour, stroke_width=4.0, stroke_linecap="round", opacity=0.35))
        y += 70
    return out


def logo(cx, cy, height, band_width):
    band = rect(cx - band_width / 2, cy - height * 0.95, band_width, height * 1.9, height * 0.4, fill=NAVY)
    return [band] + glyphs.text("HARBOR FLEET", cx, cy, height, height * 0.2, WHITE, spacing=0.3,
                                outline="#ff6f59", outline_width=height * 0.36)


def play_button(cx, cy, r):
    return [circle(cx, cy + r * 0.08, r, fill=darken("#3fcf6a", 0.35)), circle(cx, cy, r, fill="#3fcf6a"),
            polygon([(cx - r * 0.3, cy - r * 0.45), (cx + r * 0.5, cy), (cx - r * 0.3, cy + r * 0.45)], fill=WHITE)]


def sea_defs(gid):
    return [linear(gid + "sky", [(0, "#ffb86b"), (0.5, "#ffe2a8"), (1, "#fff4d6")]),
            linear(gid + "sea", [(0, "#2fa6d9"), (1, "#10507e")])]


def interstitial():
    defs = sea_defs("i")
    items = [rect(0, 0, 720, 1280, 0, fill="url(#isky)"),
             circle(540, 360, 110, fill="#fff7d0", opacity=0.9),
             rect(0, 560, 720, 720, 0, fill="url(#isea)")]
    items += waves(620, 1240, 720, WHITE)
    # the pier, with boats of three sizes along it: the merge idea at a glance
    items.append(rect(0, 760, 250, 40, 0, fill="#8a5a3b"))
    items += [rect(20 + i * 70, 790, 16, 120, 0, fill="#6b4429") for i in range(4)]
    for (cx, cy, s), hull in zip(((180, 700, 0.8), (420, 880, 1.1), (360, 1120, 1.6)), HULLS):
        items += boat(cx, cy, s, hull)
    items += logo(360, 170, 56, 640)
    items += play_button(360, 1190, 52)
    return document(720, 1280, items, defs)


def video():
    defs = sea_defs("v")
    items = [rect(0, 0, 720, 1280, 0, fill="url(#vsea)")]
    items += waves(60, 1280, 720, WHITE)
    # two boats of a kind meet and make the next one
    items += boat(200, 520, 1.0, HULLS[0]) + boat(520, 520, 1.0, HULLS[0])
    items.append(path("M330 640 L390 640 M360 610 L360 670", stroke=WHITE, stroke_width=16.0, stroke_linecap="round"))
    items.append(polygon([(330, 720), (390, 720), (360, 770)], fill=WHITE))
    items += boat(360, 930, 1.7, HULLS[1])
    items += [circle(x, y, r, fill="#fff7d0", opacity=0.8) for x, y, r in ((250, 820, 10), (480, 800, 14), (420, 860, 8))]
    items += logo(360, 190, 44, 520)
    return document(720, 1280, items, defs)


def banner():
    defs = [linear("bsea", [(0, "#2fa6d9"), (1, "#10507e")])]
    items = [rect(0, 0, 720, 100, 0, fill="url(#bsea)")]
    items += boat(80, 70, 0.55, HULLS[0]) + boat(170, 74, 0.45, HULLS[2])
    items += glyphs.text("HARBOR FLEET", 400, 50, 30, 6.0, WHITE, spacing=0.3, outline=NAVY, outline_width=12.0)
    items += play_button(660, 50, 30)
    items.append(rect(0, 0, 720, 100, 0, fill="none", stroke=lighten(NAVY, 0.3), stroke_width=4.0))
    return document(720, 100, items, defs)
