#pragma once

// The summary table of the figures, for the console and for Markdown, and
// the little statistics the figures need.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace torvo::bench {

struct FigureRow {
    std::string figure;
    std::string measured;
    std::string goal;
    std::optional<bool> met;  // nothing: could not be measured
    std::string how;
};

std::string consoleTable(const std::vector<FigureRow>& rows);
std::string markdownTable(const std::vector<FigureRow>& rows);
std::string verdict(const std::optional<bool>& met);

struct Summary {
    std::size_t count = 0;
    double median = 0;
    double p90 = 0;
    double minimum = 0;
    double maximum = 0;
};

Summary summarize(std::vector<double> values);

// A number with this many decimals.
std::string fixed(double value, int decimals);

}  // namespace torvo::bench
