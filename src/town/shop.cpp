#include "town/shop.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next shopScene(Game&) { return {homeScene}; }

}  // namespace torvo
