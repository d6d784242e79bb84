#include "frontend/farewell.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next farewellScene(Game&) { return {homeScene}; }

}  // namespace torvo
