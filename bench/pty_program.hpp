#pragma once

// Which program the end-to-end driver (PtyGame) starts. Its source names the
// program through the TORVO_BINARY macro; the figures build defines that
// macro as a call of ptyProgram(), so one driver serves the game, the echo
// peer and /bin/true in turn.

#include <string>

namespace torvo::bench {

std::string ptyProgram();
void setPtyProgram(std::string path);

}  // namespace torvo::bench
