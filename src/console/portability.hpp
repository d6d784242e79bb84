#pragma once

// What the shared code needs from the standard library and not every
// toolchain that builds it has yet: emscripten's libc++ lacks std::bit_cast.
// Everything of this kind stands here, once, instead of as #ifdefs in the
// code that uses it.

#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace torvo {

// The bits of one value read as another type of the same size.
template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
    // clang-format off
constexpr To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}
// clang-format on

}  // namespace torvo
