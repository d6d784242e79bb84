#include "frontend/title.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next titleScene(Game&) { return {homeScene}; }
Next nameEntryScene(Game&) { return {homeScene}; }

}  // namespace torvo
