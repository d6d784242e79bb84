# Writes the page's service worker from its source, with the files it
# keeps and their version: a hash of all of them, so that any change to
# the page makes a new worker.
#   cmake -DPAGE=FOLDER -DSOURCE=service-worker.js -DFILES="index.html;torvo.js;..." -P stamp_worker.cmake
# index.html is kept as the folder's own address, "./".
set(hashes "")
set(names "")
foreach(file IN LISTS FILES)
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(file STREQUAL "index.html")
    set(file "./")
  endif()
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 TORVO_PAGE_VERSION)
list(JOIN names ", " TORVO_PAGE_FILES)
# The worker goes out without the comment lines of its source: every
# byte of the page counts.
file(READ ${SOURCE} worker)
string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" worker "${worker}")
string(REGEX REPLACE "^\n+" "" worker "${worker}")
string(CONFIGURE "${worker}" worker @ONLY)
file(WRITE ${PAGE}/service-worker.js "${worker}")
