#include "town/card_table.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next cardTableScene(Game&) { return {homeScene}; }

}  // namespace torvo
