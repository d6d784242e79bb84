#include "hosts/terminal/terminal_environment.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

// The low-level terminfo calls of libtinfo, as curs_terminfo(3X) gives
// them. Declared here rather than through <term.h>, whose macros (lines,
// columns and hundreds more) would leak into the program's own names.
extern "C" {
struct term;
int setupterm(const char* term, int descriptor, int* error);
char* tigetstr(const char* name);
int tigetnum(const char* name);
int tigetflag(const char* name);
struct term* set_curterm(struct term* terminal);
int del_curterm(struct term* terminal);
}

namespace torvo {

namespace {

std::string stringCapability(const char* name) {
    const char* value = tigetstr(name);
    // Absent is a null pointer; a name that is no string capability is -1.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

}  // namespace

std::optional<TerminfoEntry> readTerminfo(const char* term, int descriptor) {
    if (term == nullptr || *term == '\0') return std::nullopt;
    int error = 0;
    const int result = setupterm(term, descriptor, &error);
    // A hardcopy terminal (a printer) is known but not set up: it has no
    // way to move a cursor, and its empty entry says so.
    if (result != 0 && error == 1) return TerminfoEntry {};
    if (result != 0 || error != 1) return std::nullopt;
    TerminfoEntry entry;
    entry.cursorAddress = stringCapability("cup");
    entry.parmUp = stringCapability("cuu");
    entry.parmDown = stringCapability("cud");
    entry.parmLeft = stringCapability("cub");
    entry.parmRight = stringCapability("cuf");
    entry.columnAddress = stringCapability("hpa");
    entry.rowAddress = stringCapability("vpa");
    entry.changeScrollRegion = stringCapability("csr");
    entry.parmIndex = stringCapability("indn");
    entry.cursorInvisible = stringCapability("civis");
    entry.cursorNormal = stringCapability("cnorm");
    entry.setForeground = stringCapability("setaf");
    entry.setCursorStyle = stringCapability("Ss");
    entry.colors = tigetnum("colors");
    entry.backColorErase = tigetflag("bce") == 1;
    // The entry is copied out; libtinfo's own copy is not needed again.
    del_curterm(set_curterm(nullptr));
    return entry;
}

Charset localeCharset() {
    // The locale's name, as setlocale would choose it from the environment.
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            name = value;
            break;
        }
    }
    // Most names say their set (fi_FI.UTF-8), or are C or POSIX: then the
    // answer is known without loading the locale, which would cost the
    // game a third more memory.
    if (name.empty() || name == "C" || name == "POSIX" || name.find('.') != std::string::npos) {
        return charsetOfLocale(name, "");
    }
    const char* set = std::setlocale(LC_CTYPE, "");
    const Charset charset = set != nullptr ? charsetOfLocale(set, nl_langinfo(CODESET)) : charsetOfLocale(name, "");
    std::setlocale(LC_CTYPE, "C");
    return charset;
}

TerminalCapabilities capabilitiesFromEnvironment(int descriptor) {
    const char* term = std::getenv("TERM");
    return capabilitiesOf(term != nullptr ? term : "", readTerminfo(term, descriptor), localeCharset());
}

}  // namespace torvo
