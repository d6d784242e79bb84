/*
 * Checks the window's settings as text, as a path and as a file. Settings that are formatted have
 * to parse back to equal ones, and text that does not parse leaves the defaults in place. The path
 * is worked out from a lookup function, so the test supplies its own environment instead of
 * changing the process's. The last test writes and reads a real file inside a scratch folder, and
 * its steps depend on their order.
 */
#include "hosts/window/window_settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e/support/scratch_folder.hpp"

namespace torvo {
namespace {

// The first row sets nothing and the last leaves two fields alone, so a field left at its default
// has to survive the round trip too.
TEST(WindowSettings, WhatIsWrittenReadsBack) {
    // clang-format off
    const WindowSettings cases[] = {
        {},
        {.size = std::pair {1000, 700},
         .aspect = PictureAspect::Crt,
         .scaling = PictureScaling::FillWindow,
         .fullScreen = true},
        {.size = std::pair {720, 400}, .scaling = PictureScaling::FillWindow},
    };
    // clang-format on
    for (const WindowSettings& settings : cases) {
        // Shows the written text on failure, which tells whether the writing or the reading went
        // wrong.
        SCOPED_TRACE(formatWindowSettings(settings));
        EXPECT_EQ(parseWindowSettings(formatWindowSettings(settings)), settings);
    }
}

// A line the window does not know, or a value out of range, is passed
// over; the rest of the file still counts.
TEST(WindowSettings, WhatDoesNotReadIsPassedOver) {
    // A size counts only as a whole: one bad number drops both, while the next line is still read.
    // Numbers are plain digits, so 7e2 is not 700, and one too long for an integer is refused
    // rather than wrapped. Line ends may be CR LF, and the last line may lack one.
    struct Case {
        const char* text;
        WindowSettings settings;
    };
    // clang-format off
    const Case cases[] = {
        {"", {}},
        {"size 1000 700\r\naspect crt\r\n", {.size = std::pair {1000, 700}, .aspect = PictureAspect::Crt}},
        {"size 1000\nscaling fill", {.scaling = PictureScaling::FillWindow}},
        {"size -5 700\nfull-screen yes\n", {.fullScreen = true}},
        {"size 0 700\n", {}},
        {"size 1000 7e2\n", {}},
        {"size 1000 100001\n", {}},
        {"size 99999999999999999999 700\n", {}},
        {"aspect round\nscaling some\nfull-screen maybe\n", {}},
        {"colour green\n\x01\xFF\n  size   800   600  \n", {.size = std::pair {800, 600}}},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parseWindowSettings(row.text), row.settings);
    }
}

TEST(WindowSettings, TheFileStandsInTheXdgConfigFolder) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::optional<std::filesystem::path> path;
    };
    // clang-format off
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}}, "/c/torvo/window.conf"},
        {{{"HOME", "/h"}}, "/h/.config/torvo/window.conf"},
        // An empty or relative XDG_CONFIG_HOME counts as none.
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}}, "/h/.config/torvo/window.conf"},
        {{{"XDG_CONFIG_HOME", "c"}, {"HOME", "/h"}}, "/h/.config/torvo/window.conf"},
        {{}, std::nullopt},
        {{{"HOME", "h"}}, std::nullopt},
    };
    // clang-format on
    for (const Case& row : cases) {
        // Answers as getenv does: null for a variable that is not set, but an empty string for one
        // set to nothing. The pointer points into the row's map, which outlives the call.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = row.environment.find(name);
            return found == row.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(windowSettingsPath(lookup), row.path);
    }
}

TEST(WindowSettings, TheFileIsWrittenWholeWithItsFolder) {
    const testing::ScratchFolder folder("torvo-window-settings");
    const std::filesystem::path path = folder.path / "config" / "torvo" / "window.conf";
    // A file that does not exist reads as no settings at all, which is distinct from reading the
    // defaults.
    EXPECT_FALSE(readWindowSettings(path));
    const WindowSettings settings {.size = std::pair {1000, 700}, .aspect = PictureAspect::Crt};
    // Neither config nor torvo has been made here, so the write has to create both. The checks
    // below need the file, hence ASSERT.
    ASSERT_TRUE(writeWindowSettings(path, settings));
    EXPECT_EQ(readWindowSettings(path), settings);
    // Written again over the old file, with nothing left beside it.
    const WindowSettings changed {.fullScreen = true};
    ASSERT_TRUE(writeWindowSettings(path, changed));
    // Only fullScreen is set in the new settings, so the old size and aspect must be gone: a write
    // replaces the file and does not merge into it.
    EXPECT_EQ(readWindowSettings(path), changed);
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) entries.push_back(entry.path());
    EXPECT_EQ(entries, std::vector<std::filesystem::path> {path});
    // A folder where the file's folder should be.
    const std::filesystem::path blocked = folder.path / "file" / "torvo" / "window.conf";
    // The temporary stream closes at the end of the statement, so a plain file stands at that path
    // before the write tries to use it as a folder.
    std::ofstream(folder.path / "file") << "not a folder";
    // The failure has to come back as false; an exception would fail the test.
    EXPECT_FALSE(writeWindowSettings(blocked, settings));
}

}  // namespace
}  // namespace torvo
