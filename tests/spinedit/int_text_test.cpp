// SPDX-License-Identifier: GPL-3.0-or-later
#include "int_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Feeds a table of UTF-16 strings to TextToInt and compares each result with an optional 32-bit
// number, nullopt standing for text that does not convert. The rows take the accepted text apart
// from left to right: leading spaces, one sign, one hex prefix, digits, then the end. A single
// test walks the table and checks with EXPECT, so a wrong row is reported by name and the rows
// after it still run.
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

struct TTextCase {
    const char* Name;
    // Carries its own length, so the rows with an embedded or a trailing NUL reach the function
    // whole. Those rows are built from character lists because a plain literal, converted through
    // a pointer, would end at the first NUL.
    std::u16string Text;
    std::optional<std::int32_t> Expected;
};

// Decimal text is checked against the signed range together with its sign: 2147483648 has no
// result, while -2147483648 does. Hex digits fill a 32-bit pattern instead, so $80000000 is the
// smallest int32 and $FFFFFFFF is -1. A minus then negates that pattern modulo 2^32: -$FFFFFFFF
// gives 1 and -$80000000 gives itself. Leading zeros do not count towards overflow, hence the rows
// with a thousand of them.
const std::vector<TTextCase> TextCases = {
    {"empty", u"", std::nullopt},
    {"spaces only", u"   ", std::nullopt},
    {"leading spaces skipped", u"   42", 42},
    {"leading tab is not a space", u"\t42", std::nullopt},
    {"tab after spaces", u"  \t42", std::nullopt},
    {"leading no-break space is not a space", u"\u00A042", std::nullopt},
    {"lone plus", u"+", std::nullopt},
    {"lone minus", u"-", std::nullopt},
    {"spaces then lone sign", u"  -", std::nullopt},
    {"plus sign", u"+20", 20},
    {"minus sign", u"-3", -3},
    {"spaces before the sign", u"  -3", -3},
    {"space between sign and digits", u"- 3", std::nullopt},
    {"two signs", u"+-3", std::nullopt},
    {"zero", u"0", 0},
    {"minus zero", u"-0", 0},
    {"leading zeros", u"00020", 20},
    {"hex after dollar", u"$14", 20},
    {"hex after x", u"x14", 20},
    {"hex after X", u"X14", 20},
    {"hex after 0x", u"0x14", 20},
    {"hex after 0X", u"0X14", 20},
    {"dollar alone", u"$", std::nullopt},
    {"x alone", u"x", std::nullopt},
    {"0x alone", u"0x", std::nullopt},
    {"0X alone", u"0X", std::nullopt},
    {"sign then dollar alone", u"-$", std::nullopt},
    {"minus before dollar negates", u"-$14", -20},
    {"plus before 0x", u"+0x14", 20},
    {"minus before x", u"-x14", -20},
    {"space after the prefix", u"$ 14", std::nullopt},
    {"two prefixes", u"$0x14", std::nullopt},
    {"prefix after two zeros is garbage", u"00x14", std::nullopt},
    {"x after decimal digits", u"1x5", std::nullopt},
    {"lowercase hex digits", u"$abcdef", 0xABCDEF},
    {"uppercase hex digits", u"$ABCDEF", 0xABCDEF},
    {"mixed-case hex digits", u"0xDeAd", 0xDEAD},
    {"g is not a hex digit", u"$1g", std::nullopt},
    {"hex digits without a prefix", u"1F", std::nullopt},
    {"largest int32", u"2147483647", Int32Max},
    {"largest int32 with plus", u"+2147483647", Int32Max},
    {"smallest int32", u"-2147483648", Int32Min},
    {"one beyond the largest", u"2147483648", std::nullopt},
    {"one beyond the smallest", u"-2147483649", std::nullopt},
    {"2^32 + 20 must not wrap to 20", u"4294967316", std::nullopt},
    {"many digits", u"99999999999999999999999", std::nullopt},
    {"hex largest positive", u"$7FFFFFFF", Int32Max},
    {"hex high bit is the smallest int32", u"$80000000", Int32Min},
    {"hex all ones is -1", u"$FFFFFFFF", -1},
    {"hex all ones negated is 1", u"-$FFFFFFFF", 1},
    {"hex high bit negated stays", u"-$80000000", Int32Min},
    {"hex beyond 32 bits", u"$100000000", std::nullopt},
    {"hex beyond 32 bits, all ones", u"0x1FFFFFFFF", std::nullopt},
    {"hex leading zeros beyond eight digits", u"$000000000014", 20},
    {"trailing space", u"20 ", std::nullopt},
    {"trailing garbage", u"20abc", std::nullopt},
    {"decimal point", u"1.5", std::nullopt},
    {"decimal comma", u"1,5", std::nullopt},
    {"exponent", u"1e3", std::nullopt},
    {"embedded NUL", std::u16string{u'2', u'\0', u'0'}, std::nullopt},
    {"trailing NUL", std::u16string{u'2', u'0', u'\0'}, std::nullopt},
    {"full-width digits", u"\uFF12\uFF10", std::nullopt},
    {"Arabic-Indic digits", u"\u0662\u0660", std::nullopt},
    {"superscript two", u"\u00B2", std::nullopt},
    {"full-width hex prefix", u"\uFF0414", std::nullopt},
    {"many leading zeros", std::u16string(1000, u'0') + u"20", 20},
    {"many leading zeros, then beyond range", u"-" + std::u16string(1000, u'0') + u"2147483649",
     std::nullopt},
    {"many leading zeros, then the smallest int32",
     u"-" + std::u16string(1000, u'0') + u"2147483648", Int32Min},
    {"many hex leading zeros", u"$" + std::u16string(1000, u'0') + u"FFFFFFFF", -1},
};

TEST(TextToInt, ConvertsAsThePlatformDoes)
{
    for (const auto& Case : TextCases) {
        SCOPED_TRACE(Case.Name);
        // Compares optionals, so a failed conversion (nullopt) and a converted 0 stay distinct: an
        // empty text must not pass for "0".
        EXPECT_EQ(TextToInt(Case.Text), Case.Expected);
    }
}

} // namespace
