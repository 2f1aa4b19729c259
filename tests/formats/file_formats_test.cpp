// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the formats: one row for each format, found by its name and by its files'
// suffixes in any letter case; the limits every format keeps, and those of the videos, as the
// rows give them; and the lists of formats as the help and the errors write them.
#include "file_formats.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(FileFormats, EachFormatHasOneRowAndNamesAndSuffixesOfItsOwn)
{
    std::set<std::string> Names, Suffixes;
    for (const TFormatRow& Row : FormatRows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(&FormatRow(Row.Format), &Row);
        EXPECT_TRUE(Names.insert(Row.Name).second);
        for (const char* Suffix : Row.Suffixes) {
            if (Suffix) {
                EXPECT_TRUE(Suffixes.insert(Suffix).second) << Suffix;
            }
        }
        ASSERT_NE(Row.Suffixes[0], nullptr);
        // An animation's frames are timed; a still has no time.
        EXPECT_EQ(Row.TimeUnitMs > 0, Row.Kind == TOutputKind::Animation);
        // What the save dialog adds to a name is what its filter offers.
        EXPECT_NE(std::string(Row.Filter).find(std::string("(*.") + Row.Suffixes[0] + ")"),
                  std::string::npos)
            << Row.Filter;
    }
}

struct TLookupRow {
    const char* Name;
    const char* Given;
    std::optional<TFileFormat> Named;     // FormatNamed(Given)
    const char* FileName;                 // for FormatOfFile
    std::optional<TFileFormat> OfFile;    // of any kind
    std::optional<TFileFormat> Animation; // of the animations
    std::optional<TFileFormat> Still;     // of the stills
};

TEST(FileFormats, NamesAndSuffixesAreFoundInAnyLetterCase)
{
    const TLookupRow Rows[] = {
        {"gif", "gif", TFileFormat::Gif, "bell.gif", TFileFormat::Gif, TFileFormat::Gif, {}},
        {"upper case",
         "WEBM",
         TFileFormat::WebM,
         "BELL.WEBM",
         TFileFormat::WebM,
         TFileFormat::WebM,
         {}},
        {"mixed case", "Png", TFileFormat::Png, "Bell.Png", TFileFormat::Png, {}, TFileFormat::Png},
        {"a folder with a dot",
         "pdf",
         TFileFormat::Pdf,
         "a.gif/chart.pdf",
         TFileFormat::Pdf,
         {},
         TFileFormat::Pdf},
        {"unknown", "tiff", {}, "chart.tiff", {}, {}, {}},
        {"no suffix", "", {}, "chart", {}, {}, {}},
        {"the last suffix counts", "gz", {}, "chart.png.gz", {}, {}, {}},
        {"a dot is no name", ".gif", {}, "chart.", {}, {}, {}},
    };
    for (const TLookupRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(FormatNamed(QString::fromUtf8(Row.Given)), Row.Named);
        const QString File = QString::fromUtf8(Row.FileName);
        EXPECT_EQ(FormatOfFile(File), Row.OfFile);
        EXPECT_EQ(FormatOfFile(File, TOutputKind::Animation), Row.Animation);
        EXPECT_EQ(FormatOfFile(File, TOutputKind::Still), Row.Still);
    }
}

TEST(FileFormats, KindsAndTransparencyListTheirFormatsInTheTablesOrder)
{
    using F = TFileFormat;
    EXPECT_EQ(FormatsOf(TOutputKind::Animation),
              (std::vector<F>{F::Gif, F::WebP, F::Mp4, F::WebM}));
    EXPECT_EQ(FormatsOf(TOutputKind::Still), (std::vector<F>{F::Png, F::Svg, F::Pdf}));
    EXPECT_EQ(FormatsOf(TOutputKind::Animation, true), (std::vector<F>{F::Gif, F::WebP}));
    EXPECT_EQ(FormatsOf(TOutputKind::Animation, false), (std::vector<F>{F::Mp4, F::WebM}));
    EXPECT_EQ(FormatsOf(TOutputKind::Still, false), std::vector<F>());
}

// The limits the command line and the refusals state, as they follow from the rows: every
// format takes WebP's sides and WebP's plays; a video's area leaves 16254 a side as a square
// and 16128 rows at the widest the command line takes.
TEST(FileFormats, TheLimitsFollowFromTheRows)
{
    EXPECT_EQ(SmallestMaxSide(), 16383);
    EXPECT_EQ(SmallestMaxPlays(), 65535);
    struct TCase {
        TFileFormat Format;
        int Square;
        int Width;
        int Tallest;
    };
    const TCase Cases[] = {
        {TFileFormat::Mp4, 16254, 16383, 16128},
        {TFileFormat::WebM, 16254, 16384, 16128},
        // An odd width counts as the even one above it.
        {TFileFormat::Mp4, 16254, 16129, 16382},
        {TFileFormat::Mp4, 16254, 16385, 0},
        {TFileFormat::Gif, 65535, 65535, 65535},
        {TFileFormat::WebP, 16383, 16384, 0},
    };
    for (const TCase& Case : Cases) {
        const TFormatRow& Row = FormatRow(Case.Format);
        SCOPED_TRACE(std::string(Row.Name) + " at " + std::to_string(Case.Width));
        EXPECT_EQ(LargestSquareSide(Row), Case.Square);
        EXPECT_EQ(TallestSide(Row, Case.Width), Case.Tallest);
    }
}

struct TListRow {
    const char* Name;
    std::vector<TFileFormat> Formats;
    TListItem Item;
    TListWords Words;
    const char* Text;
};

TEST(FileFormats, ListsAreWrittenAsSentencesWriteThem)
{
    using F = TFileFormat;
    const TListRow Rows[] = {
        {"none", {}, TListItem::Title, TListWords::And, ""},
        {"one", {F::Gif}, TListItem::Title, TListWords::And, "GIF"},
        {"two", {F::Mp4, F::WebM}, TListItem::Title, TListWords::And, "MP4 and WebM"},
        {"names with or",
         {F::Gif, F::WebP, F::Mp4},
         TListItem::Name,
         TListWords::Or,
         "gif, webp or mp4"},
        {"suffixes",
         {F::Png, F::Svg, F::Pdf},
         TListItem::Suffix,
         TListWords::Or,
         ".png, .svg or .pdf"},
        {"commas only",
         {F::Png, F::Svg, F::Gif},
         TListItem::Title,
         TListWords::Commas,
         "PNG, SVG, GIF"},
        {"titles and suffixes",
         {F::Gif, F::WebP, F::Mp4, F::WebM},
         TListItem::TitleAndSuffix,
         TListWords::And,
         "GIF (.gif), WebP (.webp), MP4 (.mp4) and WebM (.webm)"},
        {"before a noun",
         {F::Png, F::Svg, F::Pdf},
         TListItem::Title,
         TListWords::AndBeforeNoun,
         "PNG, SVG and PDF"},
        {"or before a noun",
         {F::Mp4, F::WebM},
         TListItem::Suffix,
         TListWords::OrBeforeNoun,
         ".mp4 or .webm"},
    };
    for (const TListRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(FormatList(Row.Formats, Row.Item, Row.Words).toStdString(), Row.Text);
    }
}

} // namespace
