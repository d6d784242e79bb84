#include "game/scenes/town/friends_place.hpp"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/scenes/bank/online_bank.hpp"
#include "console/colors.hpp"
#include "console/cp437.hpp"
#include "game/scene_toolkit.hpp"
#include "game/translation.hpp"
#include "game/scenes/home/home_screen.hpp"

namespace torvo {

namespace {

// The roll on the way that finds money, and what it finds.
constexpr int kWalkRange = 100;
constexpr int kRollForTen = 47;
constexpr int kRollForFive = 23;
constexpr float kLargeFind = 10;
constexpr float kSmallFind = 5;

// What Jukka pays for the three things he buys, and the money the tricks
// bring. The chips were sold for 90, but he hands over ten more.
constexpr float kCandyPay = 50;
constexpr float kChipsPay = 100;
constexpr float kComicPay = 100;
constexpr float kBrushingTip = 11;
constexpr float kMousetrapCatch = 140;
constexpr float kRobberyTake = 29;

using Lines = std::initializer_list<std::string_view>;

// The two lines of the find and closed-place screens, under the place's
// own title.
void placeNotice(Console& console, std::string_view first, std::string_view second) {
    openScreen(console, "9", color::kBrightWhite, T("Jukan luokse"));
    console.printLine(first);
    console.printLine(second);
    console.waitKey();
}

void printLines(Console& console, Lines lines) {
    for (std::string_view line : lines) console.printLine(line);
}

// An action offered only while the hero owns its item. Its line is drawn
// grey with blanks where the key letters go, and the yellow key letters
// are then written over those blanks; its screen's title is drawn the
// same way on row 2.
struct KeyedOption {
    float GameState::*item = nullptr;
    int row = 0;
    std::string_view lineText;
    std::string_view titleText;
    std::string_view keyLetters;
    int keyColumn = 0;
    // Shows the action's screen, changes the state and waits for a key.
    void (*act)(Game&, const KeyedOption&) = nullptr;
    // Where play goes on afterwards.
    Scene then = friendsPlaceScene;
};

// The screen of a keyed action: its option line as the title on row 2,
// then its text.
void actionScreen(Console& console, const KeyedOption& option, Lines lines) {
    console.clearScreen();
    headerBar(console);
    keyLettersLine(console, 2, color::kLightGrey, translated(option.titleText),
                   translatedIn("Jukka's key", option.keyLetters), option.keyColumn);
    console.moveCursor(4, 1);
    console.setColor(color::kLightGrey);
    printLines(console, lines);
}

// A sale hands the option's item over and pays for it before the key
// that ends its screen.
void sell(Game& game, const KeyedOption& option, Lines lines, float price) {
    actionScreen(game.console, option, lines);
    game.state.*option.item = kNo;
    game.state.cash += price;
    game.console.waitKey();
}

void sellCandy(Game& game, const KeyedOption& option) {
    sell(game, option,
         {T("Kysyt Jukalta, haluaako hän ostaa sinulta pussin karkkeja. Jukka sanoo, että "),
          T("maksaa niistä markan. Sanot, että karkit ovat vuodelta 1918, siis siltä"),
          T("vuodelta, jolloin Suomi itsenäistyi. Jukka on heti valmis ostamaan ne ja antaa "),
          T("sinulle 50 markkaa, sinä puolestasi annat karkit Jukalle.")},
         kCandyPay);
}

void sellChips(Game& game, const KeyedOption& option) {
    sell(game, option,
         {T("Sanot Jukalle, että nyt hänellä on hyvä tilaisuus ostaa maittavia sipsejä"),
          T("edukkaaseen hintaan. Jukka kysyy, että mikä on edukas hintasi. Sanot hinnan"),
          T("olevan 90 markkaa. Jukka läiskäisee kouraasi tukun seteleitä, ja sanoo, että"),
          T("siinä on tasan 90 markkaa. Annat Jukalle sipsit."),
          T("Kun lasket rahoja jälkikäteen huomaat, että Jukka antoi sinulle 10 markkaa"),
          T("liikaa, mutta et viitsi huomauttaa Jukalle siitä mitään. Sujautat rahat"), T("taskuusi.")},
         kChipsPay);
}

void sellComic(Game& game, const KeyedOption& option) {
    sell(game, option,
         {T("Vilautat Jukalle hienoa ja todella paksua sarjakuvalehteä. Jukka haluaa heti"),
          T("ostaa sarjakuvalehtesi ja on valmis maksamaan siitä melkein mitä vain. Hän kysyy"),
          T("myytkö sen 100 markkalla ja vastaat myöntävästi. Jukka ojentaa sinulle rahat ja "),
          T("sinä puolestasi annat sarjakuvalehden Jukalle.")},
         kComicPay);
}

// The hero keeps the toilet brush, the matches and the mousetrap; the
// brushing and the trick pay only the first time.
void brushFriend(Game& game, const KeyedOption& option) {
    if (game.state.friendBrushed == kYes) {
        actionScreen(game.console, option,
                     {T("Jukka sanoo olevansa jo tarpeeksi puhdas. Eihän siitä ole paljoa aikaa, kun sinä"),
                      T("harjasit hänet viimeeksi. Jukka ei maksa sinulle penniäkään.")});
    } else {
        actionScreen(game.console, option,
                     {T("Harjaat Jukan vessaharjallasi, ja kun Jukka jälleen tuntee olonsa puhtaaksi, hän"),
                      T("antaa sinulle 11 markkaa tippiä. Petyt suuresti, koska Jukka ei maksa tämän"),
                      T("enempää, mutta ei auta itku markkinoilla, joten tyydyt siihen 11 markkaan.")});
        game.state.cash += kBrushingTip;
        game.state.friendBrushed = kYes;
    }
    game.console.waitKey();
}

// The fire closes the place for the rest of the game.
void setFriendOnFire(Game& game, const KeyedOption& option) {
    actionScreen(
        game.console, option,
        {T("Raapaiset tulitikkuun tulen, ja kun Jukka kääntyy selkä sinuun päin heität "),
         T("tulitikun Jukan niskaan. Pakenet nopesti ikkunasta ja, kun olet jo pihalla"),
         T("käännyt katsomaan vielä viimeisen kerran Jukkaan. Jukka on ilmi liekeissä."),
         T("Palokunta on jo tulossa paikalle, joten jatkat raviasi, ettet joutuisi kiinni."),
         T("Seuraavana päivänä luet lehdestä, että Jukka joutui sairaalaan, muttei"), T("kuitenkaan kuollut.")});
    game.state.friendBurned = kYes;
    game.console.waitKey();
}

void playMousetrapTrick(Game& game, const KeyedOption& option) {
    if (game.state.mousetrapUsed == kYes) {
        actionScreen(game.console, option,
                     {T("Otat viritetyn hiirenloukun taskustasi, mutta et uskalla laittaa sitä uudestaan"),
                      T("Jukan taskuun, sillä muuten hän saattaa alkaa epäillä jotain. Luovut ajatuksesta"),
                      T("ja laitat hiirenloukun takaisin taskuusi.")});
    } else {
        actionScreen(game.console, option,
                     {T("Laitat viritetyn hiirenloukun Jukan taskuun ja jäät odottamaan, mitä tapahtuu."),
                      T("Vähän ajan kuluttua hiirenloukku laukeaa ja Jukka pomppaa ilmaan. Samassa "),
                      T("Hiirenloukku lentää pois Jukan taskusta ja sinä nappaat sen suoraan ilmasta."),
                      T("Otat hiiren loukun saaliin, eli 140 markkaa ja laitat rahat taskuusi, kuten myös"),
                      T("hiirenloukun.")});
        game.state.cash += kMousetrapCatch;
        game.state.mousetrapUsed = kYes;
    }
    game.console.waitKey();
}

void robFriend(Console& console, GameState& state) {
    openScreen(console, "2", color::kLightGrey, T("Ryöstä Jukka"));
    if (state.friendRobbed == kYes) {
        printLines(console, {T("Olet ryöstänyt Jukan jo aikaisemmin ja hänellä ei ole rahaa, jota ryöstää.")});
    } else {
        printLines(console, {T("Sanot Jukalle, että rahat tai peruukki. Jukka kauhistuu sanoistasi ja"),
                             T("antaa sinulle kaikki hänen rahansa: 29 markkaa. Laitat rahat taskuusi ja"),
                             T("olette taas parhaita kavereita.")});
        state.cash += kRobberyTake;
        state.friendRobbed = kYes;
    }
    console.waitKey();
}

// In the order the menu shows them and the choice is matched against them.
// The comic's screen has a title text of its own: with the same key
// letters over it, it reads with a doubled a.
// The texts are Finnish, as the catalog knows them; an English game has
// English key letters in the same columns.
// clang-format off
constexpr std::array<KeyedOption, 6> kOptions {{
    {&GameState::hasCandy, 9, N_("Myy Jukalle  arkit"), N_("Myy Jukalle  arkit"), NC_("Jukka's key", "k"), 13,
     sellCandy},
    {&GameState::hasChips, 10, N_("Myy Jukalle  ipsit"), N_("Myy Jukalle  ipsit"), NC_("Jukka's key", "s"), 13,
     sellChips},
    {&GameState::hasComic, 11, N_("Myy Jukalle   rjakuvalehti"), N_("Myy Jukalle   arjakuvalehti"),
     NC_("Jukka's key", "sa"), 13, sellComic},
    {&GameState::hasToiletBrush, 12, N_(" arjaa Jukka"), N_(" arjaa Jukka"), NC_("Jukka's key", "H"), 1,
     brushFriend},
    // The fire closes the place, so play goes home.
    {&GameState::hasMatches, 13, N_("  tytä Jukka tuleen"), N_("  tytä Jukka tuleen"), NC_("Jukka's key", "Sy"), 1,
     setFriendOnFire, homeScene},
    {&GameState::hasMousetrap, 14, N_(" aita viritetty hiirenloukku Jukan taskuun"),
     N_(" aita viritetty hiirenloukku Jukan taskuun"), NC_("Jukka's key", "L"), 1, playMousetrapTrick},
}};
// clang-format on

void drawMenu(Console& console, const GameState& state) {
    openScreen(console, "9", color::kBrightWhite, T("Jukan luokse"));
    console.printLine(T("Menet Jukan luokse."));
    console.moveCursor(6, 1);
    keyLine(console, "1", color::kLightGrey, T("Käytä Jukan tietokonetta"));
    keyLine(console, "2", color::kLightGrey, T("Ryöstä Jukka"));
    for (const KeyedOption& keyed : kOptions) {
        if (state.*keyed.item == kYes) {
            keyLettersLine(console, keyed.row, color::kLightGrey, translated(keyed.lineText),
                           translatedIn("Jukka's key", keyed.keyLetters), keyed.keyColumn);
        }
    }
}

void showFriendsNote(Console& console) {
    openScreen(console, "2", color::kLightGrey, T("Katso muistiota"));
    printLines(console, {T("Löydät muistiosta Jukka Harjusen tilinumeron. Se on 3695."),
                         T("Lisäksi huomaat, että sen tunnusluku on 8053.")});
    console.waitKey();
}

}  // namespace

// Each time play comes here, from home or back from one of the place's own
// screens, the hero walks there anew, and the walk may find money on the
// ground; a find goes straight on to the menu.
Next friendsPlaceScene(Game& game) {
    Console& console = game.console;
    GameState& state = game.state;
    if (state.friendBurned == kYes) {
        placeNotice(console, T("Et voi mennä Jukan luokse, sillä olet sytyttänyt hänet tuleen. Jos menisit"),
                    T("sinne, joutuisit vankilaan. Unohda Jukka hän ei enää ole sinun kaverisi."));
        return {homeScene};
    }
    const int roll = console.drawFromClock(kWalkRange);
    if (roll == kRollForTen) {
        state.cash += kLargeFind;
        placeNotice(console, T("Matkalla Jukan luokse löydät maasta 10 markkaa. Päätät kuitenkin mennä Jukan "),
                    T("luokse, sillä Jukka saattaa olla antelias."));
    } else if (roll == kRollForFive) {
        state.cash += kSmallFind;
        placeNotice(console, T("Matkalla Jukan luokse löydät maasta 5 markkaa. Päätät kuitenkin mennä Jukan "),
                    T("luokse, sillä Jukka saattaa olla antelias."));
    }

    drawMenu(console, state);
    // The way out follows the cursor, so it stands two rows below the last
    // option shown.
    const std::string choice = readChoiceAfterWayOut(console, T("0 Pois"));
    for (const KeyedOption& keyed : kOptions) {
        if (state.*keyed.item == kYes && matchesKey(choice, translatedIn("Jukka's key", keyed.keyLetters))) {
            keyed.act(game, keyed);
            return {keyed.then};
        }
    }
    if (choice == "0") return {homeScene};
    if (choice == "2") {
        robFriend(console, state);
        return {friendsPlaceScene};
    }
    if (choice == "1") return {friendsComputerScene};
    return {friendsPlaceScene};
}

Next friendsComputerScene(Game& game) {
    Console& console = game.console;
    openScreen(console, "1", color::kLightGrey, T("Käytä Jukan tietokonetta"));
    console.printLine(T("Pistät Jukan tietokoneen päälle."));
    console.printLine("");
    keyLine(console, "1", color::kLightGrey, T("Pankkiin"));
    keyLine(console, "2", color::kLightGrey, T("Katso muistiota"));
    const std::string choice = readChoiceAfterWayOut(console, T("0 Pois"));
    if (choice == "0") return {friendsPlaceScene};
    if (choice == "2") {
        showFriendsNote(console);
        return {friendsComputerScene};
    }
    if (choice == "1") return {friendBankScene};
    return {friendsComputerScene};
}

}  // namespace torvo
