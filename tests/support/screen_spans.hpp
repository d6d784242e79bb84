#pragma once

// The fixed texts of the game's screens as their drawing tables give them:
// row, column, text (code-page-437 bytes) and colour. The scene tests check
// them on the screen model and the end-to-end tests on a real terminal,
// both from these tables, so that a change of a screen is one edit here.
// What a screen shows besides (a typed answer, a sum of money, the title
// row where it differs by the way in) each test checks on its own.

#include <span>
#include <string_view>

#include "console/colors.hpp"
#include "console/cp437.hpp"

namespace torvo::testing {

// A text that stands at row, column in one colour.
struct Span {
    int row;
    int column;
    std::string_view text;
    int color;
};
using Spans = std::span<const Span>;

namespace screens {

// The home screen under its status line, down to the way out on row 23.
// clang-format off
inline constexpr Span kHome[] = {
    {10, 1, "Olet kotonasi. Mitä teet?"_cp, color::kLightGrey},
    {12, 1, "1 ", color::kYellow},
    {12, 3, "Pyydä äidiltä viikkorahaa"_cp, color::kBrightWhite},
    {13, 1, "2 ", color::kYellow},
    {13, 3, "Pyydä isältä karkkirahaa"_cp, color::kBrightWhite},
    {14, 1, "3 ", color::kYellow},
    {14, 3, "Mene tietokoneelle", color::kBrightWhite},
    {15, 1, "4 ", color::kYellow},
    {15, 3, "Mene keittiöön"_cp, color::kBrightWhite},
    {17, 1, "5 ", color::kYellow},
    {17, 3, "Pankkiin", color::kBrightWhite},
    {18, 1, "6 ", color::kYellow},
    {18, 3, "Kauppaan", color::kBrightWhite},
    {19, 1, "7 ", color::kYellow},
    {19, 3, "Kouluun", color::kBrightWhite},
    {20, 1, "8 ", color::kYellow},
    {20, 3, "Tietokoneliikkeeseen", color::kBrightWhite},
    {21, 1, "9 ", color::kYellow},
    {21, 3, "Jukan luokse", color::kBrightWhite},
    {23, 1, "0 lopeta", color::kRed},
};
// clang-format on

// "0" at home: the question whether to quit.
// clang-format off
inline constexpr Span kQuitConfirmation[] = {
    {2, 1, "0 Lopeta", color::kRed},
    {4, 1, "Haluatko varmasti lopettaa Torvon?", color::kLightBlue},
    {6, 1, "1 ", color::kYellow},
    {6, 3, "En", color::kLightGrey},
    {7, 1, "0 ", color::kRed},
    {7, 3, "Kyllä"_cp, color::kLightGrey},
};
// clang-format on

// The father's note in the kitchen.
// clang-format off
inline constexpr Span kKitchenNote[] = {
    {2, 1, "4 ", color::kYellow},
    {2, 3, "Mene keittiöön"_cp, color::kBrightWhite},
    {4, 1, "Näet keittiön pöydällä lapun, jossa lukee:"_cp, color::kLightGrey},
    {6, 1, "Äidille !"_cp, color::kLightGrey},
    {7, 1, "Avasin sinulle uuden tilin. Sen omistajaksi on merkitty Eeva Saarikangas ja sen", color::kLightGrey},
    {8, 1, "tilinumero on 8601. Laitoin sinne 500 mk. Jos menet sinne tietokoneen kautta sen", color::kLightGrey},
    {9, 1, "tunnusluku on 7041.", color::kLightGrey},
    {11, 1, "Terveisin isä."_cp, color::kLightGrey},
};
// clang-format on

// The home computer's menu.
// clang-format off
inline constexpr Span kHomeComputerMenu[] = {
    {2, 1, "3 ", color::kYellow},
    {2, 3, "Mene tietokoneelle", color::kBrightWhite},
    {4, 1, "Menet tietokoneelle ja käynnistät sen."_cp, color::kLightGrey},
    {6, 1, "1 ", color::kYellow},
    {6, 3, "Internettiin", color::kLightGrey},
    {7, 1, "2 ", color::kYellow},
    {7, 3, "Pankkiin", color::kLightGrey},
    {8, 1, "3 ", color::kYellow},
    {8, 3, "Katso muistiota", color::kLightGrey},
    {10, 1, "0 Pois", color::kRed},
};
// clang-format on

// The home computer's notes: the hero's account and the card's PIN.
// clang-format off
inline constexpr Span kHomeNotes[] = {
    {2, 1, "3 ", color::kYellow},
    {2, 3, "Katso muistiota", color::kLightGrey},
    {4, 1, "Löydät muistiosta tilinumerosi. Se on 7407."_cp, color::kLightGrey},
    {5, 1, "Lisäksi huomaat, että sen tunnusluku on 2608."_cp, color::kLightGrey},
};
// clang-format on

// The online bank's menu below its title rows, the same from both
// computers.
// clang-format off
inline constexpr Span kBankMenu[] = {
    {4, 1, "1 ", color::kYellow},
    {4, 3, "Tilitiedot", color::kLightGrey},
    {5, 1, "2 ", color::kYellow},
    {5, 3, "Tilisiirto", color::kLightGrey},
    {7, 1, "0 Katkaise yhteys", color::kRed},
};
// clang-format on

// The bank hall's menu.
// clang-format off
inline constexpr Span kBankHall[] = {
    {2, 1, "5 ", color::kYellow},
    {2, 3, "Pankkiin", color::kBrightWhite},
    {4, 1, "1 ", color::kYellow},
    {4, 3, "Pankkiautomaatille", color::kLightGrey},
    {5, 1, "2 ", color::kYellow},
    {5, 3, "Pankinjohtajan huoneeseen", color::kLightGrey},
    {7, 1, "0 Pois", color::kRed},
};
// clang-format on

// The cash machine's logo, on every one of its screens.
// clang-format off
inline constexpr Span kCashMachineLogo[] = {
    {4, 25, " ▄▄▄▄   ▄▄▄▄▄  ▄▄▄▄▄   ▄▄▄▄"_cp, color::kYellow},
    {5, 25, "█    █    █      █    █    █"_cp, color::kYellow},
    {6, 25, "█    █    █      █    █    █"_cp, color::kYellow},
    {7, 25, " ▀▀▀▀     ▀      ▀     ▀▀▀▀"_cp, color::kYellow},
    {7, 54, "▀"_cp, color::kLightRed},
};
// clang-format on

// The cash machine's menu under the logo.
// clang-format off
inline constexpr Span kCashMachineMenu[] = {
    {14, 30, "1 ", color::kYellow},
    {14, 32, " Tilitiedot", color::kLightGrey},
    {15, 30, "2 ", color::kYellow},
    {15, 32, " Nosta rahaa", color::kLightGrey},
    {17, 30, "0 Pois", color::kRed},
};
// clang-format on

// The farewell screen under the header bar.
// clang-format off
inline constexpr Span kFarewell[] = {
    {2, 1, "                        Torvon on tehnyt Ossian Hakonen"_cp, color::kLightBlue},
    {5, 1, "Kiitos kun pelasit Torvoa."_cp, color::kLightBlue},
    {8, 5, "Ossian Hakosen kotisivut löydät seuraavasta osoitteesta:"_cp, color::kRed},
    {10, 5, "http://www.example.com/ossian/"_cp, color::kLightGreen},
    {12, 5, "Sähköpostia voit lähettää osoitteeseen:"_cp, color::kRed},
    {14, 5, "ossian@example.com"_cp, color::kLightGreen},
    {16, 5, "jos sinulla on ehdotuksia tai kysyttävää."_cp, color::kRed},
};
// clang-format on

// The screens on the road through the bank to the victory that no table
// above holds: the transfer, the cash machine's card and account screens,
// the victory and its question.
// The online bank's welcome after the mother's login, the screen scrolled
// up by one row by the line end after it.
// clang-format off
inline constexpr Span kBankWelcome[] = {
    {1, 1, "2 ", color::kYellow},
    {1, 3, "Pankkiin", color::kLightGrey},
    {9, 1, "CONNECT", color::kLightGrey},
    {11, 1, "28 800 bps", color::kLightGrey},
    {13, 1, "Mikä on nimesi?"_cp, color::kLightGrey},
    {14, 1, "Eeva Saarikangas", color::kLightGrey},
    {16, 1, "Mikä on tunnuslukusi?"_cp, color::kLightGrey},
    {17, 1, "7041", color::kLightGrey},
    {19, 1, "Tarkistetaan tietoja...", color::kLightGrey},
    {21, 1, "OK", color::kLightGrey},
    {23, 1, "Tervetuloa sähköiseen pankkiin Eeva."_cp, color::kLightGrey},
};
// clang-format on
// clang-format off
inline constexpr Span kTransferred[] = {
    {2, 1, "2 ", color::kYellow},
    {2, 3, "Tilisiirto", color::kLightGrey},
    {4, 1, "Tili, jolle siirretään 7407"_cp, color::kLightGrey},
    {6, 1, "Siirron Määrä 500 markkaa"_cp, color::kLightGrey},
    {8, 1, "Siirretty tililtä 9605 tilille 7407 500 markkaa."_cp, color::kLightGrey},
};
// clang-format on
// clang-format off
inline constexpr Span kCardScreen[] = {
    {2, 1, "1 ", color::kYellow},
    {2, 3, "Pankkiautomaatille", color::kLightGrey},
    {14, 35, "Anna kortti", color::kLightGrey},
};
// clang-format on
// clang-format off
inline constexpr Span kOwnAccount[] = {
    {15, 30, "Tilin numero: 7407", color::kLightGrey},
    {16, 30, "Tilin saldo: 600 ", color::kLightGrey},
};
// clang-format on
// clang-format off
inline constexpr Span kWithdrawalPrompt[] = {
    {14, 30, "Tililläsi on rahaa 600 markkaa."_cp, color::kLightGrey},
    {16, 48, "markkaa", color::kLightGrey},
};
// clang-format on
// clang-format off
inline constexpr Span kVictory[] = {
    {2, 1, "8 ", color::kYellow},
    {2, 3, "Tietokoneliikkeeseen", color::kBrightWhite},
    {4, 1, "Myyjät ja vanhempasi toivottavat sinut tervetulleeksi tetokoneliikkeeseen."_cp, color::kLightGrey},
    {6, 1, "Onneksi olkoon Ville!", color::kLightBlue},
    {7, 1, "Olet päässyt Torvon läpi! "_cp, color::kLightBlue},
    {9, 1, "Kirjoita nimesi ", color::kLightRed},
};
// clang-format on
// clang-format off
inline constexpr Span kPlayAgain[] = {
    {9, 17, "Kuka tahansa", color::kLightRed},
    {11, 1, "Haluatko pelata uudelleen?", color::kLightRed},
    {14, 1, "1 ", color::kYellow},
    {14, 3, "Ehdottomasti", color::kLightGrey},
    {15, 1, "0 En todellakaan", color::kRed},
};
// clang-format on

}  // namespace screens
}  // namespace torvo::testing
