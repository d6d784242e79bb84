// Writes the shared tables of the game's screens as JSON, with their texts
// in UTF-8, so that the browser's tests check the same screens as the
// terminal's and the window's from the same tables: `screen_spans_json
// FILE`.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "support/screen_spans.hpp"

namespace {

using torvo::testing::Spans;
namespace screens = torvo::testing::screens;

struct NamedTable {
    std::string_view name;
    Spans spans;
};

// clang-format off
constexpr NamedTable kTables[] = {
    {"home", screens::kHome},
    {"quitConfirmation", screens::kQuitConfirmation},
    {"kitchenNote", screens::kKitchenNote},
    {"homeComputerMenu", screens::kHomeComputerMenu},
    {"homeNotes", screens::kHomeNotes},
    {"bankMenu", screens::kBankMenu},
    {"bankHall", screens::kBankHall},
    {"cashMachineLogo", screens::kCashMachineLogo},
    {"cashMachineMenu", screens::kCashMachineMenu},
    {"farewell", screens::kFarewell},
    {"bankWelcome", screens::kBankWelcome},
    {"transferred", screens::kTransferred},
    {"cardScreen", screens::kCardScreen},
    {"ownAccount", screens::kOwnAccount},
    {"withdrawalPrompt", screens::kWithdrawalPrompt},
    {"victory", screens::kVictory},
    {"playAgain", screens::kPlayAgain},
};
// clang-format on

// The texts hold letters, digits, punctuation and box glyphs; only the
// quote and the backslash need escaping, and no text holds a control.
std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: screen_spans_json FILE\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "{\n";
    for (std::size_t table = 0; table < std::size(kTables); ++table) {
        out << "  " << jsonString(kTables[table].name) << ": [\n";
        const Spans spans = kTables[table].spans;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            out << "    {\"row\": " << spans[i].row << ", \"column\": " << spans[i].column
                << ", \"text\": " << jsonString(torvo::utf8Of(spans[i].text)) << ", \"color\": " << spans[i].color
                << (i + 1 < spans.size() ? "},\n" : "}\n");
        }
        out << (table + 1 < std::size(kTables) ? "  ],\n" : "  ]\n");
    }
    out << "}\n";
    return out ? 0 : 1;
}
