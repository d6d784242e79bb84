#pragma once

// The number of the rules the game plays by. A log names it in its header,
// so that a later release knows whether the keys in it still lead the same
// way. Raise it with any change that makes a recorded game play
// differently (a screen's texts moved, a draw, a price, a pause, how a key
// is taken), and only then: the recorded games kept beside the tests fail
// when a change does that without raising it.

namespace torvo {

inline constexpr int kGameRules = 1;

}  // namespace torvo
