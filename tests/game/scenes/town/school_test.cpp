/*
 * Plays the school's exam on a scripted console: an opening text, up to three questions with a
 * verdict after each, then the reward or the failure notice. Keys are queued first and the scene
 * is run afterwards, with play() where the test reads the screen it stopped at and step() where it
 * wants the scene that follows. The exam can be taken once per game and the flag for that lives in
 * the game state, so tests with several cases reset the state before each new exam.
 */
#include "game/scenes/town/school.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/home/home_screen.hpp"
#include "support/scene_fixture.hpp"

namespace torvo {
namespace {

using testing::blankFrom;
using testing::dump;
using testing::kHeaderBar;
using testing::textAt;

// _cp turns the text into code page 437, the form in which it is compared with the screen. The
// next text is plain ASCII and needs no conversion.
const std::string_view kFailure = "Valitettavasti vastasit väärin, eikä kokeen uusimismahdollisuutta ole."_cp;
const std::string_view kAlreadyTaken = "Olet jo tehnyt kokeen, joten opettaja potkaisee sinut ulos.";

class SchoolTest : public testing::SceneTest {
protected:
    // The key after the opening text, then each answer with the key that
    // ends its verdict.
    void answer(const std::vector<std::string>& answers) {
        // An answer list of {"2"} queues a space, 2, Enter and a space, which leaves the scene at
        // question 2. An empty list queues the first space alone and leaves it at question 1.
        host.type(" ");
        for (const std::string& line : answers) host.type(line + "\r ");
    }
    // Fits the opening, the result and the turning away, whose title is bright white. The question
    // screens have a longer, grey title and are checked without this.
    void expectSchoolTitle() {
        EXPECT_TRUE(textAt(screen(), 1, 1, kHeaderBar, color::kLightBlue));
        EXPECT_TRUE(textAt(screen(), 2, 1, "7 ", color::kYellow));
        EXPECT_TRUE(textAt(screen(), 2, 3, "Kouluun", color::kBrightWhite));
        EXPECT_TRUE(blankFrom(screen(), 2, 10));
    }
};

TEST_F(SchoolTest, ExamIsTakenAsSoonAsItBegins) {
    play(schoolQuizScene);
    expectSchoolTitle();
    EXPECT_TRUE(textAt(screen(), 4, 1, "Menet kouluun, jossa on juuri alkamassa yleistiedon koe.", color::kLightGrey));
    EXPECT_TRUE(blankFrom(screen(), 5));
    EXPECT_TRUE(
        textAt(screen(), 6, 1, "Sinun täytyy vastata kaikkiin kysymyksiin oikein. Onnea!"_cp, color::kLightGrey));
    // No key has been queued, so the scene still stands at its opening text, and yet the exam
    // already counts as taken.
    EXPECT_EQ(game.state.quizTaken, kYes);
}

TEST_F(SchoolTest, QuestionScreens) {
    const struct {
        std::vector<std::string> rightAnswersBefore;
        const char* title;
        std::string_view question;
        std::string_view options[3];
        // clang-format off
    } cases[] = {
        {{}, "Kouluun [yleistiedon koe: kysymys 1]", "Mitä tapahtui Namibiassa vuonna 1847?"_cp,
         {"Syttyi sota", "Ei mitään erikoista"_cp, "Namibian kuningas kuoli"}},
        // clang-format on
        {{"2"}, "Kouluun [yleistiedon koe: kysymys 2]", "Mitä FW tarkoittaa?"_cp, {"FreeWare", "FigWear", "FerretWeb"}},
        {{"2", "1"},
         "Kouluun [yleistiedon koe: kysymys 3]",
         "Mikä on Suomen katsotuin TV-ohjelma?"_cp,
         {"Villen spelit", "Kauniin ja rohkeat", "Kolmas kivi auringosta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Without the reset, the exam taken in the case before would get the player turned away.
        resetGameState(game.state);
        answer(c.rightAnswersBefore);
        play(schoolQuizScene);
        const Screen& s = screen();
        EXPECT_TRUE(textAt(s, 2, 1, "7 ", color::kYellow));
        EXPECT_TRUE(textAt(s, 2, 3, c.title, color::kLightGrey));
        EXPECT_TRUE(textAt(s, 4, 1, c.question, color::kLightBlue));
        EXPECT_TRUE(blankFrom(s, 5));
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(textAt(s, 6 + i, 1, std::to_string(i + 1) + " ", color::kYellow));
            EXPECT_TRUE(textAt(s, 6 + i, 3, c.options[i], color::kLightGrey));
        }
        EXPECT_TRUE(blankFrom(s, 9));
        // The prompt is on row 10, below the blank row 9, and the grey foreground is the colour
        // the typed answer will have.
        EXPECT_EQ(s.cursorRow(), 10);
        EXPECT_EQ(s.cursorColumn(), 1);
        EXPECT_EQ(s.foreground(), color::kLightGrey);
    }
}

TEST_F(SchoolTest, VerdictStandsUnderTheAnswerUntilAKey) {
    const struct {
        const char* answer;
        std::string_view verdict;
    } cases[] = {{"2", "Oikein!"}, {"1", "Väärin!"_cp}, {"3", "Väärin!"_cp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        resetGameState(game.state);
        // The leading space passes the opening text. Nothing follows the Enter, so the verdict
        // still stands when the run stops.
        host.type(std::string(" ") + c.answer + "\r");
        play(schoolQuizScene);
        EXPECT_TRUE(textAt(screen(), 10, 1, c.answer, color::kLightGrey));
        EXPECT_TRUE(textAt(screen(), 11, 1, c.verdict, color::kLightGrey));
        // Both verdicts are seven columns wide, as ä takes a single byte in code page 437, so one
        // column number serves all the cases.
        EXPECT_TRUE(blankFrom(screen(), 11, 8));
        EXPECT_TRUE(textAt(screen(), 2, 3, "Kouluun [yleistiedon koe: kysymys 1]", color::kLightGrey));
    }
}

TEST_F(SchoolTest, ThreeRightAnswersPayOneHundred) {
    game.state.cash = 12.5f;
    // Blanks around an answer do not count: " 1 " is taken as 1.
    answer({"2", " 1 ", "2"});
    play(schoolQuizScene);
    expectSchoolTitle();
    EXPECT_TRUE(textAt(screen(), 4, 1, "Opettaja on sinuun tyytyväinen, sillä vastasit kaikkiin kysymyksiin aivan"_cp,
                       color::kLightGrey));
    EXPECT_TRUE(
        textAt(screen(), 5, 1, "oikein. Palkinnoksi tästä hän antaa sinulle 50 markkaa."_cp, color::kLightGrey));
    EXPECT_TRUE(textAt(screen(), 6, 1,
                       "Kun menet kotiin ja näytät isälle koettasi, hänkin antaa sinulle 50 markkaa."_cp,
                       color::kLightGrey));
    // 12.5 plus 50 from the teacher and 50 from the father. These values are exact in a float, so
    // they can be compared for equality. The money is there before the closing key is pressed.
    EXPECT_EQ(game.state.cash, 112.5f);

    resetGameState(game.state);
    game.state.cash = 12.5f;
    answer({"2", "1", "2"});
    // One key more than in the first run closes the reward. The empty script then shows that no
    // key was left over.
    host.type(" ");
    EXPECT_EQ(step(schoolQuizScene), homeScene);
    EXPECT_EQ(game.state.cash, 112.5f);
    EXPECT_TRUE(host.scriptEmpty());
}

// Tries both wrong keys at each of the three questions. The lists that begin with 2 and 1 fail at
// the last one, which shows that two right answers earn nothing.
TEST_F(SchoolTest, FirstWrongAnswerEndsTheExam) {
    // clang-format off
    const std::vector<std::string> cases[] = {
        {"1"}, {"3"}, {"2", "2"}, {"2", "3"}, {"2", "1", "1"}, {"2", "1", "3"},
    };
    // clang-format on
    for (const auto& answers : cases) {
        SCOPED_TRACE(::testing::PrintToString(answers));
        resetGameState(game.state);
        game.state.cash = 30;
        answer(answers);
        play(schoolQuizScene);
        expectSchoolTitle();
        // Bright white like the title: no light grey is set before it.
        EXPECT_TRUE(textAt(screen(), 4, 1, kFailure, color::kBrightWhite));
        EXPECT_TRUE(blankFrom(screen(), 5));
        EXPECT_EQ(game.state.cash, 30);
        EXPECT_EQ(game.state.quizTaken, kYes);

        // No later question is asked: the key after the failure is the last
        // the school takes.
        resetGameState(game.state);
        answer(answers);
        host.type(" ");
        EXPECT_EQ(step(schoolQuizScene), homeScene);
        EXPECT_TRUE(host.scriptEmpty());
    }
}

// A line that is none of the three keys is no answer: the same question is
// drawn again, without a verdict, and it never counts as right.
TEST_F(SchoolTest, LineThatIsNoKeyAsksTheSameQuestionAgain) {
    // Besides empty and out-of-range lines, these include a valid digit with something after it
    // and the wording of options: the line as a whole has to be the key.
    const char* lines[] = {"", "0", "4", "22", "2.", "2 x", "Ei mitään erikoista", "FreeWare"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        resetGameState(game.state);
        answer({"2"});
        host.type(std::string(line) + "\r");
        play(schoolQuizScene);
        EXPECT_TRUE(textAt(screen(), 2, 3, "Kouluun [yleistiedon koe: kysymys 2]", color::kLightGrey));
        // Rows 10 and 11 are where the typed line and a verdict would stand. Both being blank
        // shows that the question was drawn afresh.
        EXPECT_TRUE(blankFrom(screen(), 10));
        EXPECT_TRUE(blankFrom(screen(), 11));
        EXPECT_EQ(screen().cursorRow(), 10);
    }

    // Wrong lines in between change nothing: the exam still needs three
    // right keys, and a wrong key still fails it.
    resetGameState(game.state);
    // The space passes the opening, then an empty line and "2x" are turned down at question 1. The
    // space that answer() types first now lands in the answer line, which reads " 2" and still
    // counts as 2.
    host.type(" \r2x\r");
    answer({"2", "1", "2"});
    host.type(" ");
    EXPECT_EQ(step(schoolQuizScene), homeScene);
    EXPECT_EQ(game.state.cash, 100);

    resetGameState(game.state);
    // The wording of option 1 is turned down without failing the exam. The line after it reads "
    // 1", a real but wrong key, and that one ends it.
    host.type(" Syttyi sota\r");
    answer({"1"});
    play(schoolQuizScene);
    EXPECT_TRUE(textAt(screen(), 4, 1, kFailure, color::kBrightWhite));
}

TEST_F(SchoolTest, LaterVisitsOnlyTurnThePlayerAway) {
    // One visit that passes and one that fails, since either uses up the exam.
    const std::vector<std::string> firstVisits[] = {{"2", "1", "2"}, {"1"}};
    for (const auto& answers : firstVisits) {
        SCOPED_TRACE(::testing::PrintToString(answers));
        resetGameState(game.state);
        answer(answers);
        host.type(" ");
        EXPECT_EQ(step(schoolQuizScene), homeScene);
        const GameState afterFirst = game.state;

        for (int visit = 2; visit <= 3; ++visit) {
            // No key is queued, so this run stops at the notice. The step() below starts the scene
            // again, with the key that closes it.
            play(schoolQuizScene);
            expectSchoolTitle();
            EXPECT_TRUE(textAt(screen(), 4, 1, kAlreadyTaken, color::kLightGrey));
            EXPECT_TRUE(blankFrom(screen(), 5));
            host.type(" ");
            EXPECT_EQ(step(schoolQuizScene), homeScene);
            EXPECT_EQ(game.state, afterFirst);
        }
    }
}

}  // namespace
}  // namespace torvo
