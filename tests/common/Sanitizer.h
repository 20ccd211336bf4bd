#pragma once
// Whether this build runs under the address sanitizer, whose allocator replaces the C library's heap and
// needs the whole address space: tests of the heap's own set-up and of capped memory do not apply there.

namespace sprouttest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

} // namespace sprouttest
