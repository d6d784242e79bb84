#include "town/school.hpp"

#include "home/home_screen.hpp"

namespace torvo {

// FIXME: not built yet.
Next schoolQuizScene(Game&) { return {homeScene}; }

}  // namespace torvo
