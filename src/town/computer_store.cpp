#include "town/computer_store.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next computerStoreScene(Game&) { return {homeScene}; }

}  // namespace torvo
