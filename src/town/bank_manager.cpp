#include "town/bank_manager.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next bankManagerScene(Game&) { return {homeScene}; }

}  // namespace torvo
