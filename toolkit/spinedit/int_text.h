// SPDX-License-Identifier: GPL-3.0-or-later
// Text-to-number reading of the size control, in plain C++ so the fuzzer and
// the tests use the very code the control runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The platform's text-to-int32 conversion: leading spaces skipped, then an optional sign and
// decimal digits, or hexadecimal digits after a "$", "x", "X", "0x" or "0X" prefix. Anything
// else (empty, lone sign, trailing garbage, out of 32-bit range) does not convert.
//
// At the edges:
// - Only U+0020 counts as a leading space; a tab or any other blank is garbage.
// - Decimal digits are ASCII 0-9 only and must give a value in INT32_MIN..INT32_MAX; any number
//   of leading zeros is fine.
// - Hexadecimal digits (0-9, a-f, A-F) give a 32-bit pattern up to $FFFFFFFF read as two's
//   complement: $7FFFFFFF is INT32_MAX, $80000000 is INT32_MIN, $FFFFFFFF is -1. More
//   significant digits than eight do not convert; leading zeros are fine.
// - A sign may come before the hexadecimal prefix and negates the pattern modulo 2^32:
//   "-$14" is -20, "-$FFFFFFFF" is 1.
// - A prefix without digits ("$", "0x", "-x") does not convert; "0" alone is decimal zero.
[[nodiscard]] std::optional<std::int32_t> TextToInt(std::u16string_view Text);
