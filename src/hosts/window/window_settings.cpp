/*
 * Turns the window's settings into lines of a word and its values, and back, and keeps them in a
 * file under the user's configuration folder. Reading goes from the file's text through lines and
 * words to a WindowSettings, passing over what it does not understand; writing formats the whole
 * text and puts it in place of the old file. The words written and the words parsed must stay the
 * same, or a saved setting is silently dropped at the next reading.
 */
#include "hosts/window/window_settings.hpp"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace torvo {

namespace {

// Larger than any screen: a number past it is no window's size.
constexpr int kLargestSide = 100'000;

// The words are views into the line, so they last no longer than its text. Runs of spaces count as
// one; a tab is part of a word.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        // With no space left, find gives npos, which min brings down to the line's end.
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// The number must fill the whole word: "800" gives 800, while "800x", "+800", "0" and a number too
// large for int give nothing.
std::optional<int> sideOf(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc {} || end != word.data() + word.size() || value < 1 || value > kLargestSide) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string formatWindowSettings(const WindowSettings& settings) {
    std::string text;
    if (settings.size) {
        text += "size " + std::to_string(settings.size->first) + " " + std::to_string(settings.size->second) + "\n";
    }
    text += settings.aspect == PictureAspect::Crt ? "aspect crt\n" : "aspect square\n";
    text += settings.scaling == PictureScaling::FillWindow ? "scaling fill\n" : "scaling whole\n";
    text += settings.fullScreen ? "full-screen yes\n" : "full-screen no\n";
    return text;
}

WindowSettings parseWindowSettings(std::string_view text) {
    WindowSettings settings;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line may lack its newline; npos + 1 would wrap to 0 and the loop would never
        // end.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.size() == 3 && words[0] == "size") {
            const auto width = sideOf(words[1]);
            const auto height = sideOf(words[2]);
            // Both sides or neither: "size 800 0" leaves the size as it was.
            if (width && height) settings.size = std::pair {*width, *height};
        } else if (words.size() == 2 && words[0] == "aspect") {
            if (words[1] == "crt") settings.aspect = PictureAspect::Crt;
            if (words[1] == "square") settings.aspect = PictureAspect::SquarePixels;
        } else if (words.size() == 2 && words[0] == "scaling") {
            if (words[1] == "fill") settings.scaling = PictureScaling::FillWindow;
            if (words[1] == "whole") settings.scaling = PictureScaling::WholeScale;
        } else if (words.size() == 2 && words[0] == "full-screen") {
            if (words[1] == "yes") settings.fullScreen = true;
            if (words[1] == "no") settings.fullScreen = false;
        }
    }
    return settings;
}

std::optional<std::filesystem::path> windowSettingsPath(const EnvironmentLookup& lookup) {
    std::filesystem::path folder;
    // A relative XDG_CONFIG_HOME is to be ignored, as an unset one.
    const char* config = lookup("XDG_CONFIG_HOME");
    if (config != nullptr && *config == '/') {
        folder = config;
    } else if (const char* home = lookup("HOME"); home != nullptr && *home == '/') {
        folder = std::filesystem::path(home) / ".config";
    } else {
        return std::nullopt;
    }
    return folder / "torvo" / "window.conf";
}

// An empty file still gives settings, the defaults, where a missing one gives nullopt: the caller
// can tell the two apart.
std::optional<WindowSettings> readWindowSettings(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return parseWindowSettings(text.str());
}

// The text goes to a file beside the old one, which a rename then replaces, so a write that fails
// halfway leaves the old settings whole.
bool writeWindowSettings(const std::filesystem::path& path, const WindowSettings& settings) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    std::filesystem::path fresh = path;
    fresh += ".new";
    {
        std::ofstream file(fresh, std::ios::binary | std::ios::trunc);
        file << formatWindowSettings(settings);
        // Closing flushes what is buffered, so a full disk shows in the check below, before the
        // rename.
        file.close();
        if (!file) {
            std::filesystem::remove(fresh, error);
            return false;
        }
    }
    std::filesystem::rename(fresh, path, error);
    if (!error) return true;
    std::filesystem::remove(fresh, error);
    return false;
}

}  // namespace torvo
