// SPDX-License-Identifier: GPL-3.0-or-later
// Braille through liblouis: the cells of the page's words in the codes it writes them in, read
// back to the same words, and the tables that cannot be had.
#include "braille_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

QString Unicode(const std::vector<TBrailleCell>& Cells)
{
    QString Text;
    for (const TBrailleCell Cell : Cells)
        Text += QChar(BrailleCharacter(Cell));
    return Text;
}

struct TTranslationCase {
    const char* Name;
    const char* Table;
    const char* Text;
    // The cells as the code writes them: in UEB and German Basisschrift alike h is dots 125, a
    // number starts with the number sign (3456) and its digits are a to j; UEB marks a capital
    // with dot 6 and writes the decimal point as 256, German the point as dot 3.
    const char16_t* Braille;
    const char* ReadBack;
};

const TTranslationCase TranslationCases[] = {
    {"UebWordAndNumber", "en-ueb-g1.ctb", "height 10", u"⠓⠑⠊⠛⠓⠞⠀⠼⠁⠚", "height 10"},
    {"UebCapital", "en-ueb-g1.ctb", "Top view", u"⠠⠞⠕⠏⠀⠧⠊⠑⠺", "Top view"},
    {"UebDecimalPoint", "en-ueb-g1.ctb", "11.97", u"⠼⠁⠁⠲⠊⠛", "11.97"},
    {"UebUncontracted", "en-ueb-g1.ctb", "the edge", u"⠞⠓⠑⠀⠑⠙⠛⠑", "the edge"},
    {"GermanUmlaut", "de-g0.utb", "Höhe 10", u"⠓⠪⠓⠑⠀⠼⠁⠚", "höhe 10"},
    {"GermanSharpS", "de-g0.utb", "Gaußsche", u"⠛⠁⠥⠮⠎⠉⠓⠑", "gaußsche"},
    {"GermanDecimalPoint", "de-g0.utb", "11.97", u"⠼⠁⠁⠄⠊⠛", "11.97"},
};

class TBrailleTranslation : public ::testing::TestWithParam<TTranslationCase> {};

TEST_P(TBrailleTranslation, WritesTheCodesCellsAndReadsThemBack)
{
    const TTranslationCase& C = GetParam();
    const std::optional<TBrailleTable> Table = TBrailleTable::Open(QString::fromLatin1(C.Table));
    ASSERT_TRUE(Table);
    const TBrailleText Braille = Table->Translate(QString::fromUtf8(C.Text));
    ASSERT_FALSE(Braille.Error) << Braille.Error.Reason().toStdString();
    EXPECT_EQ(Unicode(Braille.Cells), QString::fromUtf16(C.Braille));
    EXPECT_EQ(Table->BackTranslate(Unicode(Braille.Cells)), QString::fromUtf8(C.ReadBack));
}

INSTANTIATE_TEST_SUITE_P(Rows, TBrailleTranslation, ::testing::ValuesIn(TranslationCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(BrailleTable, OneThatCannotBeHadIsNone)
{
    for (const char* Name :
         {"no-such-table.ctb", "", "en-ueb-g1.ctb,no-such-table.ctb", "/etc/hostname"}) {
        SCOPED_TRACE(Name);
        EXPECT_FALSE(TBrailleTable::Open(QString::fromLatin1(Name)));
    }
    EXPECT_TRUE(TBrailleTable::Open(QStringLiteral("en-ueb-g1.ctb")));
    EXPECT_TRUE(TBrailleTable::Open(QStringLiteral("de-g0.utb")));
}

TEST(BrailleTable, TheEmptyCellIsASpaceAndTheBlockStartsAtU2800)
{
    EXPECT_EQ(BrailleCharacter(0), u'\u2800');
    EXPECT_EQ(BrailleCharacter(0x3F), u'\u283F');
    const std::optional<TBrailleTable> Table = TBrailleTable::Open(QStringLiteral("en-ueb-g1.ctb"));
    ASSERT_TRUE(Table);
    const TBrailleText Braille = Table->Translate(QStringLiteral("a b"));
    ASSERT_EQ(Braille.Cells.size(), 3U);
    EXPECT_EQ(Braille.Cells[1], 0);
}

TEST(BrailleTable, ATextOfManyCellsACharacterIsTranslatedWhole)
{
    // A character the table does not know is written as its code, eight cells: far more than
    // the first room liblouis is given, so the translation is tried again in more, never cut.
    const std::optional<TBrailleTable> Table = TBrailleTable::Open(QStringLiteral("en-ueb-g1.ctb"));
    ASSERT_TRUE(Table);
    const QString Unknown(QChar(0xE000));
    const TBrailleText One = Table->Translate(Unknown);
    ASSERT_FALSE(One.Error);
    ASSERT_GT(One.Cells.size(), 4U);
    const TBrailleText Many = Table->Translate(Unknown.repeated(600));
    ASSERT_FALSE(Many.Error);
    std::vector<TBrailleCell> Expected;
    for (int I = 0; I < 600; ++I)
        Expected.insert(Expected.end(), One.Cells.begin(), One.Cells.end());
    EXPECT_EQ(Many.Cells.size(), Expected.size());
    EXPECT_TRUE(Many.Cells == Expected);
}

} // namespace
