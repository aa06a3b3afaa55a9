#pragma once
// ZB_ADDRESS_SANITIZER is 1 in a build with the address sanitizer: GCC names it with
// __SANITIZE_ADDRESS__, clang only through __has_feature.

#if defined(__SANITIZE_ADDRESS__)
#define ZB_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZB_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ZB_ADDRESS_SANITIZER
#define ZB_ADDRESS_SANITIZER 0
#endif
