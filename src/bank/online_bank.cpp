/*
 * Two entry scenes share one function, each passing its own configuration; both lead to homeScene.
 */
#include "bank/online_bank.hpp"

#include "home/home_screen.hpp"

namespace torvo {

struct OnlineBankConfig {};
// The header's extern declaration gives this const external linkage; otherwise it would be
// file-local.
const OnlineBankConfig motherBankConfig {};
const OnlineBankConfig friendBankConfig {};

// FIXME: not built yet.
Next onlineBankScene(Game&, const OnlineBankConfig&) { return {homeScene}; }
Next motherBankScene(Game& game) { return onlineBankScene(game, motherBankConfig); }
Next friendBankScene(Game& game) { return onlineBankScene(game, friendBankConfig); }

}  // namespace torvo
