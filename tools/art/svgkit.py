"""Tiny SVG builder limited to what the game's SVG loader (nanosvg) draws well:
plain shapes, paths, solid paint, linear/radial gradients and opacity."""

import math
import re


def num(v):
    """Shortest stable text for a coordinate (one decimal is plenty at 1 px)."""
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


# --- colours -------------------------------------------------------------

def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexof(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in c)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ca, cb = rgb(a), rgb(b)
    return hexof(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def darken(c, t):
    return mix(c, "#000000", t)


def lighten(c, t):
    return mix(c, "#ffffff", t)


# --- paths ---------------------------------------------------------------

K = 0.5523  # cubic handle length of a quarter circle


class Path:
    """A path made of absolute M/L/C/Q/Z segments, so it can be moved, scaled,
    mirrored and reversed before it is written. Reversal matters: shadows are
    drawn as one path whose subpaths all turn the same way, so the nonzero rule
    fills their union once and overlaps do not darken."""

    def __init__(self, subpaths=None):
        # each subpath: {"start": (x, y), "segs": [(op, pts...)], "closed": bool}
        self.subpaths = subpaths or []

    # construction
    @staticmethod
    def parse(d):
        toks = re.findall(r"[MLCQZ]|-?(?:\d+\.?\d*|\.\d+)", d)
        out, i, cur = Path(), 0, None
        op = None
        while i < len(toks):
            t = toks[i]
            if t[0].isalpha():
                op = t
                i += 1
                if op == "Z":
                    cur["closed"] = True
                    continue
            def take(n):
                nonlocal i
                vals = [float(v) for v in toks[i:i + 2 * n]]
                i += 2 * n
                return [(vals[2 * k], vals[2 * k + 1]) for k in range(n)]
            if op == "M":
                (p,) = take(1)
                cur = {"start": p, "segs": [], "closed": False}
                out.subpaths.append(cur)
                op = "L"
            elif op == "L":
                cur["segs"].append(("L", *take(1)))
            elif op == "C":
                cur["segs"].append(("C", *take(3)))
            elif op == "Q":
                cur["segs"].append(("Q", *take(2)))
            else:
                raise ValueError("unsupported path op " + str(op))
        return out

    @staticmethod
    def poly(points, closed=True):
        return Path([{"start": points[0], "segs": [("L", p) for p in points[1:]], "closed": closed}])

    @staticmethod
    def ellipse(cx, cy, rx, ry):
        kx, ky = rx * K, ry * K
        segs = [
            ("C", (cx + kx, cy - ry), (cx + rx, cy - ky), (cx + rx, cy)),
            ("C", (cx + rx, cy + ky), (cx + kx, cy + ry), (cx, cy + ry)),
            ("C", (cx - kx, cy + ry), (cx - rx, cy + ky), (cx - rx, cy)),
            ("C", (cx - rx, cy - ky), (cx - kx, cy - ry), (cx, cy - ry)),
        ]
        return Path([{"start": (cx, cy - ry), "segs": segs, "closed": True}])

    @staticmethod
    def rrect(x, y, w, h, r):
        r = min(r, w / 2, h / 2)
        k = r * K
        segs = [
            ("L", (x + w - r, y)),
            ("C", (x + w - r + k, y), (x + w, y + r - k), (x + w, y + r)),
            ("L", (x + w, y + h - r)),
            ("C", (x + w, y + h - r + k), (x + w - r + k, y + h), (x + w - r, y + h)),
            ("L", (x + r, y + h)),
            ("C", (x + r - k, y + h), (x, y + h - r + k), (x, y + h - r)),
            ("L", (x, y + r)),
            ("C", (x, y + r - k), (x + r - k, y), (x + r, y)),
        ]
        return Path([{"start": (x + r, y), "segs": segs, "closed": True}])

    # combination and transforms
    def __add__(self, other):
        return Path(self.subpaths + other.subpaths)

    def map(self, f):
        subs = []
        for sp in self.subpaths:
            segs = [(s[0], *[f(p) for p in s[1:]]) for s in sp["segs"]]
            subs.append({"start": f(sp["start"]), "segs": segs, "closed": sp["closed"]})
        return Path(subs)

    def move(self, dx, dy):
        return self.map(lambda p: (p[0] + dx, p[1] + dy))

    def scale(self, sx, sy=None, ox=0.0, oy=0.0):
        sy = sx if sy is None else sy
        return self.map(lambda p: (ox + p[0] * sx, oy + p[1] * sy))

    def rotate(self, deg, cx, cy):
        a = math.radians(deg)
        ca, sa = math.cos(a), math.sin(a)
        return self.map(lambda p: (cx + (p[0] - cx) * ca - (p[1] - cy) * sa,
                                   cy + (p[0] - cx) * sa + (p[1] - cy) * ca))

    def mirror_x(self, axis):
        return self.map(lambda p: (2 * axis - p[0], p[1])).reversed()

    def mirrored_pair(self, axis):
        """The shape plus its mirror image across x = axis."""
        return self + self.mirror_x(axis)

    def reversed(self):
        subs = []
        for sp in self.subpaths:
            pts = [sp["start"]] + [s[-1] for s in sp["segs"]]
            segs = []
            for i in range(len(sp["segs"]) - 1, -1, -1):
                s, prev = sp["segs"][i], pts[i]
                if s[0] == "L":
                    segs.append(("L", prev))
                elif s[0] == "C":
                    segs.append(("C", s[2], s[1], prev))
                else:
                    segs.append(("Q", s[1], prev))
            subs.append({"start": pts[-1], "segs": segs, "closed": sp["closed"]})
        return Path(subs)

    def area(self, sp):
        pts = [sp["start"]]
        for s in sp["segs"]:
            pts.extend(s[1:])
        return sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                   for i in range(len(pts))) / 2

    def clockwise(self):
        """Every closed subpath turned clockwise on screen (y down)."""
        subs = []
        for sp in self.subpaths:
            if sp["closed"] and self.area(sp) < 0:
                sp = Path([sp]).reversed().subpaths[0]
            subs.append(sp)
        return Path(subs)

    def d(self):
        out = []
        for sp in self.subpaths:
            out.append("M" + num(sp["start"][0]) + " " + num(sp["start"][1]))
            last = None
            for s in sp["segs"]:
                coords = " ".join(num(p[0]) + " " + num(p[1]) for p in s[1:])
                out.append(s[0] + coords if s[0] != last else " " + coords)
                last = s[0]
            if sp["closed"]:
                out.append("Z")
        return "".join(out).replace(" -", "-")


# --- elements ------------------------------------------------------------

def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        key = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = num(v)
        parts.append(f'{key}="{v}"')
    return " ".join(parts)


def path(d, **kw):
    if isinstance(d, Path):
        d = d.d()
    return f'<path d="{d}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {attrs(**kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    r = f' rx="{num(rx)}"' if rx else ""
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r} {attrs(**kw)}/>'


def polygon(points, **kw):
    pts = " ".join(num(x) + "," + num(y) for x, y in points)
    return f'<polygon points="{pts}" {attrs(**kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" {attrs(**kw)}/>'


def group(items, **kw):
    a = attrs(**kw)
    return f"<g{' ' + a if a else ''}>" + "".join(items) + "</g>"


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """Gradient in the shape's bounding box; stops = [(offset, colour[, opacity])]."""
    s = "".join(_stop(st) for st in stops)
    # Fractions are written as percentages: the loader reads bare numbers in
    # bounding-box gradients as pixels.
    return (f'<linearGradient id="{gid}" x1="{pct(x1)}" y1="{pct(y1)}" '
            f'x2="{pct(x2)}" y2="{pct(y2)}">{s}</linearGradient>')


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(_stop(st) for st in stops)
    return f'<radialGradient id="{gid}" cx="{pct(cx)}" cy="{pct(cy)}" r="{pct(r)}">{s}</radialGradient>'


def pct(v):
    return num(v * 100) + "%"


def _stop(st):
    op = f' stop-opacity="{num(st[2])}"' if len(st) > 2 else ""
    return f'<stop offset="{num(st[0])}" stop-color="{st[1]}"{op}/>'


def document(w, h, items, defs=()):
    d = "<defs>" + "".join(defs) + "</defs>" if defs else ""
    body = "\n".join(items)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{d}{chr(10) if d else ""}{body}\n</svg>\n')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
