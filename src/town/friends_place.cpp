#include "town/friends_place.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next friendsPlaceScene(Game&) { return {homeScene}; }
Next friendsComputerScene(Game&) { return {homeScene}; }

}  // namespace torvo
