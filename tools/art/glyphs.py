"""A small stroke font (digits, the logos' letters, "x" and "?") drawn as
centre lines on a 10 x 16 box, so the loader never needs text elements."""

from svgkit import Path, path, circle

GLYPH_W, GLYPH_H = 10.0, 16.0

_STROKES = {
    "0": "M5 0 C1.2 0 0.4 3.5 0.4 8 C0.4 12.5 1.2 16 5 16 C8.8 16 9.6 12.5 9.6 8 C9.6 3.5 8.8 0 5 0 Z",
    "1": "M1.8 3.6 L6 0 L6 16",
    "2": "M0.8 4 C0.8 1.3 2.8 0 5 0 C7.6 0 9.3 1.6 9.3 4.3 C9.3 7.3 6.5 9.2 0.6 16 L9.6 16",
    "3": "M0.8 2.2 C2.2 0.5 3.6 0 5.1 0 C7.7 0 9.1 1.6 9.1 3.9 C9.1 6.3 7.3 7.5 4.3 7.5 "
         "C7.9 7.5 9.6 9.3 9.6 11.7 C9.6 14.4 7.6 16 5 16 C3.1 16 1.6 15.4 0.4 13.9",
    "4": "M7.4 16 L7.4 0 L0.4 11 L9.8 11",
    "5": "M9 0 L1.7 0 L0.9 7.2 C2.2 6.4 3.6 6 5 6 C7.9 6 9.6 8 9.6 10.9 C9.6 14.1 7.6 16 4.9 16 "
         "C3 16 1.5 15.3 0.4 14.1",
    "6": "M8.7 1.2 C7.7 0.4 6.5 0 5.3 0 C2 0 0.4 3.4 0.4 9 C0.4 13.8 2.3 16 5 16 C7.9 16 9.6 14 9.6 11.1 "
         "C9.6 8.3 7.8 6.4 5.1 6.4 C2.9 6.4 1.2 7.8 0.5 10",
    "7": "M0.3 0 L9.7 0 L3.8 16",
    "8": "M5 7.6 C2.5 7.6 1.1 6.1 1.1 3.9 C1.1 1.6 2.7 0 5 0 C7.3 0 8.9 1.6 8.9 3.9 C8.9 6.1 7.5 7.6 5 7.6 "
         "C2.2 7.6 0.4 9.3 0.4 11.8 C0.4 14.4 2.3 16 5 16 C7.7 16 9.6 14.4 9.6 11.8 C9.6 9.3 7.8 7.6 5 7.6 Z",
    "9": "M1.3 14.8 C2.3 15.6 3.5 16 4.7 16 C8 16 9.6 12.6 9.6 7 C9.6 2.2 7.7 0 5 0 C2.1 0 0.4 2 0.4 4.9 "
         "C0.4 7.7 2.2 9.6 4.9 9.6 C7.1 9.6 8.8 8.2 9.5 6",
    "S": "M9 2.6 C7.9 0.9 6.5 0 4.9 0 C2.4 0 0.8 1.6 0.8 3.8 C0.8 9 9.4 6.9 9.4 12 C9.4 14.5 7.5 16 5 16 "
         "C3 16 1.5 15.1 0.5 13.4",
    "K": "M1.2 0 L1.2 16 M9.2 0 L1.4 9.4 M4.2 6.3 L9.6 16",
    "Y": "M0.4 0 L5 8.2 L9.6 0 M5 8.2 L5 16",
    "F": "M9.2 0 L1.2 0 L1.2 16 M1.2 7.6 L7.6 7.6",
    "L": "M1.2 0 L1.2 16 L9.2 16",
    "E": "M9.2 0 L1.2 0 L1.2 16 L9.2 16 M1.2 7.8 L7.8 7.8",
    "T": "M0.2 0 L9.8 0 M5 0 L5 16",
    "H": "M1.2 0 L1.2 16 M8.8 0 L8.8 16 M1.2 7.8 L8.8 7.8",
    "A": "M0.4 16 L5 0 L9.6 16 M2 10.6 L8 10.6",
    "R": "M1.2 16 L1.2 0 L5.4 0 C8 0 9.2 1.6 9.2 4 C9.2 6.4 7.8 8 5.2 8 L1.2 8 M5.2 8 L9.4 16",
    "B": "M1.2 8 L1.2 0 L5 0 C7.4 0 8.8 1.4 8.8 3.8 C8.8 6.4 7.2 8 5.4 8 L1.2 8 L1.2 16 L5.6 16 "
         "C8.2 16 9.6 14.6 9.6 12 C9.6 9.5 8 8 5.4 8",
    "O": "M5 0 C1 0 0.2 3.8 0.2 8 C0.2 12.2 1 16 5 16 C9 16 9.8 12.2 9.8 8 C9.8 3.8 9 0 5 0 Z",
    "x": "M1 5.5 L9 16 M9 5.5 L1 16",
    "?": "M0.8 4.4 C0.8 1.6 2.6 0 5 0 C7.6 0 9.3 1.7 9.3 4.2 C9.3 7.6 5 8 5 11.4",
}
# Dots are drawn as discs (a zero-length stroke is not reliably capped).
_DOTS = {"?": (5.0, 15.2)}


def glyph_path(ch, x, y, height):
    """The centre line of one glyph with its top-left at (x, y), scaled to height."""
    s = height / GLYPH_H
    return Path.parse(_STROKES[ch]).scale(s, s, x, y)


def text_width(text, height, spacing=0.35):
    s = height / GLYPH_H
    return len(text) * GLYPH_W * s + max(0, len(text) - 1) * GLYPH_W * s * spacing


def text(txt, cx, cy, height, width, colour, spacing=0.35, outline=None, outline_width=0.0, shadow=None):
    """Stroked text centred on (cx, cy). An outline is the same strokes drawn
    wider underneath; a shadow is the outline once more, shifted."""
    s = height / GLYPH_H
    x = cx - text_width(txt, height, spacing) / 2
    y = cy - height / 2
    p, dots = Path(), []
    for ch in txt:
        if ch in _STROKES:
            p = p + glyph_path(ch, x, y, height)
        if ch in _DOTS:
            dx, dy = _DOTS[ch]
            dots.append((x + dx * s, y + dy * s))
        x += GLYPH_W * s * (1 + spacing)
    d = p.d()
    out = []
    cap = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    if shadow:
        dx, dy, col, op = shadow
        w = outline_width or width
        out.append(path(p.move(dx, dy), stroke=col, stroke_width=float(w), opacity=op, **cap))
        out += [circle(px + dx, py + dy, w / 2, fill=col, opacity=op) for px, py in dots]
    if outline:
        out.append(path(d, stroke=outline, stroke_width=float(outline_width), **cap))
        out += [circle(px, py, outline_width / 2, fill=outline) for px, py in dots]
    out.append(path(d, stroke=colour, stroke_width=float(width), **cap))
    out += [circle(px, py, width / 2 * 1.15, fill=colour) for px, py in dots]
    return out
