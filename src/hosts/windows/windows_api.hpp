#pragma once

// <windows.h> as the Windows host includes it everywhere: without the
// parts of the API it never uses, and without the min and max macros,
// which would take the place of std::min and std::max.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX  // the C++ library's own headers may have set it
#define NOMINMAX
#endif
#include <windows.h>
