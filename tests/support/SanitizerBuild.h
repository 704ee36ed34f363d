#pragma once

// Whether the tests run under the address sanitizer, whose runtime reserves
// terabytes of address space and opens descriptors of its own, so that
// address space and descriptor limits cannot be tested under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif
