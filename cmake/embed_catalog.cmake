# Compiles a PO catalog into the program, run at build time as
# `cmake -DPO=... -DPART=scenes|messages -DICONV=... -DMSGGREP=...
# -DMSGFMT=... -DSYMBOL=... -DOUTPUT=... -P embed_catalog.cmake`.
#
# One catalog holds two parts. The scenes' texts are turned into code page
# 437, the console's own bytes, so that iconv stops the build on a
# character the code page lacks. The program's own messages (the texts of
# src/console, src/replay, src/desktop and src/hosts, written to a
# terminal, a console or the page) stay UTF-8. msggrep picks a part by where its texts stand; msgfmt checks
# it and compiles it, without the hash table that the program does not
# read; and the compiled texts become a C++ array. Only the build machine
# runs these tools, so a cross-built program carries its catalog too.

foreach(variable PO PART ICONV MSGGREP MSGFMT SYMBOL OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "embed_catalog.cmake: ${variable} is not set")
  endif()
endforeach()

set(selected "${OUTPUT}.part.po")
set(converted "${OUTPUT}.cp437.po")
set(compiled "${OUTPUT}.mo")
# (msggrep reads a * as within one folder.) A build may pick the messages
# of some of these files alone, as SOURCES, a list of patterns: the page
# carries only those it can show.
set(message_patterns "src/console/*" "src/replay/*" "src/desktop/*" "src/hosts/*" "src/hosts/*/*" "src/hosts/*/*/*")
if(PART STREQUAL "messages" AND DEFINED SOURCES AND NOT SOURCES STREQUAL "")
  set(message_patterns ${SOURCES})
endif()
set(message_sources "")
foreach(pattern ${message_patterns})
  list(APPEND message_sources -N "${pattern}")
endforeach()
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
# The header goes into the program with its character set alone: its other
# fields (checked by the catalog's test) are bytes the program never reads.
file(READ "${converted}" catalog)
string(REGEX MATCH "charset=[A-Za-z0-9-]+" charset "${catalog}")
string(REGEX REPLACE "msgid \"\"\nmsgstr \"\"\n(\"[^\n]*\"\n)+"
  "msgid \"\"\nmsgstr \"Content-Type: text/plain; ${charset}\\\\n\"\n" catalog "${catalog}")
file(WRITE "${converted}" "${catalog}")
execute_process(
  COMMAND "${MSGFMT}" --check-format --check-domain --no-hash --endianness=little -o "${compiled}" "${converted}"
  RESULT_VARIABLE msgfmt_status
  ERROR_VARIABLE msgfmt_errors)
# msgfmt warns that the name CP437 is not portable; only its errors count.
if(NOT msgfmt_status EQUAL 0)
  message(FATAL_ERROR "${PO}: msgfmt refused it:\n${msgfmt_errors}")
endif()
file(READ "${compiled}" compiled_hex HEX)
file(REMOVE "${converted}" "${compiled}")

# The program carries the texts alone, each original and its translation
# ended by a zero byte, in msgfmt's order: the compiled file's tables of
# lengths and offsets would be a fifth of its size, and of a page's
# download. The compiled file is little-endian words: a magic number, a
# revision, the number of texts, and the offsets of the two tables of a
# length and an offset each. The entry with the empty original, the
# header, is left out.
function(word_at offset result)
  set(value "")
  foreach(byte 3 2 1 0)
    math(EXPR at "(${offset} + ${byte}) * 2")
    string(SUBSTRING "${compiled_hex}" ${at} 2 digits)
    string(APPEND value "${digits}")
  endforeach()
  math(EXPR value "0x${value}")
  set(${result} ${value} PARENT_SCOPE)
endfunction()
word_at(8 count)
word_at(12 originals)
word_at(16 translations)
set(bytes "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    math(EXPR original_entry "${originals} + ${index} * 8")
    math(EXPR translation_entry "${translations} + ${index} * 8")
    word_at(${original_entry} original_length)
    if(original_length EQUAL 0)
      continue()
    endif()
    math(EXPR original_entry_offset "${original_entry} + 4")
    word_at(${original_entry_offset} original_offset)
    word_at(${translation_entry} translation_length)
    math(EXPR translation_entry_offset "${translation_entry} + 4")
    word_at(${translation_entry_offset} translation_offset)
    math(EXPR from "${original_offset} * 2")
    math(EXPR length "${original_length} * 2 + 2")
    string(SUBSTRING "${compiled_hex}" ${from} ${length} original)
    math(EXPR from "${translation_offset} * 2")
    math(EXPR length "${translation_length} * 2 + 2")
    string(SUBSTRING "${compiled_hex}" ${from} ${length} translation)
    string(APPEND bytes "${original}${translation}")
  endforeach()
endif()
# A last zero byte, so that the array is never empty.
string(APPEND bytes "00")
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
