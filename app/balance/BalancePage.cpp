/*
 * Turns the report's JSON into HTML and SVG text by appending strings, with no state kept between
 * calls. Page writes the head and the totals, then walks levels and their styles and hands each
 * style to StyleSection, which joins the problem list, the milestone and state pictures, the table
 * and the timelines. The picture functions take just their own part of the JSON, so they also work
 * outside the page. Members read with [] have to be present, because the JSON is const and nothing
 * is inserted on a miss; those read with value() fall back to a default.
 */
#include "app/balance/BalancePage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/balance/BalanceFigures.h"

namespace sw::app::balance {
namespace {

using Json = nlohmann::json;

// Axes and Polyline both derive the plot area from these, so a curve meets its grid lines: 560 -
// 48 - 12 = 500 wide and 200 - 24 - 30 = 146 high.
constexpr double CHART_W = 560, CHART_H = 200, LEFT = 48, TOP = 24, RIGHT = 12, BOTTOM = 30;

// Works through the input once, so the ampersand of an entity just added isn't escaped again. An
// apostrophe passes unchanged: the result belongs in element text, not in the single-quoted
// attributes written here.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Num(double value, int decimals = 1) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// A round step that splits `range` into about five parts.
double TickStep(double range) {
    // The logarithm below needs a positive number, and callers need a step above zero for their
    // loops to end.
    if (range <= 0) return 1;
    // For a range of 730, raw is 146 and power 100; 1 x 100 is too small and 2 x 100 is enough, so
    // the step is 200. The step is at least a fifth of the range, which gives at most about five
    // parts.
    const double raw = range / 5;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= m * power) return m * power;
    }
    // The power is the largest one not above raw, so this is reached only if rounding in the
    // logarithm puts raw just past ten times it.
    return 10 * power;
}

// Draws the frame first and the grid over it, then the labels. Both maxima must be above zero,
// since positions are divided by them; TimelineSvg starts them at 1 for that reason.
std::string Axes(double xMax, double yMax, const std::string& xName, const std::string& yName) {
    std::string svg;
    const double w = CHART_W - LEFT - RIGHT, h = CHART_H - TOP - BOTTOM;
    svg += "<rect x='" + Num(LEFT) + "' y='" + Num(TOP) + "' width='" + Num(w) + "' height='" + Num(h) +
           "' fill='#fafafa' stroke='#ccc'/>";
    const double xStep = TickStep(xMax), yStep = TickStep(yMax);
    // The small allowance keeps the last grid line when the repeated additions end a hair above
    // xMax.
    for (double x = 0; x <= xMax + 1e-9; x += xStep) {
        const double px = LEFT + w * x / xMax;
        svg += "<line x1='" + Num(px) + "' y1='" + Num(TOP) + "' x2='" + Num(px) + "' y2='" + Num(TOP + h) +
               "' stroke='#eee'/><text x='" + Num(px) + "' y='" + Num(TOP + h + 14) +
               "' font-size='10' text-anchor='middle'>" + Num(x, 0) + "</text>";
    }
    for (double y = 0; y <= yMax + 1e-9; y += yStep) {
        // SVG's y grows downwards, so the value is taken off the bottom edge: 0 lands at 170 and
        // yMax at 24.
        const double py = TOP + h - h * y / yMax;
        svg += "<line x1='" + Num(LEFT) + "' y1='" + Num(py) + "' x2='" + Num(LEFT + w) + "' y2='" + Num(py) +
               "' stroke='#eee'/><text x='" + Num(LEFT - 4) + "' y='" + Num(py + 3) +
               "' font-size='10' text-anchor='end'>" + Num(y, 0) + "</text>";
    }
    svg += "<text x='" + Num(LEFT + w / 2) + "' y='" + Num(CHART_H - 2) +
           "' font-size='11' text-anchor='middle'>" + Escape(xName) + "</text>";
    svg += "<text x='" + Num(LEFT) + "' y='" + Num(TOP - 8) + "' font-size='11'>" + Escape(yName) + "</text>";
    return svg;
}

// Uses the same mapping as Axes, so it must be given the same maxima. The colour goes into the
// attribute as it is. An empty series gives a polyline without points, which draws nothing.
std::string Polyline(const Json& points, double xMax, double yMax, const std::string& colour, double width,
                     double opacity) {
    const double w = CHART_W - LEFT - RIGHT, h = CHART_H - TOP - BOTTOM;
    std::string path;
    for (const Json& p : points) {
        // An entry that isn't a pair is passed over, and the line joins its neighbours directly.
        if (!p.is_array() || p.size() < 2) continue;
        const double x = LEFT + w * p[0].get<double>() / xMax;
        const double y = TOP + h - h * p[1].get<double>() / yMax;
        path += Num(x) + "," + Num(y) + " ";
    }
    return "<polyline fill='none' stroke='" + colour + "' stroke-width='" + Num(width) +
           "' stroke-opacity='" + Num(opacity, 2) + "' points='" + path + "'/>";
}

// A missing member reads as "0 s", so a spread without values can't be told here from one of
// zeros.
std::string Seconds(const Json& spread, const char* member) {
    return Num(spread.value(member, 0.0), 0) + " s";
}

// The second column sets the runs counted for a step against all runs of the style: "3/8" means
// that the times in that row come from three runs only.
std::string MilestoneTable(const Json& style) {
    const std::size_t runs = style.value("runs", 0u);
    std::string html =
        "<table><tr><th>step</th><th>runs</th><th>median</th><th>10%&ndash;90%</th>"
        "<th>least&ndash;most</th></tr>";
    for (const Json& m : style["milestones"]) {
        html += "<tr><td>" + Escape(m.value("name", "")) + "</td><td>" + std::to_string(m.value("n", 0)) +
                "/" + std::to_string(runs) + "</td><td><b>" + Seconds(m, "median") + "</b></td><td>" +
                Seconds(m, "p10") + " &ndash; " + Seconds(m, "p90") + "</td><td>" + Seconds(m, "min") +
                " &ndash; " + Seconds(m, "max") + "</td></tr>";
    }
    return html + "</table>";
}

std::string Problems(const Json& style) {
    std::string html;
    // The same word serves as the JSON member, the CSS class that Page's style sheet colours and
    // the text shown, so renaming it means changing all three.
    for (const char* kind : {"failed", "unfinished"}) {
        for (const Json& run : style[kind]) {
            html += "<li class='" + std::string(kind) + "'>seed " + std::to_string(run.value("seed", 0u)) +
                    " " + kind + ": " + Escape(run.value("problem", "")) + "</li>";
        }
    }
    // Without problems there is no list at all, rather than an empty one that would still take up
    // its margins.
    return html.empty() ? "" : "<ul class='problems'>" + html + "</ul>";
}

std::string StyleSection(const Json& style) {
    const std::string name = style.value("style", "");
    std::string html = "<section><h3 style='color:" + std::string(StyleColour(name)) + "'>" + Escape(name) +
                       ": " + std::to_string(style.value("completed", 0u)) + " of " +
                       std::to_string(style.value("runs", 0u)) + " runs finished the level</h3>";
    html += Problems(style);
    // The bottleneck may be something other than a string, such as null, and then the sentence is
    // left out.
    if (style["bottleneck"].is_string())
        html += "<p class='bottleneck'>Top bottleneck: " + Escape(style["bottleneck"].get<std::string>()) +
                ".</p>";
    const Json& gap = style["longestWithoutPayment"];
    html += "<p>Longest stretch without a payment: median " + Seconds(gap, "median") + ", most " +
            Seconds(gap, "max") + ".</p>";
    html += "<div class='row'>" + MilestonesSvg(style["milestones"]) + StatesSvg(style["states"]) + "</div>";
    html += MilestoneTable(style);
    // This row stays open so that the queue charts of the loop below flow on beside the coins; the
    // return closes it together with the section.
    html += "<div class='row'>" + TimelineSvg(style["coins"], "coins carried", "coins", StyleColour(name));
    // There is one chart for each market in the JSON, in the order of its keys. The title goes in
    // unescaped because TimelineSvg escapes it.
    for (const auto& [market, queue] : style["queues"].items())
        html += TimelineSvg(queue, "goods waiting at " + FacilityWords(market), "items", StyleColour(name));
    return html + "</div></section>";
}

}  // namespace

// Any style but "human" gets the blue, an unknown or empty name included. The pointer is to a
// literal, so nobody has to free it.
const char* StyleColour(const std::string& style) {
    return style == "human" ? "#c0392b" : "#1f6fb2";
}

// Goes over the runs twice: first for the largest time and value, then to draw them on that common
// scale. The median doesn't take part in finding the scale.
std::string TimelineSvg(const Json& timeline, const std::string& title, const std::string& valueName,
                        const std::string& colour) {
    // Starting at 1 keeps the divisions valid when there are no runs or all values are zero.
    double xMax = 1, yMax = 1;
    for (const Json& run : timeline["runs"]) {
        for (const Json& p : run) {
            xMax = std::max(xMax, p[0].get<double>());
            yMax = std::max(yMax, p[1].get<double>());
        }
    }
    // Rounds up to a whole tick so that the frame ends on a grid line: 730 has a step of 200, and
    // ceil(3.65) x 200 gives 800. The maximum is at most five steps, and so is the rounded one,
    // which lets Axes arrive at the same step.
    yMax = std::ceil(yMax / TickStep(yMax)) * TickStep(yMax);
    xMax = std::ceil(xMax / TickStep(xMax)) * TickStep(xMax);
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + Num(CHART_W, 0) + "' height='" +
                      Num(CHART_H, 0) + "' font-family='sans-serif'><title>" + Escape(title) + "</title>";
    svg += Axes(xMax, yMax, "seconds into the level", valueName + " (" + title + ")");
    for (const Json& run : timeline["runs"])
        svg += Polyline(run, xMax, yMax, colour, 1, 0.35);
    // Drawn last because SVG paints later elements over earlier ones; otherwise the runs would
    // cover the median.
    svg += Polyline(timeline["median"], xMax, yMax, colour, 3, 1);
    return svg + "</svg>";
}

std::string StatesSvg(const Json& states) {
    // The words are the member names looked up in the shares, and their order is both that of the
    // legend and that of the bar from left to right. A state missing here would leave a gap at the
    // bar's end.
    static const std::pair<const char*, const char*> COLOURS[] = {{"working", "#3a9d5d"},
                                                                  {"starved", "#e0a030"},
                                                                  {"blocked", "#c0392b"},
                                                                  {"idle", "#999"},
                                                                  {"locked", "#ddd"}};
    const double rowH = 22, labelW = 130, barW = 300;
    // Forty pixels for the legend and margins plus 22 a row, so three producers give a height of
    // 106.
    const double height = 40 + rowH * static_cast<double>(states.size());
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + Num(labelW + barW + 20, 0) +
                      "' height='" + Num(height, 0) +
                      "' font-family='sans-serif'><title>share of the level</title>";
    double legendX = 0;
    for (const auto& [state, colour] : COLOURS) {
        svg += "<rect x='" + Num(legendX) + "' y='4' width='10' height='10' fill='" + colour +
               "'/><text x='" + Num(legendX + 13) + "' y='13' font-size='10'>" + state + "</text>";
        legendX += 70;
    }
    double y = 24;
    for (const auto& [name, shares] : states.items()) {
        svg += "<text x='" + Num(labelW - 4) + "' y='" + Num(y + 14) + "' font-size='11' text-anchor='end'>" +
               Escape(FacilityWords(name)) + "</text>";
        double x = labelW;
        for (const auto& [state, colour] : COLOURS) {
            // Shares are fractions of the level: 0.25 becomes 75 of the 300 pixels, and shares
            // that add up to 1 fill the bar. An absent state counts as zero and is skipped.
            const double w = barW * shares.value(state, 0.0);
            if (w <= 0) continue;
            svg += "<rect x='" + Num(x) + "' y='" + Num(y) + "' width='" + Num(w) + "' height='" +
                   Num(rowH - 4) + "' fill='" + colour + "'><title>" + state + " " +
                   Num(shares.value(state, 0.0) * 100, 0) + "%</title></rect>";
            // A narrow piece has no room for its number: 8% is 24 pixels and shows it only as the
            // tooltip, while 9% is 27 and gets the text.
            if (w > 26)
                svg += "<text x='" + Num(x + w / 2) + "' y='" + Num(y + 13) +
                       "' font-size='9' text-anchor='middle'>" + Num(shares.value(state, 0.0) * 100, 0) +
                       "%</text>";
            x += w;
        }
        y += rowH;
    }
    return svg + "</svg>";
}

std::string MilestonesSvg(const Json& milestones) {
    const double rowH = 16, labelW = 190, plotW = 330;
    // As in TimelineSvg, the floor of 1 keeps the scale usable when there are no milestones or all
    // happen at zero.
    double xMax = 1;
    for (const Json& m : milestones)
        xMax = std::max(xMax, m.value("max", 0.0));
    xMax = std::ceil(xMax / TickStep(xMax)) * TickStep(xMax);
    const double height = 30 + rowH * static_cast<double>(milestones.size());
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + Num(labelW + plotW + 20, 0) +
                      "' height='" + Num(height, 0) +
                      "' font-family='sans-serif'><title>time to each step</title>";
    const double step = TickStep(xMax);
    for (double x = 0; x <= xMax + 1e-9; x += step) {
        const double px = labelW + plotW * x / xMax;
        svg += "<line x1='" + Num(px) + "' y1='4' x2='" + Num(px) + "' y2='" + Num(height - 16) +
               "' stroke='#eee'/><text x='" + Num(px) + "' y='" + Num(height - 4) +
               "' font-size='10' text-anchor='middle'>" + Num(x, 0) + "</text>";
    }
    double y = 8;
    for (const Json& m : milestones) {
        // Places a time on the plot: with xMax at 800, 200 seconds sits at 190 + 330 x 200 / 800 =
        // 272.5.
        const auto at = [&](const char* member) { return labelW + plotW * m.value(member, 0.0) / xMax; };
        svg += "<text x='" + Num(labelW - 4) + "' y='" + Num(y + 9) + "' font-size='10' text-anchor='end'>" +
               Escape(m.value("name", "")) + "</text>";
        svg += "<line x1='" + Num(at("min")) + "' y1='" + Num(y + 6) + "' x2='" + Num(at("max")) + "' y2='" +
               Num(y + 6) + "' stroke='#bbb'/>";
        // The width is at least one pixel, so a step whose percentiles coincide, as with a single
        // run, still shows a bar.
        svg += "<rect x='" + Num(at("p10")) + "' y='" + Num(y + 2) + "' width='" +
               Num(std::max(1.0, at("p90") - at("p10"))) + "' height='8' fill='#9cc3e6'/>";
        svg += "<circle cx='" + Num(at("median")) + "' cy='" + Num(y + 6) + "' r='3.5' fill='#1f3f66'/>";
        y += rowH;
    }
    return svg + "</svg>";
}

std::string Page(const Json& report) {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>sugarworks balance report</title><style>"
        "body{font-family:sans-serif;margin:24px;color:#222;max-width:1200px}"
        "table{border-collapse:collapse;font-size:13px;margin:8px 0}td,th{border:1px solid #ddd;padding:2px "
        "8px}"
        "th{background:#f0f0f0}.row{display:flex;flex-wrap:wrap;gap:16px;align-items:flex-start}"
        ".bottleneck{font-size:16px;font-weight:bold}.problems li.failed{color:#c0392b}"
        ".problems li.unfinished{color:#b36b00}section{border-top:1px solid #ccc;margin-top:12px}"
        "</style></head><body><h1>sugarworks balance report</h1>";
    // One branch makes a new object, so the expression yields a temporary copy, which this
    // reference keeps alive to the end of the function.
    const Json& about = report.contains("about") ? report["about"] : Json::object();
    std::string made;
    // A merged report is told by "mergedFrom" and a single sweep by "seeds"; with neither, the
    // sentence stays empty. When "seeds" is there, "levels" must hold the first and the last
    // level.
    if (about.contains("mergedFrom")) {
        made = "Merged from " + std::to_string(about["mergedFrom"].size()) + " sweeps.";
    } else if (about.contains("seeds")) {
        std::string styles;
        for (const Json& s : about.value("styles", Json::array()))
            styles += (styles.empty() ? "" : ", ") + s.get<std::string>();
        made = std::to_string(about.value("seeds", 0)) + " seeds from " +
               std::to_string(about.value("firstSeed", 0)) + " in each style (" + styles + "), levels " +
               std::to_string(about["levels"][0].get<int>()) + "&ndash;" +
               std::to_string(about["levels"][1].get<int>()) + ", " + std::to_string(about.value("jobs", 0)) +
               " at a time, " + Num(about.value("wallSeconds", 0.0), 0) + " s of wall time" +
               (about.value("stopped", false) ? "; stopped before every run was made" : "") + ".";
    }
    html += "<p>" + made + " Times are simulated seconds from the level's load.</p>";
    std::size_t failed = 0, unfinished = 0, completed = 0;
    for (const Json& run : report["runs"]) {
        const std::string status = run.value("status", "");
        // A comparison adds 0 or 1. A status that is none of the three words is counted nowhere,
        // so the totals may then be less than the number of runs.
        failed += status == FAILED;
        unfinished += status == UNFINISHED;
        completed += status == COMPLETED;
    }
    html += "<p>Level runs: " + std::to_string(completed) + " completed, " + std::to_string(unfinished) +
            " unfinished, " + std::to_string(failed) + " failed.</p>";
    for (const Json& level : report["levels"]) {
        html += "<h2>Level " + std::to_string(level.value("level", 0)) + "</h2>";
        for (const Json& style : level["styles"])
            html += StyleSection(style);
    }
    return html + "</body></html>\n";
}

}  // namespace sw::app::balance
