/*
 * Runs the talk with the bank manager. bankManagerScene draws the menu, reads a choice, plays the
 * answer and returns the scene to go on with. Loan and cleaning add cash and set a flag in the
 * game state so that the money is given once; they and the two compliments lead back to the same
 * menu. Choice 0 returns to the bank hall, and the robbery goes through robberyEnding to the
 * farewell. The answers reuse the menu texts as titles.
 */
#include "town/bank_manager.hpp"

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "frontend/farewell.hpp"
#include "scene_toolkit.hpp"
#include "town/bank_hall.hpp"

namespace torvo {

namespace {

// Both amounts are also written out as 300 and 70 in the texts of loan() and cleaning(), so a
// change here needs the same change there.
constexpr float kLoan = 300;
constexpr float kCleaningPay = 70;

constexpr std::string_view kLoanText = "Haluaisin lainaa printteriä varten"_cp;
constexpr std::string_view kCleaningText = "Haluaisin siivota toimistosi";
constexpr std::string_view kRobberyText = "Tämä on ryöstö, kädet ylös ja rahat tänne!"_cp;
constexpr std::string_view kBankText = "Pankkinne on todella loistava";
constexpr std::string_view kWifeText = "Vaimonne on todella kaunis tänään"_cp;
constexpr std::string_view kLeaveText = "0 Äh, taisin eksyä"_cp;

// These two fill their rows exactly, so the line end after each leads
// straight to the next row without an empty one between.
constexpr std::string_view kSweeping =
    "Käyt luudan varteen ja siivoat toimiston sukkelasti, lisäksi pyyhit vielä pölyt."_cp;
constexpr std::string_view kAlreadyPaid =
    "huomauttaa vielä, että sait viimekerralla niin paljon rahaa, että tällä kerralla"_cp;
// size() counts bytes, and _cp leaves one byte for a character such as ä, so 80 means 80 columns.
// Adding or dropping one character stops the build here.
static_assert(kSweeping.size() == 80 && kAlreadyPaid.size() == 80);

void loan(Console& console, GameState& state) {
    openScreen(console, "1", color::kLightGrey, kLoanText);
    console.printLine("");
    if (state.loanTaken != kYes) {
        console.printLine("Sanot pankinjohtajalle, että tarvitset rahaa uutta printteriä varten."_cp);
        console.printLine("Pankinjohtaja toteaa, että mikäs siinä. Ota tästä 300 poikaseni. Saat ne ilman"_cp);
        console.printLine("korkoa.");
        // Given before the key wait, unlike the cleaning pay: an exception out of that wait finds
        // the loan already taken.
        state.cash += kLoan;
        state.loanTaken = kYes;
    } else {
        console.printLine("Sanot pankinjohtajalle, että tarvitset rahaa uutta printteriä"_cp);
        console.printLine("varten.");
        console.printLine("Pankinjohtaja sanoo, että olet saanut jo, etkä saa toista kertaa."_cp);
    }
    console.waitKey();
}

// The office can be cleaned again and again; only the first time pays, and
// the pay comes after the key that ends its text.
void cleaning(Console& console, GameState& state) {
    openScreen(console, "2", color::kLightGrey, kCleaningText);
    console.printLine("Sanot pankinjohtajalle, että voisit siivota hänen toimistosi. "_cp);
    console.printLine("Pankinjohtaja sanoo, että mikäs siinä."_cp);
    // A key pressed during this pause cuts it short and stays pending, so the waitKey at the end
    // of the answer takes it at once.
    console.pause(2);
    console.printLine("");
    console.printLine(kSweeping);
    console.printLine("");
    if (state.cleaningPaid != kYes) {
        console.printLine("Pankinjohtaja sanoo, että teit hyvää työtä ja antaa sinulle 70 markkaa."_cp);
        console.waitKey();
        state.cash += kCleaningPay;
        // Set next to the pay, so a wait that ends in an exception leaves both undone.
        state.cleaningPaid = kYes;
    } else {
        console.printLine("Pankinjohtaja sanoo, että teit hyvää työtä ja tervetuloa uudestaan. Hän"_cp);
        console.printLine(kAlreadyPaid);
        console.printLine("et saa yhtään."_cp);
        console.waitKey();
    }
}

void robbery(Console& console) {
    openScreen(console, "3", color::kLightGrey, kRobberyText);
    console.printLine("Laitat käden taskuun ja olet näyttelevinäsi niin kuin sinulla olisi ase"_cp);
    console.printLine("taskussa ja huudat, että rahat tänne ja muuta perinteistä."_cp);
    console.printLine("Tämä ei kuitenkaan tehoa pankinjohtajaan, vaan hän painaa huoletta"_cp);
    console.printLine("hälytyssireenin laukaisijaan ja pian poliisit ovatkin paikalla ja"_cp);
    console.printLine("vievät sinut nuorisovankilaan."_cp);
    console.waitKey();
}

void bankCompliment(Console& console) {
    openScreen(console, "4", color::kLightGrey, kBankText);
    console.printLine("Kehut pankinjohtajalle hänen pankkiaan. Hän kiittää ja sanoo, että"_cp);
    console.printLine("tuo on todella vanha konsti kerjätä rahaa, mutta ei tipu."_cp);
    console.waitKey();
}

void wifeCompliment(Console& console) {
    openScreen(console, "5", color::kLightGrey, kWifeText);
    console.printLine("Sanot pankinjohtajalle, että hänen vaimo on todella kaunis."_cp);
    console.printLine("Pankinjohtaja kommentoi tähän, että niin on."_cp);
    console.waitKey();
}

// Leaving has a title of its own: the red way-out line of the menu.
void leaving(Console& console) {
    console.clearScreen();
    headerBar(console);
    // kLeaveText carries its own digit, so it is printed whole. The colour must go back to light
    // grey before the story text, or that would come out red as well.
    console.setColor(color::kRed);
    console.printLine(kLeaveText);
    console.moveCursor(4, 1);
    console.setColor(color::kLightGrey);
    console.printLine("Sanot pankinjohtajalle, että taisit eksyä ja lähdet pois."_cp);
    console.waitKey();
}

}  // namespace

Next bankManagerScene(Game& game) {
    Console& console = game.console;
    openScreen(console, "2", color::kLightGrey, "Pankinjohtajan huoneeseen");
    console.printLine("Menet johtajan huoneeseen.");
    console.printLine("Hän kysyy sinulta mitä asiaa sinulla on."_cp);
    console.printLine("");
    keyLine(console, "1", color::kLightGrey, kLoanText);
    keyLine(console, "2", color::kLightGrey, kCleaningText);
    keyLine(console, "3", color::kLightGrey, kRobberyText);
    keyLine(console, "4", color::kLightGrey, kBankText);
    keyLine(console, "5", color::kLightGrey, kWifeText);
    const std::string choice = readChoiceAfterWayOut(console, kLeaveText);

    if (choice == "0") {
        leaving(console);
        return {bankHallScene};
    }
    if (choice == "1") loan(console, game.state);
    if (choice == "2") cleaning(console, game.state);
    if (choice == "3") {
        robbery(console);
        return {robberyEnding};
    }
    if (choice == "4") bankCompliment(console);
    if (choice == "5") wifeCompliment(console);
    // Reached after the loan, the cleaning and the compliments; a choice outside 0 to 5 would land
    // here too. The scene names itself, so the menu is drawn afresh.
    return {bankManagerScene};
}

// Follows the key that ends robbery() and repeats its title on a new screen. A key can end the
// pause of 91 ticks early.
Next robberyEnding(Game& game) {
    Console& console = game.console;
    openScreen(console, "3", color::kLightGrey, kRobberyText);
    console.printLine("Riudut loppuikäsi vankilassa, koska yritit ryöstää pankin."_cp);
    console.pause(5);
    return {farewellScene};
}

}  // namespace torvo
