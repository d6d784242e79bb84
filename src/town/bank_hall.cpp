#include "town/bank_hall.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next bankHallScene(Game&) { return {homeScene}; }
Next cashMachineScene(Game&) { return {homeScene}; }

}  // namespace torvo
