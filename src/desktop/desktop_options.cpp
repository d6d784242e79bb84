/*
 * Reads the words after the program's name into one DesktopOptions and builds the usage, help and
 * version texts. The parser makes one pass with an index that optionValue moves on when an
 * option's value is the next argument. The first wrong argument ends the pass with a fresh
 * refusal, while --help and --version are held aside until the rest has been read. The text
 * builders share no state with the parser.
 */
#include "desktop/desktop_options.hpp"

#include "console/messages.hpp"
#include "version.hpp"

namespace torvo {
namespace {

struct FileOption {
    std::string_view name;
    DesktopOptions::Action action;
};

// clang-format off
constexpr FileOption kFileOptions[] = {
    {"--record", DesktopOptions::Action::Record},
    {"--replay", DesktopOptions::Action::Replay},
    {"--continue", DesktopOptions::Action::Continue},
};
// clang-format on

DesktopOptions actionAlone(DesktopOptions::Action action) {
    DesktopOptions options;
    options.action = action;
    return options;
}

// The value of an option given as "--name VALUE" or "--name=VALUE": the
// value, or an empty one where none is given; nothing where the argument
// is another option.
std::optional<std::string_view> optionValue(std::span<const std::string_view> arguments, std::size_t& index,
                                            std::string_view name) {
    const std::string_view argument = arguments[index];
    // As the last argument the option gives an empty value rather than nothing, so the caller
    // knows it was named without one. Otherwise the caller's index moves on to the value, which
    // keeps the loop from reading it as an option of its own.
    if (argument == name) return index + 1 < arguments.size() ? arguments[++index] : std::string_view();
    // The '=' must stand right after the name: for "--lang", "--language=fi" has 'u' at index 6
    // and is no match, while "--lang=fi" gives "fi" and "--lang=" gives an empty value.
    if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=') {
        return argument.substr(name.size() + 1);
    }
    return std::nullopt;
}

// The language that the last --lang of the command line asks for, if any
// does: a command line refused is told in it, wherever it stands.
std::optional<Language> languageOfCommandLine(std::span<const std::string_view> arguments) {
    std::optional<Language> language;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        if (const auto name = optionValue(arguments, index, "--lang")) {
            // A name that languageAsked does not take leaves the language found before it in
            // place.
            if (const auto asked = languageAsked(*name)) language = asked;
        }
    }
    return language;
}

}  // namespace

// Every argument is read before anything is done, so that a command line
// with one wrong argument is refused wherever --help or --version stands
// in it.
DesktopOptions parseDesktopOptions(std::span<const std::string_view> arguments) {
    DesktopOptions options;
    // Kept apart from options.action, which must stay Play until a file option comes, as the check
    // for a second file option relies on it. The first of --help and --version wins.
    std::optional<DesktopOptions::Action> asked;
    // Builds the refusal from a fresh DesktopOptions, so that no action or file gathered so far
    // goes out with it. The language is looked up over the whole command line, because the wrong
    // argument may stand before --lang.
    const auto refused = [&arguments](std::string problem) {
        DesktopOptions refusal;
        refusal.action = DesktopOptions::Action::Refused;
        refusal.language = languageOfCommandLine(arguments);
        refusal.problem = std::move(problem);
        return refusal;
    };
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (argument == "--help" || argument == "-h") {
            if (!asked) asked = DesktopOptions::Action::Help;
            continue;
        }
        if (argument == "--version") {
            if (!asked) asked = DesktopOptions::Action::Version;
            continue;
        }
        if (const auto name = optionValue(arguments, index, "--lang")) {
            // A later --lang replaces an earlier one, but each must name a known language or the
            // command line is refused.
            options.language = languageAsked(*name);
            if (!options.language) return refused(M_("--lang on joko en tai fi"));
            continue;
        }
        const FileOption* matched = nullptr;
        std::string_view file;
        for (const FileOption& option : kFileOptions) {
            // Trying the names in turn is harmless, since optionValue moves the index only for the
            // name that matches.
            if (const auto value = optionValue(arguments, index, option.name)) {
                matched = &option;
                file = *value;
                break;
            }
        }
        if (matched == nullptr) {
            if (!argument.starts_with('-')) return refused(M_("ylimääräinen argumentti '%1$s'", argument));
            return refused(M_("tuntematon valitsin '%1$s'", argument));
        }
        // Catches both "--record" at the end of the line and "--record=".
        if (file.empty()) return refused(M_("%1$s tarvitsee tiedoston", matched->name));
        // The action leaves Play only at a file option, so a second one is refused even when it
        // repeats the first, as in "--record a --record b".
        if (options.action != DesktopOptions::Action::Play) {
            return refused(M_("vain yksi valitsimista --record, --replay ja --continue kerrallaan"));
        }
        options.action = matched->action;
        // Copied into a string, as the view points into the caller's arguments.
        options.file = std::string(file);
    }
    if (asked) {
        // The help in the language asked for, as the game would speak it.
        DesktopOptions alone = actionAlone(*asked);
        alone.language = options.language;
        return alone;
    }
    return options;
}

std::string usageLine(std::string_view programName) {
    return M_(
        "käyttö: %1$s [--lang en|fi] [--record|--replay|--continue TIEDOSTO]\n"
        "        %1$s --help | --version\n",
        programName);
}

std::string tryHelpLine(std::string_view programName) { return M_("Kokeile '%1$s --help'.\n", programName); }

std::string helpText(std::string_view programName) {
    // The usage comes with its own line end, so the help text follows it directly.
    return usageLine(programName) + M_("Torvo: kerää taas 2000 markkaa ja vie ne tietokonekauppaan.\n"
                                       "\n"
                                       "  --record TIEDOSTO    pelaa ja tallenna pelin jokainen näppäin uuteen\n"
                                       "                       tiedostoon TIEDOSTO\n"
                                       "  --replay TIEDOSTO    näytä tiedoston TIEDOSTO peli siinä tahdissa kuin se\n"
                                       "                       pelattiin, ja pelaa sitten siitä eteenpäin\n"
                                       "  --continue TIEDOSTO  palauta tiedoston TIEDOSTO peli heti ja pelaa siitä\n"
                                       "                       eteenpäin tallentaen samaan tiedostoon; Ctrl+C:hen,\n"
                                       "                       lopetukseen tai jäähyväisiin päättynyt peli jatkuu\n"
                                       "                       kohdasta juuri ennen näppäintä, joka sen päätti\n"
                                       "  --lang en|fi         pelaa englanniksi (en) tai suomeksi (fi), sanoi\n"
                                       "                       lokaali mitä tahansa; toistettu tai jatkettu peli\n"
                                       "                       puhuu kieltä, jolla se tallennettiin\n"
                                       "  --help               näytä tämä ohje\n"
                                       "  --version            näytä versio\n"
                                       "\n"
                                       "Ilman valitsimia peli ei kirjoita mitään minnekään.\n");
}

std::string versionLine(std::string_view programName) {
    return std::string(programName) + " " + std::string(kVersion) + "\n";
}

}  // namespace torvo
