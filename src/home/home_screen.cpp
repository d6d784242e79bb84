#include "home/home_screen.hpp"


namespace torvo {

// FIXME: not built yet.
Next homeScene(Game&) { return Next::exit(0); }
Next itemsScene(Game&) { return Next::exit(0); }
Next helpScene(Game&) { return Next::exit(0); }
Next quitScene(Game&) { return Next::exit(0); }

}  // namespace torvo
