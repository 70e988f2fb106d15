/*
 * Turns the rows of a run into the text of one SVG picture with three panels stacked over the same
 * time axis. PlotSvg lays out the page and gives each panel its top edge, its scale and its
 * curves, while Panel reads the rows once to find the highest value and again for each curve to
 * place the points. Everything is appended to one stream, and SVG paints in that order, so the
 * grid lies over the frame and the curves over the grid. The last row sets the end of the time
 * axis, so rows must come in ascending minutes.
 */
#include "tools/sim/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace skyfleet::sim {

namespace {

constexpr double WIDTH = 900.0;
constexpr double PANEL_HEIGHT = 220.0;
constexpr double LEFT = 80.0;
constexpr double RIGHT = 30.0;
constexpr double TOP = 50.0;
constexpr double GAP = 50.0;

struct Curve final {
    const char* label;
    const char* colour;
    std::function<double(const SimRow&)> value;
};

// Four significant digits keep the text short: 123.456 becomes 123.5, and 10000 becomes 1e+04.
std::string Number(double v)
{
    std::ostringstream text;
    text.precision(4);
    text << v;
    return text.str();
}

// One panel: a frame, its y labels, and a polyline per curve.
void Panel(std::ostringstream& svg, const std::vector<SimRow>& rows, double top, const char* title, bool logScale,
           const std::vector<Curve>& curves)
{
    const double plotWidth = WIDTH - LEFT - RIGHT;
    // At least 1, so a run with only minute 0 doesn't divide by zero when x is worked out.
    const double lastMinute = rows.empty() ? 1.0 : std::max(1.0, static_cast<double>(rows.back().minute));
    // On the log scale values below 1 count as 1 and sit on the bottom line, since the logarithm
    // of zero is minus infinity.
    auto scaled = [logScale](double v) { return logScale ? std::log10(std::max(v, 1.0)) : v; };
    double high = 1.0;
    for (const auto& row : rows) {
        for (const auto& curve : curves) {
            high = std::max(high, scaled(curve.value(row)));
        }
    }
    // Log panels end at a whole power of ten: a peak of 25000 gives 4.4, raised to 5. Linear ones
    // get a tenth of headroom: 12 gives 13.2, raised to 14.
    high = logScale ? std::ceil(high) : std::ceil(high * 1.1);
    svg << "<rect x='" << LEFT << "' y='" << top << "' width='" << plotWidth << "' height='" << PANEL_HEIGHT
        << "' fill='#fbfbf8' stroke='#888'/>\n";
    svg << "<text x='" << LEFT << "' y='" << top - 8 << "' font-size='14' font-weight='bold'>" << title << "</text>\n";
    for (int tick = 0; tick <= 4; ++tick) {
        const double v = high * tick / 4.0;
        const double y = top + PANEL_HEIGHT - PANEL_HEIGHT * tick / 4.0;
        // On the log scale the tick is an exponent, so the label turns it back into the real
        // value.
        svg << "<text x='" << LEFT - 6 << "' y='" << y + 4 << "' font-size='11' text-anchor='end'>"
            << (logScale ? Number(std::pow(10.0, v)) : Number(v)) << "</text>\n";
        svg << "<line x1='" << LEFT << "' x2='" << LEFT + plotWidth << "' y1='" << y << "' y2='" << y
            << "' stroke='#ddd'/>\n";
    }
    double legendX = LEFT + 10.0;
    for (const auto& curve : curves) {
        svg << "<polyline fill='none' stroke='" << curve.colour << "' stroke-width='2' points='";
        for (const auto& row : rows) {
            const double x = LEFT + plotWidth * row.minute / lastMinute;
            // SVG y grows downwards, so the height is taken from the panel's bottom edge.
            const double y = top + PANEL_HEIGHT - PANEL_HEIGHT * scaled(curve.value(row)) / high;
            svg << Number(x) << ',' << Number(y) << ' ';
        }
        svg << "'/>\n";
        svg << "<text x='" << legendX << "' y='" << top + 16 << "' font-size='12' fill='" << curve.colour << "'>"
            << curve.label << "</text>\n";
        legendX += 130.0;
    }
}

} // namespace

std::string PlotSvg(const std::vector<SimRow>& rows, const std::string& title)
{
    // This comes to 870; the panels start at 60, 330 and 600.
    const double height = TOP + 3 * (PANEL_HEIGHT + GAP) + 10.0;
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << WIDTH << "' height='" << height
        << "' font-family='DejaVu Sans, sans-serif'>\n";
    svg << "<rect width='100%' height='100%' fill='white'/>\n";
    svg << "<text x='" << LEFT << "' y='24' font-size='18'>" << title << "</text>\n";
    Panel(svg, rows, TOP + 10.0, "Levels", false,
          {{"player level", "#1f6fd1", [](const SimRow& r) { return static_cast<double>(r.playerLevel); }},
           {"best plane", "#d1741f", [](const SimRow& r) { return static_cast<double>(r.bestPlane); }}});
    Panel(svg, rows, TOP + 10.0 + PANEL_HEIGHT + GAP, "Earning per second (log)", true,
          {{"coins / s", "#2a9d4b", [](const SimRow& r) { return r.earningPerSecond; }}});
    Panel(svg, rows, TOP + 10.0 + 2 * (PANEL_HEIGHT + GAP), "Balances (log)", true,
          {{"coins", "#b8860b", [](const SimRow& r) { return r.coins; }},
           {"rubies", "#c2185b", [](const SimRow& r) { return r.rubies; }},
           {"speed coins", "#6a3fb5", [](const SimRow& r) { return r.speedCoins; }}});
    const double hours = rows.empty() ? 0.0 : rows.back().minute / 60.0;
    svg << "<text x='" << WIDTH - RIGHT << "' y='" << height - 8
        << "' font-size='12' text-anchor='end'>simulated hours: 0 to " << Number(hours) << "</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

} // namespace skyfleet::sim
