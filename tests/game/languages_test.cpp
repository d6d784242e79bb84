// The same games in Finnish and in English, frame by frame. A script plays
// each game twice, once in each language, typing in English what a player
// of the English game types for the same choice: the English key letters
// of the scene at hand, the English thanks and cheat phrases. The two games
// must go through the same screens: every frame the same rows used, the
// English of each row within the columns its Finnish takes, the cursor on
// the same row, the same scrolls, and no Finnish letter left on an English
// screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.hpp"
#include "game/scenes/frontend/farewell.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "game/scenes/home/parents.hpp"
#include "support/game_driver.hpp"
#include "game/scenes/town/card_table.hpp"
#include "game/scenes/town/computer_store.hpp"
#include "game/scenes/town/friends_place.hpp"
#include "game/scenes/town/shop.hpp"

namespace torvo {
namespace {

using testing::GameDriver;
using testing::ScriptedHost;

// What a line typed in Finnish is in English, scene by scene. Each table
// is a one-to-one mapping: a Finnish key goes to its English key, and an
// English key that means nothing in Finnish goes to a Finnish word that
// means nothing in English, so that a wrong answer stays wrong.
using Counterparts = std::vector<std::pair<std::string, std::string>>;

Counterparts oneToOne(const Counterparts& keys) {
    Counterparts both = keys;
    std::vector<std::string> englishOnly, finnishOnly;
    const auto hasFinnish = [&keys](const std::string& word) {
        return std::any_of(keys.begin(), keys.end(), [&word](const auto& key) { return key.first == word; });
    };
    const auto hasEnglish = [&keys](const std::string& word) {
        return std::any_of(keys.begin(), keys.end(), [&word](const auto& key) { return key.second == word; });
    };
    for (const auto& [finnish, english] : keys) {
        if (!hasFinnish(english)) englishOnly.push_back(english);
        if (!hasEnglish(finnish)) finnishOnly.push_back(finnish);
    }
    for (std::size_t i = 0; i < englishOnly.size(); ++i) both.emplace_back(englishOnly[i], finnishOnly[i]);
    return both;
}

const std::map<Scene, Counterparts>& counterparts() {
    // clang-format off
    static const std::map<Scene, Counterparts> tables = {
        {homeScene, oneToOne({{"t", "i"}, {"o", "h"}, {"72 nwosqc", "72 mzlhrk"}, {"bbkxne irdxig", "ffqwvu ojkkzq"}})},
        {shopScene, oneToOne({{"p", "p"}})},
        {cardTableScene, oneToOne({{"l", "q"}, {"p", "l"}, {"s", "h"}, {"v", "c"}})},
        {friendsPlaceScene, oneToOne({{"k", "s"}, {"s", "c"}, {"sa", "co"}, {"h", "b"}, {"sy", "se"}, {"l", "p"}})},
        // The English thanks of the same length, so that the echo takes the
        // same columns.
        {allowanceScene, oneToOne({{"kiitos", "thanks"}, {"Kiitti", "Thanks"}, {"KIITOS", "THANKS"}})},
    };
    // clang-format on
    return tables;
}

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Letter keys are matched in any mix of capitals, so the English keeps the
// capitals of the Finnish, letter by letter.
std::string englishLine(Scene scene, const std::string& finnish) {
    const auto table = counterparts().find(scene);
    if (table == counterparts().end()) return finnish;
    for (const auto& [fromFinnish, toEnglish] : table->second) {
        if (finnish == fromFinnish) return toEnglish;
        const bool letterKey = fromFinnish.size() <= 2 && finnish.size() == fromFinnish.size() &&
                               std::equal(finnish.begin(), finnish.end(), fromFinnish.begin(),
                                          [](char a, char b) { return lower(a) == b; });
        if (letterKey && scene != allowanceScene) {
            std::string english = toEnglish;
            for (std::size_t i = 0; i < english.size(); ++i) {
                if (std::isupper(static_cast<unsigned char>(finnish[i]))) {
                    english[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(english[i])));
                }
            }
            return english;
        }
    }
    return finnish;
}

// Answers what the game asks, in the driver's language: a blank for a
// screen that waits for a key, else the next line of the script.
class Player {
public:
    Player(GameDriver& driver, Language language, std::function<std::optional<std::string>()> nextLine)
        : driver_(driver), language_(language), nextLine_(std::move(nextLine)) {
        driver_.host().onScriptEmpty = [this] { answer(); };
    }

private:
    void answer() {
        ScriptedHost& host = driver_.host();
        const bool waitsForKey = host.frames().empty() || host.frames().back().cursor == CursorShape::Hidden;
        if (waitsForKey) {
            host.type(" ");
            return;
        }
        const auto line = nextLine_();
        if (!line) return;
        host.type((language_ == Language::English ? englishLine(driver_.currentScene(), *line) : *line) + "\r");
    }

    GameDriver& driver_;
    Language language_;
    std::function<std::optional<std::string>()> nextLine_;
};

bool used(const Cell& cell) {
    return (cell.character != ' ' && cell.character != 0) || cell.background != color::kBlack;
}

struct RowSpan {
    int first = 0;  // 0: the row is empty
    int last = 0;
};

RowSpan spanOf(const Screen& screen, int row) {
    RowSpan span;
    for (int column = 1; column <= Screen::kColumns; ++column) {
        if (!used(screen.cell(row, column))) continue;
        if (span.first == 0) span.first = column;
        span.last = column;
    }
    return span;
}

bool holdsFinnishLetters(const Screen& screen, int row) {
    const std::string text = screen.rowText(row);
    constexpr std::string_view kFinnishLetters = "äöåÄÖÅ"_cp;
    return text.find_first_of(kFinnishLetters) != std::string::npos;
}

// What differs between the frames of the two games; empty where the
// English game keeps every frame of the Finnish one.
std::string compareFrames(const std::vector<ScriptedHost::Frame>& finnish,
                          const std::vector<ScriptedHost::Frame>& english) {
    if (finnish.size() != english.size()) {
        return "the Finnish game shows " + std::to_string(finnish.size()) + " frames, the English " +
               std::to_string(english.size());
    }
    for (std::size_t i = 0; i < finnish.size(); ++i) {
        const Screen& fi = finnish[i].screen;
        const Screen& en = english[i].screen;
        const auto frame = "frame " + std::to_string(i) + ": ";
        for (int row = 1; row <= Screen::kRows; ++row) {
            const RowSpan fiSpan = spanOf(fi, row);
            const RowSpan enSpan = spanOf(en, row);
            const auto texts = [&] {
                return "\n  fi: " + utf8Of(fi.rowText(row)) + "\n  en: " + utf8Of(en.rowText(row));
            };
            if ((fiSpan.first == 0) != (enSpan.first == 0)) {
                return frame + "row " + std::to_string(row) + " is used in one language only" + texts();
            }
            if (enSpan.first != 0 && (enSpan.first < fiSpan.first || enSpan.last > fiSpan.last)) {
                return frame + "row " + std::to_string(row) + " takes columns " + std::to_string(enSpan.first) + "-" +
                       std::to_string(enSpan.last) + " in English, " + std::to_string(fiSpan.first) + "-" +
                       std::to_string(fiSpan.last) + " in Finnish" + texts();
            }
            if (holdsFinnishLetters(en, row)) return frame + "Finnish left on row " + std::to_string(row) + texts();
        }
        if (fi.cursorRow() != en.cursorRow()) return frame + "the cursor stands on another row";
        if (en.cursorColumn() == Screen::kLineFullColumn && fi.cursorColumn() != Screen::kLineFullColumn) {
            return frame + "the English fills its row to column 80";
        }
        if (fi.scrollCount() != en.scrollCount()) return frame + "the English scrolls where the Finnish does not";
        if (finnish[i].time != english[i].time) return frame + "the two games run at different times";
    }
    return "";
}

struct Played {
    std::vector<ScriptedHost::Frame> frames;
    std::set<Scene> reached;
    GameDriver::Ending ending = GameDriver::Ending::WaitingForInput;
    std::string problems;
};

// One game in one language; lines() gives the Finnish lines, the
// same for both languages as long as the two games go the same way.
template <typename Lines>
Played play(Language language, int clockMinute, Lines lines) {
    GameDriver driver(language);
    driver.host().setClock(12, clockMinute, 0, 0);
    Player player(driver, language, lines);
    Played played;
    played.problems = driver.play();
    played.frames = driver.host().frames();
    played.reached = driver.scenesReached();
    played.ending = driver.ending();
    return played;
}

// The road to the computer store: the allowance, the father's note and the
// mother's bank, the cheat phrase three times, the shop and the card table,
// a sale to Jukka, the cash machine, the store, and no second game.
// clang-format off
const std::vector<std::string> kRoad = {
    "Pelaaja", "1",
    "1", "kiitos",
    "4", "3", "2", "Eeva Saarikangas", "7041", "2", "7407", "500", "0", "0",
    "bbkxne irdxig", "bbkxne irdxig", "bbkxne irdxig", "72 nwosqc", "t", "o",
    "6", "1", "p", "v", "1", "p", "s", "l", "0",
    "9", "k", "0",
    "5", "1", "2608", "2", "2100", "0", "0",
    "8", "Pelaaja", "0",
};
// clang-format on

TEST(Languages, TheRoadToTheStoreShowsTheSameScreensInEnglish) {
    std::size_t next[2] = {0, 0};
    const auto roadFor = [&next](int language) {
        return [&next, language]() -> std::optional<std::string> {
            if (next[language] >= kRoad.size()) return std::nullopt;
            return kRoad[next[language]++];
        };
    };
    const Played finnish = play(Language::Finnish, 0, roadFor(0));
    const Played english = play(Language::English, 0, roadFor(1));
    ASSERT_EQ(finnish.problems, "");
    ASSERT_EQ(english.problems, "");
    ASSERT_EQ(finnish.ending, GameDriver::Ending::Exited);
    ASSERT_EQ(english.ending, GameDriver::Ending::Exited);
    EXPECT_TRUE(english.reached.contains(computerStoreScene));
    EXPECT_TRUE(english.reached.contains(farewellScene));
    EXPECT_EQ(compareFrames(finnish.frames, english.frames), "");

    // The victory, in the words of each language.
    const auto shows = [](const Played& played, std::string_view text) {
        return std::any_of(played.frames.begin(), played.frames.end(), [text](const ScriptedHost::Frame& frame) {
            for (int row = 1; row <= Screen::kRows; ++row) {
                if (frame.screen.rowText(row).find(text) != std::string::npos) return true;
            }
            return false;
        });
    };
    EXPECT_TRUE(shows(finnish, "Onneksi olkoon Pelaaja!"));
    EXPECT_TRUE(shows(english, "Well done, Pelaaja!"));
    EXPECT_TRUE(shows(english, "Thanks for playing Torvo."));
}

// Random but plausible play, as in the random playthroughs, each game in
// both languages; the cash machine's PIN comes up more often than the
// other lines, so that its screens are reached too.
TEST(Languages, RandomGamesShowTheSameScreensInEnglish) {
    // clang-format off
    const std::vector<std::string> lines = {
        "0", "1", "2", "3", "4", "5", "5", "5", "6", "7", "8", "9", "T", "t", "O", "o", "P", "p", "A", "a", "B", "b",
        "C", "c", "D", "d", "E", "e", "K", "k", "M", "m", "R", "r", "S", "s", "V", "v", "H", "h", "L", "l",
        "I", "i", "Q", "q", "sa", "Sy", "co", "se", "", "x", "00", " 2 ",
        "72 nwosqc", "72 nwosqc", "bbkxne irdxig",
        "Eeva Saarikangas", "7041", "Jukka Harjunen", "8053", "7407", "9605", "3695",
        "2608", "2608", "2608", "2608", "2608", "2608", "2608", "2608",
        "500", "100", "-5", "2000", "1999.5",
        "kiitos", "Kiitti", "KIITOS", "kiitos!", "Ossian",
    };
    // clang-format on
    constexpr int kGames = 1500;
    std::set<Scene> reached;
    for (int game = 0; game < kGames; ++game) {
        std::mt19937 seeds(static_cast<unsigned>(game));
        const auto seed = static_cast<std::mt19937::result_type>(seeds());
        const int lineCount = 40 + game % 200;
        const auto randomLines = [&lines, seed, lineCount] {
            return [&lines, random = std::mt19937(seed), left = lineCount]() mutable -> std::optional<std::string> {
                if (left-- == 0) return std::nullopt;
                return lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(random)];
            };
        };
        const Played finnish = play(Language::Finnish, game % 60, randomLines());
        const Played english = play(Language::English, game % 60, randomLines());
        ASSERT_EQ(finnish.problems, "") << "game " << game;
        ASSERT_EQ(english.problems, "") << "game " << game;
        ASSERT_EQ(compareFrames(finnish.frames, english.frames), "") << "game " << game;
        reached.insert(english.reached.begin(), english.reached.end());
    }
    // Every named scene has been seen in English too.
    std::string missing;
    for (const auto& entry : testing::allScenes()) {
        if (!reached.contains(entry.scene)) missing += std::string(" ") + entry.name;
    }
    EXPECT_EQ(missing, "") << "scenes never reached in English:" << missing;
}

}  // namespace
}  // namespace torvo
