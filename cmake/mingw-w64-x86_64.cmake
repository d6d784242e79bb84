# Cross-compiling for 64-bit Windows with Debian's mingw-w64, in its POSIX
# threads flavour (g++-mingw-w64-x86-64-posix), whose C++ library has
# std::mutex and std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TORVO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TORVO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TORVO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TORVO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TORVO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
