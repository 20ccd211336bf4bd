#pragma once
// Whether this build runs under the address sanitizer, whose allocator replaces the C library's heap and
// needs the whole address space: tests of the heap's own set-up and of capped memory do not apply there.
// The thread sanitizer's shadow memory needs the whole address space as well.

// GCC names the sanitizers with macros, clang with __has_feature.
#if defined(__has_feature)
#define SPROUT_TEST_HAS_FEATURE(name) __has_feature(name)
#else
#define SPROUT_TEST_HAS_FEATURE(name) 0
#endif

namespace sprouttest {

#if defined(__SANITIZE_ADDRESS__) || SPROUT_TEST_HAS_FEATURE(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__) || SPROUT_TEST_HAS_FEATURE(thread_sanitizer)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif

// A capped address space cannot be tested under either.
inline constexpr bool kSanitizerOwnsAddressSpace = kAddressSanitizer || kThreadSanitizer;

} // namespace sprouttest
