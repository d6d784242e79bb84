#include "home/parents.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next allowanceScene(Game&) { return {homeScene}; }
Next candyMoneyScene(Game&) { return {homeScene}; }

}  // namespace torvo
