#include "game/scenes/town/school.hpp"

#include <algorithm>
#include <array>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/home/home_screen.hpp"

namespace torvo {

namespace {

constexpr float kReward = 100;

struct Question {
    std::string_view title;
    std::string_view text;
    std::array<std::string_view, 3> options;
    std::string_view rightKey;
};

// The texts are Finnish, as the catalog knows them; the keys of the right
// answers are the same in every language.
// clang-format off
constexpr std::array<Question, 3> kQuestions = {{
    {N_("Kouluun [yleistiedon koe: kysymys 1]"), N_("Mitä tapahtui Namibiassa vuonna 1847?"),
     {N_("Syttyi sota"), N_("Ei mitään erikoista"), N_("Namibian kuningas kuoli")}, "2"},
    {N_("Kouluun [yleistiedon koe: kysymys 2]"), N_("Mitä FW tarkoittaa?"),
     {"FreeWare", "FigWear", "FerretWeb"}, "1"},
    {N_("Kouluun [yleistiedon koe: kysymys 3]"), N_("Mikä on Suomen katsotuin TV-ohjelma?"),
     {N_("Villen spelit"), N_("Kauniin ja rohkeat"), N_("Kolmas kivi auringosta")}, "2"},
}};
// clang-format on

constexpr std::array<std::string_view, 3> kOptionKeys = {"1", "2", "3"};

enum class Answer { Right, Wrong };

// The school's own screens open with the home menu's line as their title.
void schoolScreen(Console& console) { openScreen(console, "7", color::kBrightWhite, T("Kouluun")); }

// Asks one question until the answer is one of its three keys. Anything
// else (an empty line, another digit, the option's text) is no answer at
// all and brings the same question back, as a menu does with a line that
// is none of its keys; it can never count as right.
Answer ask(Console& console, const Question& question) {
    for (;;) {
        openScreen(console, "7", color::kLightGrey, translated(question.title));
        console.setColor(color::kLightBlue);
        console.printLine(translated(question.text));
        console.printLine("");
        for (std::size_t i = 0; i < kOptionKeys.size(); ++i) {
            keyLine(console, kOptionKeys[i], color::kLightGrey, translated(question.options[i]));
        }
        console.setColor(color::kLightGrey);
        console.printLine("");
        const std::string answer = console.readLine("");

        if (std::find(kOptionKeys.begin(), kOptionKeys.end(), answer) == kOptionKeys.end()) continue;
        const bool right = answer == question.rightKey;
        // The verdict stands under the answer until a key, so that it can be
        // read before the next screen clears it.
        console.printLine(right ? T("Oikein!") : T("Väärin!"));
        console.waitKey();
        return right ? Answer::Right : Answer::Wrong;
    }
}

}  // namespace

Next schoolQuizScene(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    schoolScreen(console);
    if (state.quizTaken == kYes) {
        console.printLine(T("Olet jo tehnyt kokeen, joten opettaja potkaisee sinut ulos."));
        console.waitKey();
        return {homeScene};
    }

    console.printLine(T("Menet kouluun, jossa on juuri alkamassa yleistiedon koe."));
    // Taken as soon as it begins: a failed exam cannot be tried again.
    state.quizTaken = kYes;
    console.printLine("");
    console.printLine(T("Sinun täytyy vastata kaikkiin kysymyksiin oikein. Onnea!"));
    console.waitKey();

    for (const Question& question : kQuestions) {
        if (ask(console, question) == Answer::Wrong) {
            schoolScreen(console);
            // Unlike the school's other texts, the failure line stands in the
            // bright white of the title above it.
            console.setColor(color::kBrightWhite);
            console.printLine(T("Valitettavasti vastasit väärin, eikä kokeen uusimismahdollisuutta ole."));
            console.waitKey();
            return {homeScene};
        }
    }

    schoolScreen(console);
    console.printLine(T("Opettaja on sinuun tyytyväinen, sillä vastasit kaikkiin kysymyksiin aivan"));
    console.printLine(T("oikein. Palkinnoksi tästä hän antaa sinulle 50 markkaa."));
    console.printLine(T("Kun menet kotiin ja näytät isälle koettasi, hänkin antaa sinulle 50 markkaa."));
    state.cash += kReward;
    console.waitKey();
    return {homeScene};
}

}  // namespace torvo
