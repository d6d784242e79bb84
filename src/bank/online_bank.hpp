#pragma once

// The dial-up online bank, reached from the home computer with the
// mother's configuration and from the friend's computer with the friend's.

#include "game.hpp"

namespace torvo {

struct OnlineBankConfig;  // FIXME: the fields come with the bank itself.

extern const OnlineBankConfig motherBankConfig;
extern const OnlineBankConfig friendBankConfig;

Next onlineBankScene(Game& game, const OnlineBankConfig& config);
// The two computers open the bank through these.
Next motherBankScene(Game& game);
Next friendBankScene(Game& game);

}  // namespace torvo
