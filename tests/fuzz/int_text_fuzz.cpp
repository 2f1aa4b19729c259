// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to TextToInt and checks it against a reference of the same reading rule
// written another way; a mismatch traps so libFuzzer keeps the input.
#include "int_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

__extension__ typedef __int128 TWide;

enum class TState { Blanks, Signed, Decimal, HexStart, Hex };

// One pass through a state machine with a 128-bit magnitude, the range checked only at the end
// (TextToInt splits on the prefix first and checks each digit against the limit).
[[nodiscard]] std::optional<std::int32_t> Reference(std::u16string_view Text)
{
    // Far beyond every 32-bit answer, and small enough that a further digit cannot overflow.
    constexpr TWide Saturated = TWide{1} << 40;
    constexpr std::u16string_view HexDigits = u"0123456789abcdef0123456789ABCDEF";
    TState State = TState::Blanks;
    bool Negative = false;
    TWide Magnitude = 0;
    std::size_t DecimalDigits = 0;
    const auto Append = [&](int Base, std::size_t Digit) {
        Magnitude = std::min(Magnitude * Base + static_cast<TWide>(Digit), Saturated);
    };
    for (const char16_t Char : Text) {
        const bool IsDecimal = Char >= u'0' && Char <= u'9';
        switch (State) {
        case TState::Blanks:
            if (Char == u' ')
                break;
            if (Char == u'+' || Char == u'-') {
                Negative = Char == u'-';
                State = TState::Signed;
                break;
            }
            [[fallthrough]];
        case TState::Signed:
        case TState::Decimal:
            if (IsDecimal) {
                Append(10, Char - u'0');
                ++DecimalDigits;
                State = TState::Decimal;
            } else if (Char == u'$' && DecimalDigits == 0)
                State = TState::HexStart;
            // "x" starts the hexadecimal digits right after the sign, or after a lone "0".
            else if ((Char == u'x' || Char == u'X') &&
                     (DecimalDigits == 0 || (DecimalDigits == 1 && Magnitude == 0)))
                State = TState::HexStart;
            else
                return std::nullopt;
            break;
        case TState::HexStart:
        case TState::Hex: {
            const std::size_t Position = HexDigits.find(Char);
            if (Position == std::u16string_view::npos)
                return std::nullopt;
            Append(16, Position % 16);
            State = TState::Hex;
            break;
        }
        }
    }
    const TWide Value = Negative ? -Magnitude : Magnitude;
    constexpr TWide TwoTo32 = TWide{1} << 32;
    switch (State) {
    case TState::Decimal:
        if (Value < INT32_MIN || Value > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(Value);
    case TState::Hex: {
        // A 32-bit pattern, negated modulo 2^32 and read as two's complement.
        if (Magnitude >= TwoTo32)
            return std::nullopt;
        const TWide Pattern = (Value % TwoTo32 + TwoTo32) % TwoTo32;
        return static_cast<std::int32_t>(Pattern >= TwoTo32 / 2 ? Pattern - TwoTo32 : Pattern);
    }
    default:
        return std::nullopt;
    }
}

void Check(std::u16string_view Text)
{
    const std::optional<std::int32_t> Read = TextToInt(Text);
    if (Read != Reference(Text))
        __builtin_trap();
    // A value that converts must come back from its own decimal spelling.
    if (Read) {
        const std::string Decimal = std::to_string(*Read);
        if (TextToInt(std::u16string(Decimal.begin(), Decimal.end())) != Read)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // The bytes as Latin-1 text.
    Check(std::u16string(Data, Data + Size));

    // Pairs of bytes as UTF-16 code units, little end first: reaches every code unit.
    std::u16string Units;
    for (std::size_t I = 0; I + 1 < Size; I += 2)
        Units.push_back(static_cast<char16_t>(Data[I] | Data[I + 1] << 8));
    Check(Units);

    // Bytes folded onto the characters the rule cares about, so that signs before prefixes and
    // the 32-bit edges come up far more often than from random bytes.
    constexpr std::u16string_view Alphabet = u" +-$xX0123456789aAfFg\t\u00A0\uFF10";
    std::u16string Folded;
    for (std::size_t I = 0; I < Size; ++I)
        Folded.push_back(Alphabet[Data[I] % Alphabet.size()]);
    Check(Folded);
    return 0;
}
