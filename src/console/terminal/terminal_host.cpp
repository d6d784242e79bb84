#include "console/terminal/terminal_host.hpp"

namespace torvo {

// FIXME: not built yet.
std::unique_ptr<TerminalHost> TerminalHost::open(std::string& error) {
    error = "the terminal host is not built yet";
    return nullptr;
}

}  // namespace torvo
