#pragma once

// The title screen's logo as an icon: the window's and the web page's,
// drawn at build time from the picture the game itself paints.

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/vga/vga_picture.hpp"

namespace torvo {

// The title screen through the VGA picture; false, with the reason in
// error, when the game showed none.
bool drawTitleScreen(VgaPicture& picture, std::string& error);

// The logo centred on black in a square of the given side, as palette
// indices row by row.
std::vector<std::uint8_t> drawLogoIcon(const VgaPicture& picture, int size);

}  // namespace torvo
