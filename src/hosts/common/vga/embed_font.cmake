# Writes the glyphs of a PSF1 font of 256 glyphs of 8×16 pixels as a C++
# source file, run at build time as `cmake -DFONT=... -DGZIP=... -DOUTPUT=...
# -P embed_font.cmake`. It needs nothing but CMake and gzip on the build
# machine, so it works the same when the program itself is cross-built.

foreach(variable FONT GZIP OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "embed_font.cmake: ${variable} is not set")
  endif()
endforeach()

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
set(unpacked "${OUTPUT}.psf")
execute_process(
  COMMAND "${GZIP}" -dc "${FONT}"
  OUTPUT_FILE "${unpacked}"
  RESULT_VARIABLE gzip_status)
if(NOT gzip_status EQUAL 0)
  message(FATAL_ERROR "${FONT}: gzip could not unpack it (${gzip_status})")
endif()
file(READ "${unpacked}" font HEX)
file(REMOVE "${unpacked}")

# The PSF1 header: magic 0x36 0x04, a mode byte (bit 0: 512 glyphs instead
# of 256; the other bits speak only of a Unicode table after the glyphs),
# the height of a glyph in bytes.
string(LENGTH "${font}" hex_length)
math(EXPR glyph_hex_length "256 * 16 * 2")
math(EXPR needed_hex_length "4 * 2 + ${glyph_hex_length}")
if(hex_length LESS needed_hex_length)
  message(FATAL_ERROR "${FONT}: too short for a PSF1 font of 256 glyphs of 16 rows")
endif()
string(SUBSTRING "${font}" 0 4 magic)
string(SUBSTRING "${font}" 4 2 mode)
string(SUBSTRING "${font}" 6 2 charsize)
if(NOT magic STREQUAL "3604")
  message(FATAL_ERROR "${FONT}: not a PSF1 font (magic ${magic}, expected 3604)")
endif()
if(NOT charsize STREQUAL "10")
  message(FATAL_ERROR "${FONT}: glyphs of 0x${charsize} rows, expected 16")
endif()
math(EXPR mode_value "0x${mode}")
if(mode_value GREATER 5)
  message(FATAL_ERROR "${FONT}: unknown PSF1 mode 0x${mode}")
endif()

# One line of 16 bytes for each glyph, with its code as a comment.
set(lines "")
foreach(code RANGE 255)
  math(EXPR offset "8 + ${code} * 32")
  string(SUBSTRING "${font}" ${offset} 32 glyph)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " glyph "${glyph}")
  string(STRIP "${glyph}" glyph)
  math(EXPR code_hex "${code}" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND lines "    ${glyph}  // ${code_hex}\n")
endforeach()

file(WRITE "${OUTPUT}.new" "// Generated at build time from ${FONT} by embed_font.cmake.

#include \"hosts/common/vga/vga_font.hpp\"

namespace torvo {

const std::array<std::uint8_t, kVgaGlyphCount * kVgaGlyphRows> kVgaFont {
${lines}};

}  // namespace torvo
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
