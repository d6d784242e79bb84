// The letters of a Finnish keyboard reach the game as the code page's
// bytes: ä, ö and Ä typed on the X server's Finnish layout, where each has
// a key of its own, show in the name line.

#include <gtest/gtest.h>

#include "e2e/window/support/window_paths.hpp"

namespace torvo::testing {
namespace {

using namespace color;

// The server's keyboard layout for the time of one test.
class KeyboardLayout {
public:
    explicit KeyboardLayout(const std::string& layout) { set_ = runTool({"setxkbmap", "-layout", layout}); }
    ~KeyboardLayout() { runTool({"setxkbmap", "-layout", "us"}); }
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;
    bool set() const { return set_; }

private:
    bool set_ = false;
};

TEST(WindowKeyboard, TheFinnishLettersTypedOnAFinnishLayoutReachTheGame) {
    TORVO_NEEDS_TEST_DISPLAY();
    const KeyboardLayout finnish("fi");
    ASSERT_TRUE(finnish.set()) << "setxkbmap -layout fi";
    WindowGame game;
    ASSERT_TRUE(reachNamePrompt(game));
    // The keys by their keysyms, as the Finnish keyboard has them: ä and ö
    // beside L, Ä with Shift on the key of ä.
    game.key("adiaeresis odiaeresis shift+adiaeresis");
    game.type("Väinö");
    ASSERT_TRUE(awaitLine(game, 11, 25, "äöÄVäinö ", 11, 33));
    EXPECT_TRUE(shows(game.screen(), {{11, 25, "äöÄVäinö", kLightGreen}}));
    // The bytes behind the glyphs: 132, 148, 142.
    EXPECT_EQ(game.picture().at(11, 25).character, 132);
    EXPECT_EQ(game.picture().at(11, 26).character, 148);
    EXPECT_EQ(game.picture().at(11, 27).character, 142);

    game.type("\r");
    ASSERT_TRUE(awaitScreen(game, "greeting",
                            [&](const VtermScreen&) { return game.hasText(13, 25, "Sinun nimesi on äöÄVäinö."); }));
}

}  // namespace
}  // namespace torvo::testing
