// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the tests run under AddressSanitizer, where a failed allocation ends the process,
// freed memory sits in quarantine and everything is slower. GCC says so with
// __SANITIZE_ADDRESS__; clang only answers through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
