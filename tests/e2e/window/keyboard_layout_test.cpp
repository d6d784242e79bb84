// The letters of a Finnish keyboard reach the game as the code page's
// bytes: ä, ö and Ä typed on the X server's Finnish layout, where each has
// a key of its own, show in the name line; é, ü and å made with a dead key
// or Compose do too, and the dead key or Compose alone is no key.

#include <gtest/gtest.h>

#include "e2e/window/support/window_manager.hpp"
#include "e2e/window/support/window_paths.hpp"

namespace torvo::testing {
namespace {

using namespace color;

// The server's keyboard layout for the time of one test.
class KeyboardLayout {
public:
    explicit KeyboardLayout(const std::string& layout, const std::string& option = "") {
        set_ = runTool({"setxkbmap", "-layout", layout, "-option", option});
    }
    ~KeyboardLayout() { runTool({"setxkbmap", "-layout", "us", "-option", ""}); }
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

TEST(WindowKeyboard, ADeadKeyOrComposeAloneIsNoKeyAndTheCharacterItMakesIs) {
    TORVO_NEEDS_TEST_DISPLAY();
    const WindowManager manager;
    ASSERT_TRUE(manager.ready()) << "openbox did not start";
    // Compose on the menu key, as desktops offer it.
    const KeyboardLayout finnish("fi", "compose:menu");
    ASSERT_TRUE(finnish.set()) << "setxkbmap -layout fi -option compose:menu";
    WindowGame game;
    ASSERT_TRUE(reachTitle(game));
    // Any key ends the title, and the greeting after the name. The
    // window, resized after a press, shows the screen laid out anew once
    // the game has read the press: the screen is still the one before it.
    const auto pressAlone = [&](const char* key, int width, int height, int row, int column, const char* text) {
        SCOPED_TRACE(key);
        game.key(key);
        game.resizeWindow(width, height);
        ASSERT_TRUE(awaitScreen(game, "the window at its new size", [&](const VtermScreen&) {
            return game.windowSize() == std::pair {width, height} && game.picture().problem.empty();
        }));
        EXPECT_TRUE(game.hasText(row, column, text)) << game.diagnostics();
    };
    pressAlone("Multi_key", 1000, 600, 13, 59, "v 1.2");
    // Compose, a, a make å: a key, which ends the title.
    game.key("a a");
    ASSERT_TRUE(awaitLine(game, 10, 25, "Mikä sinun nimesi on?", 11, 25));
    game.key("dead_acute e dead_diaeresis u Multi_key a a");
    ASSERT_TRUE(awaitLine(game, 11, 25, "éüå ", 11, 28));
    EXPECT_EQ(game.picture().at(11, 25).character, 130);
    EXPECT_EQ(game.picture().at(11, 26).character, 129);
    EXPECT_EQ(game.picture().at(11, 27).character, 134);

    game.key("Return");
    ASSERT_TRUE(awaitScreen(game, "greeting",
                            [&](const VtermScreen&) { return game.hasText(13, 25, "Sinun nimesi on éüå."); }));
    pressAlone("dead_acute", 1200, 700, 13, 25, "Sinun nimesi on éüå.");
    // The é it makes with e is the key that ends the greeting's wait.
    game.key("e");
    EXPECT_TRUE(awaitLine(game, 10, 33, "Aloita peli", 16, 30));
}

}  // namespace
}  // namespace torvo::testing
