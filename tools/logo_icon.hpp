#pragma once

// The title screen's logo as an icon: the window's, the web page's and the
// Windows game's, drawn at build time from the picture the game itself
// paints.

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/vga/vga_picture.hpp"

namespace torvo {

// The palette index of an icon's ground, which its PNG files leave
// transparent.
inline constexpr std::uint8_t kIconGround = 0;

// The title screen through the VGA picture; false, with the reason in
// error, when the game showed none.
bool drawTitleScreen(VgaPicture& picture, std::string& error);

// The logo's letters centred on the ground in a square of the given side,
// as palette indices row by row.
std::vector<std::uint8_t> drawLogoIcon(const VgaPicture& picture, int size);

// The logo's first letter in the VGA font centred on the ground, each font
// pixel a square of the largest whole number of icon pixels that leaves a
// pixel free around the letter's ink.
std::vector<std::uint8_t> drawLetterIcon(int size);

// The icon of a desktop's size: the logo from kSmallestLogoIcon pixels up;
// below that the logo's columns would shrink to a smudge, so the small
// sizes show its first letter.
inline constexpr int kSmallestLogoIcon = 128;
std::vector<std::uint8_t> drawIcon(const VgaPicture& picture, int size);

}  // namespace torvo
