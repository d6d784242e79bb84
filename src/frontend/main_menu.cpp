#include "frontend/main_menu.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next mainMenuScene(Game&) { return {homeScene}; }
Next storyScene(Game&) { return {homeScene}; }
Next creditsScene(Game&) { return {homeScene}; }

}  // namespace torvo
