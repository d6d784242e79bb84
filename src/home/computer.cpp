#include "home/computer.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next homeComputerScene(Game&) { return {homeScene}; }
Next kitchenNoteScene(Game&) { return {homeScene}; }

}  // namespace torvo
