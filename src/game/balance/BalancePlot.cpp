// The balance report's picture: four panels over game time — coins held and
// coins earned per minute on a logarithmic axis (they grow by orders of
// magnitude), earned per minute again on a linear one (where a plateau shows),
// purchases made on a linear one — one line per player, with a dashed line
// where each arena was bought and a dot at each milestone. Axes carry at most
// about eight labels, in minutes or, past two hours, in hours.
#include "game/balance/BalanceReport.h"

#include "game/util/Utilities.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace Korvath::BalanceReport {
namespace {

// Sizes in SVG user units. Left leaves room for the tick labels and Gap for the minute labels
// below a panel and the title of the next one.
constexpr double Width = 960, PanelHeight = 260, Left = 80, Right = 30, Top = 50, Gap = 60;
constexpr const char* Colors[] = {"#c8423a", "#3fa37a", "#3a4a6b"};

// One chart: its title, its axis type and the function that picks the plotted value out of a
// sample.
struct Panel {
    std::string title;
    bool logarithmic;
    std::function<double(const BalanceSample&)> value;
};

// Values below 1 are raised to 1 before the logarithm, so zero coins sit on the bottom edge
// instead of giving minus infinity.
double Scale(double v, bool logarithmic) { return logarithmic ? std::log10(std::max(v, 1.0)) : v; }

// 1, 2 or 5 times a power of ten, at least v.
double NiceCeiling(double v) {
    const double power = std::pow(10.0, std::floor(std::log10(std::max(v, 1.0))));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (v <= m * power) return m * power;
    return 10 * power;
}

}  // namespace

std::string Plot(const std::vector<PlayerRun>& runs, double seconds) {
    const std::vector<Panel> panels = {
        {"coins held", true, [](const BalanceSample& s) { return s.coins; }},
        {"coins earned per minute", true, [](const BalanceSample& s) { return s.earnedPerMinute; }},
        {"coins earned per minute (linear)", false, [](const BalanceSample& s) { return s.earnedPerMinute; }},
        {"purchases made", false, [](const BalanceSample& s) { return static_cast<double>(s.purchases); }},
    };
    const double height = Top + panels.size() * (PanelHeight + Gap) + 20;
    const double plotWidth = Width - Left - Right;
    const double minutes = std::max(seconds / 60, 1.0);
    std::ostringstream svg;
    svg << fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" font-family="sans-serif" font-size="13">)", Width, height)
        << '\n';
    svg << fmt::format(R"(<rect width="{0}" height="{1}" fill="#fffaf0"/>)", Width, height) << '\n';
    for (std::size_t i = 0; i < runs.size(); ++i)
        svg << fmt::format(R"(<text x="{0}" y="24" fill="{1}" font-weight="bold">{2}</text>)", Left + i * 180.0, Colors[i % 3],
                           PlayerStyleName(runs[i].style))
            << '\n';
    for (std::size_t p = 0; p < panels.size(); ++p) {
        const Panel& panel = panels[p];
        const double top = Top + p * (PanelHeight + Gap);
        double high = 1;
        for (const PlayerRun& run : runs)
            for (const BalanceSample& s : run.samples) high = std::max(high, Scale(panel.value(s), panel.logarithmic));
        high = panel.logarithmic ? std::max(1.0, std::ceil(high)) : NiceCeiling(high);
        const auto x = [&](double sec) { return Left + plotWidth * std::min(sec / 60 / minutes, 1.0); };
        const auto y = [&](double v) { return top + PanelHeight - PanelHeight * Scale(v, panel.logarithmic) / high; };
        svg << fmt::format(R"(<text x="{0}" y="{1}" font-weight="bold">{2}</text>)", Left, top - 8, panel.title) << '\n';
        svg << fmt::format(R"(<rect x="{0}" y="{1}" width="{2}" height="{3}" fill="none" stroke="#8a5a34"/>)", Left, top, plotWidth, PanelHeight) << '\n';
        // Value ticks: powers of ten (every second or third one on a tall range),
        // or fifths of the range.
        const int ticks = panel.logarithmic ? static_cast<int>(high) : 5;
        const int every = panel.logarithmic ? std::max(1, (ticks + 7) / 8) : 1;
        for (int k = 0; k <= ticks; k += every) {
            const double v = panel.logarithmic ? std::pow(10.0, k) : high * k / ticks;
            const double ty = top + PanelHeight - PanelHeight * k / ticks;
            svg << fmt::format(R"(<line x1="{0}" y1="{1}" x2="{2}" y2="{1}" stroke="#e8dcc4"/>)", Left, ty, Left + plotWidth)
                << fmt::format(R"(<text x="{0}" y="{1}" text-anchor="end">{2}</text>)", Left - 6, ty + 4, Utilities::FormatFloatValue(v)) << '\n';
        }
        const double step = minutes <= 30 ? 5 : minutes <= 120 ? 15 : minutes <= 600 ? 60 : 120;
        for (double m = 0; m <= minutes + 1e-9; m += step) {
            const std::string label = minutes <= 120 ? fmt::format("{0:.0f} min", m) : fmt::format("{0:.0f} h", m / 60);
            svg << fmt::format(R"(<text x="{0}" y="{1}" text-anchor="middle">{2}</text>)", x(m * 60), top + PanelHeight + 18, label) << '\n';
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const char* color = Colors[i % 3];
            for (const BalanceEvent& e : runs[i].events) {
                if (e.kind == BalanceEvent::Kind::Arena)
                    svg << fmt::format(R"(<line x1="{0}" y1="{1}" x2="{0}" y2="{2}" stroke="{3}" stroke-dasharray="4 4" opacity="0.7"/>)", x(e.seconds), top,
                                       top + PanelHeight, color)
                        << '\n';
                if (e.kind == BalanceEvent::Kind::Milestone)
                    svg << fmt::format(R"(<circle cx="{0}" cy="{1}" r="3" fill="{2}"/>)", x(e.seconds), top + PanelHeight - 6 - 7 * i, color) << '\n';
            }
            std::string points;
            for (const BalanceSample& s : runs[i].samples) points += fmt::format("{0:.1f},{1:.1f} ", x(s.seconds), y(panel.value(s)));
            svg << fmt::format(R"(<polyline points="{0}" fill="none" stroke="{1}" stroke-width="2"/>)", points, color) << '\n';
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace Korvath::BalanceReport
