# Compiles a PO catalog into the program, run at build time as
# `cmake -DPO=... -DPART=scenes|messages -DICONV=... -DMSGGREP=...
# -DMSGFMT=... -DSYMBOL=... -DOUTPUT=... -P embed_catalog.cmake`.
#
# One catalog holds two parts. The scenes' texts are turned into code page
# 437, the console's own bytes, so that iconv stops the build on a
# character the code page lacks. The program's own messages (the texts of
# src/hosts and src/console, written to a terminal, a console or the page)
# stay UTF-8. msggrep picks a part by where its texts stand; msgfmt checks
# it and compiles it, without the hash table that the program does not
# read; and the compiled bytes become a C++ array. Only the build machine
# runs these tools, so a cross-built program carries its catalog too.

foreach(variable PO PART ICONV MSGGREP MSGFMT SYMBOL OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "embed_catalog.cmake: ${variable} is not set")
  endif()
endforeach()

set(selected "${OUTPUT}.part.po")
set(converted "${OUTPUT}.cp437.po")
set(compiled "${OUTPUT}.mo")
# (msggrep reads a * as within one folder.)
set(message_sources -N "src/console/*" -N "src/hosts/*" -N "src/hosts/*/*" -N "src/hosts/*/*/*")
if(PART STREQUAL "messages")
  set(invert "")
else()
  set(invert --invert-match)
endif()
execute_process(
  COMMAND "${MSGGREP}" ${invert} ${message_sources} -o "${selected}" "${PO}"
  RESULT_VARIABLE msggrep_status)
if(NOT msggrep_status EQUAL 0)
  message(FATAL_ERROR "${PO}: msggrep could not pick the ${PART}")
endif()
if(NOT EXISTS "${selected}")
  # msggrep writes nothing where nothing is picked.
  file(WRITE "${selected}" "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n")
endif()
if(PART STREQUAL "messages")
  file(RENAME "${selected}" "${converted}")
else()
  execute_process(
    COMMAND "${ICONV}" -f UTF-8 -t CP437 "${selected}"
    OUTPUT_FILE "${converted}"
    RESULT_VARIABLE iconv_status)
  file(REMOVE "${selected}")
  if(NOT iconv_status EQUAL 0)
    message(FATAL_ERROR "${PO}: a text of a scene holds a character that code page 437 lacks")
  endif()
  file(READ "${converted}" catalog)
  string(REPLACE "charset=UTF-8" "charset=CP437" catalog "${catalog}")
  file(WRITE "${converted}" "${catalog}")
endif()
execute_process(
  COMMAND "${MSGFMT}" --check --no-hash --endianness=little -o "${compiled}" "${converted}"
  RESULT_VARIABLE msgfmt_status
  ERROR_VARIABLE msgfmt_errors)
# msgfmt warns that the name CP437 is not portable; only its errors count.
if(NOT msgfmt_status EQUAL 0)
  message(FATAL_ERROR "${PO}: msgfmt refused it:\n${msgfmt_errors}")
endif()
file(READ "${compiled}" bytes HEX)
file(REMOVE "${converted}" "${compiled}")
string(LENGTH "${bytes}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")

file(WRITE "${OUTPUT}.new" "// Generated at build time from ${PO} by embed_catalog.cmake.

#include <cstddef>

namespace torvo {

extern const unsigned char ${SYMBOL}[];
extern const std::size_t ${SYMBOL}Size;

const unsigned char ${SYMBOL}[] = {
    ${bytes}
};
const std::size_t ${SYMBOL}Size = ${size};

}  // namespace torvo
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
