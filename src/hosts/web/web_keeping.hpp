#pragma once

// The page's game as a log of its keys: recorded into the browser's local
// storage as it is played, continued at once when the page is loaded again
// with an unfinished game of this version stored, and forgotten when the
// game ends. A log named by the page's address is watched instead. The
// line under the picture says which (keeping.js).

#include "console/host.hpp"
#include "console/language.hpp"

namespace torvo {

// Plays the game on the page's host as the stored log and the address
// say; gives the exit status. A new game speaks the page's language, a
// continued or watched one the language of its log.
int playKeptGame(Host& host, Language pageLanguage);

}  // namespace torvo
