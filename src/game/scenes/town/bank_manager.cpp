/*
 * Runs the talk with the bank manager as one menu scene and a helper for each answer. The scene
 * reads a choice, calls the helper that shows the reply, and returns itself, so the player stays
 * in the room until leaving for the hall or trying the robbery. Loan and cleaning are the two
 * helpers that get the game state, since they add to the cash and set a flag that stops a second
 * payment. The robbery goes on to a separate ending scene and from there to the farewell.
 */
#include "game/scenes/town/bank_manager.hpp"

#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scenes/frontend/farewell.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/town/bank_hall.hpp"

namespace torvo {

namespace {

// Both sums are also written out as digits in the texts of loan and cleaning, so a new value here
// needs new wording there, in the translations too.
constexpr float kLoan = 300;
constexpr float kCleaningPay = 70;

// Each of these texts serves twice, as a line of the menu and as the title of the screen it opens.
// N_ leaves them as constants, so each use has to pass through translated() to appear in the
// game's language.
constexpr std::string_view kLoanText = N_("Haluaisin lainaa printteriä varten");
constexpr std::string_view kCleaningText = N_("Haluaisin siivota toimistosi");
constexpr std::string_view kRobberyText = N_("Tämä on ryöstö, kädet ylös ja rahat tänne!");
constexpr std::string_view kBankText = N_("Pankkinne on todella loistava");
constexpr std::string_view kWifeText = N_("Vaimonne on todella kaunis tänään");
// The key is part of this text, unlike the five above, because it is printed whole as the way-out
// line and not through keyLine.
constexpr std::string_view kLeaveText = N_("0 Äh, taisin eksyä");

// In Finnish these two fill their rows exactly, so the line end after each
// leads straight to the next row without an empty one between; a shorter
// line's own line end leads there too.
constexpr std::string_view kSweeping =
    N_("Käyt luudan varteen ja siivoat toimiston sukkelasti, lisäksi pyyhit vielä pölyt.");
constexpr std::string_view kAlreadyPaid =
    N_("huomauttaa vielä, että sait viimekerralla niin paljon rahaa, että tällä kerralla");
// Checked at compile time on the Finnish wording alone. The size counts bytes, so 80 holds only
// while each letter, ä and ö included, takes one byte; a translation may have another length.
static_assert(kSweeping.size() == 80 && kAlreadyPaid.size() == 80);

// The money and the flag change in the same branch, so the loan is paid once: with 50 mk in the
// pocket the first visit leaves 350, and a second one shows the refusal and still leaves 350.
void loan(Console& console, GameState& state) {
    openScreen(console, "1", color::kLightGrey, translated(kLoanText));
    console.printLine("");
    if (state.loanTaken != kYes) {
        console.printLine(T("Sanot pankinjohtajalle, että tarvitset rahaa uutta printteriä varten."));
        console.printLine(T("Pankinjohtaja toteaa, että mikäs siinä. Ota tästä 300 poikaseni. Saat ne ilman"));
        console.printLine(T("korkoa."));
        state.cash += kLoan;
        state.loanTaken = kYes;
    } else {
        console.printLine(T("Sanot pankinjohtajalle, että tarvitset rahaa uutta printteriä"));
        console.printLine(T("varten."));
        console.printLine(T("Pankinjohtaja sanoo, että olet saanut jo, etkä saa toista kertaa."));
    }
    console.waitKey();
}

// The office can be cleaned again and again; only the first time pays, and
// the pay comes after the key that ends its text.
void cleaning(Console& console, GameState& state) {
    openScreen(console, "2", color::kLightGrey, translated(kCleaningText));
    console.printLine(T("Sanot pankinjohtajalle, että voisit siivota hänen toimistosi. "));
    console.printLine(T("Pankinjohtaja sanoo, että mikäs siinä."));
    // Holds the manager's consent on the screen for a moment before the sweeping is told below it.
    console.pause(2);
    console.printLine("");
    console.printLine(translated(kSweeping));
    console.printLine("");
    if (state.cleaningPaid != kYes) {
        console.printLine(T("Pankinjohtaja sanoo, että teit hyvää työtä ja antaa sinulle 70 markkaa."));
        console.waitKey();
        // The flag is set together with the pay, so a pocket of 50 mk becomes 120 after the first
        // cleaning and stays at 120 after later ones.
        state.cash += kCleaningPay;
        state.cleaningPaid = kYes;
    } else {
        // One sentence runs on through this line and the next two, so their translations must read
        // on from each other.
        console.printLine(T("Pankinjohtaja sanoo, että teit hyvää työtä ja tervetuloa uudestaan. Hän"));
        console.printLine(translated(kAlreadyPaid));
        console.printLine(T("et saa yhtään."));
        console.waitKey();
    }
}

// Tells the arrest and changes no state; the caller must go on to robberyEnding afterwards, since
// this helper cannot choose the next scene itself.
void robbery(Console& console) {
    openScreen(console, "3", color::kLightGrey, translated(kRobberyText));
    console.printLine(T("Laitat käden taskuun ja olet näyttelevinäsi niin kuin sinulla olisi ase"));
    console.printLine(T("taskussa ja huudat, että rahat tänne ja muuta perinteistä."));
    console.printLine(T("Tämä ei kuitenkaan tehoa pankinjohtajaan, vaan hän painaa huoletta"));
    console.printLine(T("hälytyssireenin laukaisijaan ja pian poliisit ovatkin paikalla ja"));
    console.printLine(T("vievät sinut nuorisovankilaan."));
    console.waitKey();
}

void bankCompliment(Console& console) {
    openScreen(console, "4", color::kLightGrey, translated(kBankText));
    console.printLine(T("Kehut pankinjohtajalle hänen pankkiaan. Hän kiittää ja sanoo, että"));
    console.printLine(T("tuo on todella vanha konsti kerjätä rahaa, mutta ei tipu."));
    console.waitKey();
}

void wifeCompliment(Console& console) {
    openScreen(console, "5", color::kLightGrey, translated(kWifeText));
    console.printLine(T("Sanot pankinjohtajalle, että hänen vaimo on todella kaunis."));
    console.printLine(T("Pankinjohtaja kommentoi tähän, että niin on."));
    console.waitKey();
}

// Leaving has a title of its own: the red way-out line of the menu.
void leaving(Console& console) {
    console.clearScreen();
    headerBar(console);
    console.setColor(color::kRed);
    console.printLine(translated(kLeaveText));
    console.moveCursor(4, 1);
    console.setColor(color::kLightGrey);
    console.printLine(T("Sanot pankinjohtajalle, että taisit eksyä ja lähdet pois."));
    console.waitKey();
}

}  // namespace

Next bankManagerScene(Game& game) {
    Console& console = game.console;
    openScreen(console, "2", color::kLightGrey, T("Pankinjohtajan huoneeseen"));
    console.printLine(T("Menet johtajan huoneeseen."));
    console.printLine(T("Hän kysyy sinulta mitä asiaa sinulla on."));
    console.printLine("");
    keyLine(console, "1", color::kLightGrey, translated(kLoanText));
    keyLine(console, "2", color::kLightGrey, translated(kCleaningText));
    keyLine(console, "3", color::kLightGrey, translated(kRobberyText));
    keyLine(console, "4", color::kLightGrey, translated(kBankText));
    keyLine(console, "5", color::kLightGrey, translated(kWifeText));
    const std::string choice = readChoiceAfterWayOut(console, translated(kLeaveText));

    // Leaving and the robbery return from inside their branches, because the last line of the
    // scene would otherwise bring the player back into the room.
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
    // The loan, the cleaning and both compliments end here, as does an unknown choice, which shows
    // the menu again without a message.
    return {bankManagerScene};
}

// Repeats the robbery's title over a fresh screen, then moves on after a timed pause instead of a
// key. It returns the farewell, so the player never gets back to the bank from here.
Next robberyEnding(Game& game) {
    Console& console = game.console;
    openScreen(console, "3", color::kLightGrey, translated(kRobberyText));
    console.printLine(T("Riudut loppuikäsi vankilassa, koska yritit ryöstää pankin."));
    console.pause(5);
    return {farewellScene};
}

}  // namespace torvo
