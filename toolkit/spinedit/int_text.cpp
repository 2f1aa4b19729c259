// SPDX-License-Identifier: GPL-3.0-or-later
#include "int_text.h"

#include <algorithm>

namespace {

[[nodiscard]] int DigitValue(char16_t Char, int Base)
{
    // Starting at Base makes any other character fail the final comparison and come out as -1,
    // just as 'a' (10) does in base 10.
    int Value = Base;
    if (Char >= u'0' && Char <= u'9')
        Value = Char - u'0';
    else if (Char >= u'a' && Char <= u'f')
        Value = Char - u'a' + 10;
    else if (Char >= u'A' && Char <= u'F')
        Value = Char - u'A' + 10;
    return Value < Base ? Value : -1;
}

[[nodiscard]] std::optional<std::int32_t> DecimalToInt(std::u16string_view Digits, bool Negative)
{
    // The magnitude may reach 2^31 only when the sign makes it INT32_MIN.
    const std::uint32_t Limit = Negative ? 0x8000'0000u : 0x7FFF'FFFFu;
    if (Digits.empty())
        return std::nullopt;
    std::uint32_t Magnitude = 0;
    for (const char16_t Char : Digits) {
        const int Digit = DigitValue(Char, 10);
        // Tests Magnitude * 10 + Digit against Limit without overflowing. For "2147483648" the
        // last step compares 214748364 with (2147483647 - 8) / 10 = 214748363 and refuses; with a
        // minus sign the bound is 214748364 and it passes.
        if (Digit < 0 || Magnitude > (Limit - static_cast<std::uint32_t>(Digit)) / 10)
            return std::nullopt;
        Magnitude = Magnitude * 10 + static_cast<std::uint32_t>(Digit);
    }
    // Conversion to int32 is modular (C++20), which turns 2^31 negated into INT32_MIN.
    return static_cast<std::int32_t>(Negative ? 0u - Magnitude : Magnitude);
}

[[nodiscard]] std::optional<std::int32_t> HexToInt(std::u16string_view Digits, bool Negative)
{
    if (Digits.empty())
        return std::nullopt;
    std::uint32_t Pattern = 0;
    for (const char16_t Char : Digits) {
        const int Digit = DigitValue(Char, 16);
        // A set top nibble would be lost in the shift. Leading zeros don't count towards the eight
        // digits.
        if (Digit < 0 || Pattern > 0x0FFF'FFFFu)
            return std::nullopt;
        Pattern = Pattern << 4 | static_cast<std::uint32_t>(Digit);
    }
    // The digits are a bit pattern, not a magnitude: FFFFFFFF gives -1, and with a minus sign 1.
    return static_cast<std::int32_t>(Negative ? 0u - Pattern : Pattern);
}

} // namespace

std::optional<std::int32_t> TextToInt(std::u16string_view Text)
{
    // For empty or all-blank text the search returns npos, which substr would throw on; min makes
    // Rest empty instead, and DecimalToInt refuses it. Trailing spaces are not skipped, so they
    // fail as digits.
    std::u16string_view Rest = Text.substr(std::min(Text.find_first_not_of(u' '), Text.size()));
    const bool Negative = Rest.starts_with(u'-');
    if (Negative || Rest.starts_with(u'+'))
        Rest.remove_prefix(1);
    if (Rest.starts_with(u'$') || Rest.starts_with(u'x') || Rest.starts_with(u'X'))
        return HexToInt(Rest.substr(1), Negative);
    if (Rest.starts_with(u"0x") || Rest.starts_with(u"0X"))
        return HexToInt(Rest.substr(2), Negative);
    return DecimalToInt(Rest, Negative);
}
