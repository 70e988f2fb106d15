"""The sixteen plane kinds, seen from above with the nose up, on a 160 x 160 box.

Four families, four levels each, rising from propeller trainers through
twin-prop liners and jet liners to fast jets; every level has its own colour
and its own detail (wing form, engine count, tail), so two neighbours never
look alike even without the badge."""

from svgkit import Path, path, circle, group, document, darken, lighten
import glyphs

C = 80.0  # centre line

# body, wing, accent per level
SCHEMES = [
    ("#ff7f5c", "#ff9d78", "#ffffff"),
    ("#4fb3ff", "#7fc9ff", "#ffe066"),
    ("#6fd35c", "#97e383", "#ffffff"),
    ("#ffc53d", "#ffd873", "#e8493f"),
    ("#27c1b1", "#62d8ca", "#ffffff"),
    ("#9a6cff", "#b797ff", "#ffd34d"),
    ("#ff9636", "#ffb56a", "#3b6fd6"),
    ("#ff6fa9", "#ff9dc5", "#ffffff"),
    ("#f4f7ff", "#cbd7ee", "#2f7de1"),
    ("#3d6fe0", "#6f95ef", "#ffcf3f"),
    ("#e8465c", "#f27487", "#ffffff"),
    ("#16b37f", "#4dcb9f", "#ffd54a"),
    ("#8ea4bc", "#aabccf", "#ff6a3d"),
    ("#2f5597", "#4a72b8", "#5fe0ff"),
    ("#4b4d63", "#65687f", "#ff3b6b"),
    ("#ffca28", "#ffdc6a", "#c0392b"),
]
GLASS = "#bfe9ff"
DARK_GLASS = "#2d4466"
METAL = "#d9dee8"
PROP = "#5b6275"
FLAME = "#ffb02e"
SHADOW = "#0b1a3a"
HIDDEN = "#3b3f5c"
BADGE_INK = "#2b2f45"


def outline_of(body):
    return "#45506b" if body.lower() in ("#f4f7ff",) else darken(body, 0.45)


class Part:
    __slots__ = ("shape", "fill", "solid", "stroke", "opacity")

    def __init__(self, shape, fill, solid=True, stroke=True, opacity=None):
        self.shape, self.fill, self.solid, self.stroke, self.opacity = shape, fill, solid, stroke, opacity


def pair(points):
    """A left-half polygon and its mirror."""
    return Path.poly(points).clockwise().mirrored_pair(C)


def pair_path(d):
    return Path.parse(d).clockwise().mirrored_pair(C)


def prop(x, y, r):
    """Spinning propeller seen from above: a thin disc with one blade and a spinner."""
    return [
        Part(Path.ellipse(x, y, r, 3.6), PROP, solid=False, stroke=False, opacity=0.35),
        Part(Path.rrect(x - r + 2, y - 1.6, 2 * r - 4, 3.2, 1.6), PROP, solid=False, stroke=False, opacity=0.9),
    ]


def trainer(v, body, wing, acc):
    fus = Path.parse("M80 18 C90 18 92 34 92 52 L87 128 C86 136 83 140 80 140 "
                     "C77 140 74 136 73 128 L68 52 C68 34 70 18 80 18 Z").clockwise()
    parts = [Part(Path.rrect(50, 118, 60, 14, 6), wing)]
    if v == 0:
        parts.append(Part(Path.rrect(14, 52, 132, 26, 12), wing))
    elif v == 1:
        w = pair_path("M80 50 L24 55 C11 56 11 76 24 77 L80 80 Z")
        parts.append(Part(w, wing))
        parts.append(Part(pair([(30, 55.5), (22, 56.2), (22, 76.2), (30, 76.7)]), acc, stroke=False))
    elif v == 2:
        parts.append(Part(Path.rrect(20, 70, 120, 20, 9), darken(wing, 0.12)))
        parts.append(Part(Path.rrect(12, 46, 136, 26, 12), wing))
        parts.append(Part(Path.rrect(18, 52, 8, 14, 4) + Path.rrect(134, 52, 8, 14, 4), acc, stroke=False))
    else:
        parts.append(Part(Path.rrect(20, 58, 120, 24, 10), wing))
        parts.append(Part(Path.ellipse(21, 68, 6.5, 16) + Path.ellipse(139, 68, 6.5, 16), acc))
    parts.append(Part(fus, body))
    parts.append(Part(Path.rrect(77, 110, 6, 32, 3), darken(body, 0.18)))
    parts.append(Part(Path.rrect(72.6, 98, 14.8, 6, 2), acc, stroke=False))
    if v == 2:
        parts.append(Part(Path.ellipse(C, 88, 6, 7), DARK_GLASS, stroke=False))
    else:
        parts.append(Part(Path.ellipse(C, 62, 6.5, 11), GLASS))
        parts.append(Part(Path.ellipse(78, 58, 2, 4), "#ffffff", stroke=False, opacity=0.8))
    parts.append(Part(Path.ellipse(C, 20, 6, 6), acc))
    parts += prop(C, 16, 26 if v != 3 else 28)
    return parts


def twinprop(v, body, wing, acc):
    wide = v >= 2
    fus = Path.parse("M80 12 C91 12 93 28 93 44 L91 118 C90 134 85 148 80 148 "
                     "C75 148 70 134 69 118 L67 44 C67 28 69 12 80 12 Z").clockwise()
    parts = []
    if v in (1, 3):
        parts.append(Part(Path.rrect(44, 124, 72, 12, 5), wing))
        parts.append(Part(Path.rrect(42, 114, 7, 30, 3.5) + Path.rrect(111, 114, 7, 30, 3.5), darken(body, 0.15)))
    else:
        parts.append(Part(Path.rrect(52, 124, 56, 14, 6), wing))
    tip = 10 if wide else 18
    parts.append(Part(pair_path(f"M80 54 L{tip} 62 C{tip - 9} 63 {tip - 9} 76 {tip} 77 L80 84 Z"), wing))
    parts.append(Part(pair([(tip + 6, 62.4), (tip, 63), (tip, 76), (tip + 6, 76.6)]), acc, stroke=False))
    engines = (28, 50) if wide else (30,)
    nacelles = Path()
    props = []
    for off in engines:
        w = 12 if wide else 14
        for x in (C - off, C + off):
            nacelles = nacelles + Path.rrect(x - w / 2, 40, w, 38, w / 2)
            props += prop(x, 40, 14 if wide else 17)
            props.append(Part(Path.ellipse(x, 42, 4, 4), acc))
    parts.append(Part(nacelles.clockwise(), METAL))
    parts.append(Part(fus, body))
    parts.append(Part(Path.rrect(77, 36, 6, 84, 3), acc, stroke=False))
    if v not in (1, 3):
        parts.append(Part(Path.rrect(77, 118, 6, 28, 3), darken(body, 0.15)))
    parts.append(Part(Path.parse("M72 24 Q80 18 88 24 L87 29 Q80 25 73 29 Z"), DARK_GLASS, stroke=False))
    return parts + props


def jetliner(v, body, wing, acc):
    jumbo = v >= 2
    hw = 12 if jumbo else 10
    fus = Path.parse(f"M80 8 C{C + hw - 1} 8 {C + hw} 22 {C + hw} 38 L{C + hw} 118 C{C + hw} 134 86 150 80 152 "
                     f"C74 150 {C - hw} 134 {C - hw} 118 L{C - hw} 38 C{C - hw} 22 {C - hw + 1} 8 80 8 Z").clockwise()
    parts = [Part(pair_path("M72 124 L48 143 C45 146 47 150 52 150 L72 142 Z"), wing)]
    parts.append(Part(pair_path("M70 56 L15 95 C9 99 11 107 18 106 L70 90 Z"), wing))
    if v in (1, 3):
        parts.append(Part(pair_path("M16 94 L9 86 L12 101 Z") + pair([(19, 96.5), (12.5, 101), (15, 105.5)]), acc))
    pods = Path()
    intakes = Path()
    for off in ((24, 46) if jumbo else (27,)):
        for x in (C - off, C + off):
            lead = 56 + (70 - min(x, 160 - x)) / 55 * 39
            pods = pods + Path.rrect(x - 6, lead - 12, 12, 26, 6)
            intakes = intakes + Path.ellipse(x, lead - 9, 4, 2.4)
    parts.append(Part(pods.clockwise(), METAL))
    parts.append(Part(intakes.clockwise(), PROP, stroke=False))
    parts.append(Part(fus, body))
    if jumbo:
        parts.append(Part(Path.ellipse(C, 36, 8, 20), lighten(body, 0.25), stroke=False))
    parts.append(Part(Path.rrect(77, 118, 6, 32, 3), acc))
    if v == 3:
        parts.append(Part(Path.rrect(C - hw + 3, 60, 3, 56, 1.5) + Path.rrect(C + hw - 6, 60, 3, 56, 1.5),
                          acc, stroke=False))
    else:
        parts.append(Part(Path.rrect(77.5, 58, 5, 58, 2.5), acc, stroke=False))
    parts.append(Part(Path.parse("M72 22 Q80 15 88 22 L87 26 Q80 21 73 26 Z"), DARK_GLASS, stroke=False))
    return parts


def fastjet(v, body, wing, acc):
    parts = []
    flames = []
    if v == 0:
        fus = Path.parse("M80 6 C84 16 87 30 87 50 L88 128 L84 146 L76 146 L72 128 L73 50 C73 30 76 16 80 6 Z")
        parts.append(Part(pair([(74, 124), (52, 140), (52, 147), (74, 144)]), wing))
        parts.append(Part(pair([(73, 68), (24, 104), (22, 114), (73, 104)]), wing))
        parts.append(Part(pair([(26, 105), (22, 108), (22, 114), (26, 113)]), acc, stroke=False))
        flames.append(Path.ellipse(C, 151, 4.5, 7))
    elif v == 1:
        fus = Path.parse("M80 4 C84 14 87 30 87 48 L87 136 L84 146 L76 146 L73 136 L73 48 C73 30 76 14 80 4 Z")
        parts.append(Part(pair([(74, 40), (56, 53), (56, 58), (74, 52)]), wing))
        parts.append(Part(pair_path("M74 62 L18 126 C15 130 17 134 22 134 L74 136 Z"), wing))
        parts.append(Part(pair([(30, 112), (22, 124), (24, 128), (32, 118)]), acc, stroke=False))
        flames.append(Path.ellipse(C, 151, 4.5, 7))
    elif v == 2:
        fus = Path.parse("M80 6 C85 16 90 30 90 48 L92 132 L88 146 L72 146 L68 132 L70 48 C70 30 75 16 80 6 Z")
        parts.append(Part(pair([(70, 122), (44, 138), (48, 148), (70, 144)]), wing))
        parts.append(Part(pair([(70, 62), (18, 106), (22, 116), (70, 112)]), wing))
        parts.append(Part((Path.rrect(64, 112, 5, 26, 2.5).rotate(-14, 66, 125)
                           + Path.rrect(91, 112, 5, 26, 2.5).rotate(14, 94, 125)).clockwise(), darken(body, 0.2)))
        flames += [Path.ellipse(75, 150, 3.8, 6.5), Path.ellipse(85, 150, 3.8, 6.5)]
    else:
        fus = Path.parse("M80 2 C83 18 86 40 86 62 L86 140 L74 140 L74 62 C74 40 77 18 80 2 Z")
        parts.append(Part(pair_path("M76 50 C72 76 34 104 14 130 C12 134 13 138 18 138 L76 140 Z"), wing))
        parts.append(Part(pair([(24, 132), (50, 118), (52, 121), (27, 135)]), acc, stroke=False))
        parts.append(Part(Path.rrect(50, 128, 12, 16, 4) + Path.rrect(98, 128, 12, 16, 4), METAL))
        flames += [Path.ellipse(56, 148, 4, 6), Path.ellipse(104, 148, 4, 6)]
    parts.append(Part(fus.clockwise(), body))
    if v != 2:
        parts.append(Part(Path.rrect(77.5, 112, 5, 30, 2.5), acc))
    parts.append(Part(Path.ellipse(C, 38 if v != 3 else 30, 4.6, 12), DARK_GLASS))
    parts.append(Part(Path.ellipse(78.6, 33 if v != 3 else 25, 1.5, 4), "#ffffff", stroke=False, opacity=0.7))
    glow = Path()
    for f in flames:
        glow = glow + f
    parts.append(Part(glow.clockwise(), FLAME, solid=False, stroke=False, opacity=0.9))
    return parts


FAMILIES = (trainer, twinprop, jetliner, fastjet)


def parts_of(level):
    body, wing, acc = SCHEMES[level - 1]
    family, variant = divmod(level - 1, 4)
    return FAMILIES[family](variant, body, wing, acc)


def silhouette(parts):
    """One path for the solid outline of the plane (union by the nonzero rule)."""
    u = Path()
    for p in parts:
        if p.solid:
            u = u + p.shape.clockwise()
    return u


def draw(parts, level):
    out = outline_of(SCHEMES[level - 1][0])
    items = []
    for p in parts:
        kw = dict(fill=p.fill, opacity=p.opacity)
        if p.stroke:
            kw.update(stroke=out, stroke_width=2.2, stroke_linejoin="round")
        items.append(path(p.shape, **kw))
    return items


def badge(level, cx=131.0, cy=131.0, r=23.0):
    ring = darken(SCHEMES[level - 1][0], 0.2)
    items = [circle(cx + 1.5, cy + 2.5, r, fill=SHADOW, opacity=0.25),
             circle(cx, cy, r, fill="#ffffff", stroke=ring, stroke_width=4.0)]
    txt = str(level)
    h = 24.0 if len(txt) == 1 else 21.0
    items += glyphs.text(txt, cx, cy, h, 4.6, BADGE_INK, spacing=0.3)
    return items


def parked(level):
    parts = parts_of(level)
    items = [path(silhouette(parts).move(4, 6), fill=SHADOW, opacity=0.2)]
    items += draw(parts, level)
    items += badge(level)
    return document(160, 160, items)


def flying(level):
    parts = parts_of(level)
    s, size = 0.62, 110
    o = size / 2 - C * s
    sil = silhouette(parts)
    items = [group([path(sil, fill=SHADOW, opacity=0.18)], transform=f"translate({o + 7:.1f} {o + 9:.1f}) scale({s})")]
    items.append(group(draw(parts, level), transform=f"translate({o:.1f} {o:.1f}) scale({s})"))
    return document(size, size, items)


def hidden(level):
    parts = parts_of(level)
    sil = silhouette(parts)
    items = [path(sil.move(4, 6), fill=SHADOW, opacity=0.2), path(sil, fill=HIDDEN)]
    items += glyphs.text("?", C, 80, 62, 11, "#ffffff", outline=HIDDEN, outline_width=21)
    return document(160, 160, items)
