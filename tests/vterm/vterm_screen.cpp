#include "vterm/vterm_screen.hpp"
