/*
 * Turns rows of finished text and raw samples into what a report prints. The console and Markdown
 * writers walk the same rows and take their verdict word from the same function, so the two cannot
 * disagree. Column widths count code points rather than bytes, which keeps texts such as "≤ 4 MiB"
 * lined up. The statistics sort their own copy of the samples, and nothing is kept between calls.
 */
#include "figure_table.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace torvo::bench {

namespace {

// Display width of a UTF-8 text: its code points.
std::size_t width(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted: "µs" is three bytes
    // long but 2 wide.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, std::size_t columns) {
    const std::size_t used = width(text);
    // The comparison comes first because the subtraction is unsigned and would wrap for a text
    // wider than its column.
    return text + std::string(columns > used ? columns - used : 0, ' ');
}

}  // namespace

std::string verdict(const std::optional<bool>& met) {
    if (!met) return "not measured";
    return *met ? "met" : "NOT met";
}

std::string consoleTable(const std::vector<FigureRow>& rows) {
    std::size_t figureWidth = 6;
    std::size_t measuredWidth = 8;
    std::size_t goalWidth = 4;
    for (const FigureRow& row : rows) {
        figureWidth = std::max(figureWidth, width(row.figure));
        measuredWidth = std::max(measuredWidth, width(row.measured));
        goalWidth = std::max(goalWidth, width(row.goal));
    }
    std::ostringstream out;
    out << padded("figure", figureWidth) << "  " << padded("measured", measuredWidth) << "  "
        << padded("goal", goalWidth) << "  verdict\n";
    // 6 is the three gaps of two spaces, 12 the length of "not measured", the longest verdict.
    out << std::string(figureWidth + measuredWidth + goalWidth + 6 + 12, '-') << "\n";
    for (const FigureRow& row : rows) {
        out << padded(row.figure, figureWidth) << "  " << padded(row.measured, measuredWidth) << "  "
            << padded(row.goal, goalWidth) << "  " << verdict(row.met) << "\n";
    }
    return out.str();
}

std::string markdownTable(const std::vector<FigureRow>& rows) {
    std::ostringstream out;
    out << "| figure | measured | goal | verdict | how |\n|---|---|---|---|---|\n";
    for (const FigureRow& row : rows) {
        out << "| " << row.figure << " | " << row.measured << " | " << row.goal << " | " << verdict(row.met) << " | "
            << row.how << " |\n";
    }
    return out.str();
}

Summary summarize(std::vector<double> values) {
    Summary summary;
    if (values.empty()) return summary;
    std::sort(values.begin(), values.end());
    summary.count = values.size();
    const auto at = [&values](double fraction) {
        // The nearest-rank percentile.
        const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
        // Ranks count from 1: 25 values at 0.9 give ceil(22.5) = 23, which is index 22.
        return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
    };
    const std::size_t middle = values.size() / 2;
    summary.median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    summary.p90 = at(0.9);
    summary.minimum = values.front();
    summary.maximum = values.back();
    return summary;
}

std::string fixed(double value, int decimals) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

}  // namespace torvo::bench
