// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the formats: one row for each format, found by its name and by its files'
// suffixes in any letter case among the kinds asked for; the limits every format keeps, and
// those of the videos, as the rows give them; and the lists of formats as the help and the
// errors write them.
#include "file_formats.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(FileFormats, EachFormatHasOneRowAndNamesAndSuffixesOfItsOwnWithinItsKind)
{
    // Kinds may share a suffix (a still and a tactile picture are both PDF), never two
    // formats of one kind, which the suffix alone tells apart.
    std::set<std::pair<TOutputKind, std::string>> Names, Suffixes;
    for (const TFormatRow& Row : FormatRows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(&FormatRow(Row.Format), &Row);
        EXPECT_TRUE(Names.insert({Row.Kind, Row.Name}).second);
        for (const char* Suffix : Row.Suffixes) {
            if (Suffix) {
                EXPECT_TRUE(Suffixes.insert({Row.Kind, Suffix}).second) << Suffix;
            }
        }
        ASSERT_NE(Row.Suffixes[0], nullptr);
        // An animation's frames are timed; a still has no time.
        EXPECT_EQ(Row.TimeUnitMs > 0, Row.Kind == TOutputKind::Animation);
        // The sound is saved from the command line alone; every other format is offered by a
        // save dialog, and what the dialog adds to a name is what its filter offers.
        ASSERT_EQ(Row.Filter == nullptr, Row.Kind == TOutputKind::Sound);
        if (Row.Filter) {
            EXPECT_NE(std::string(Row.Filter).find(std::string("(*.") + Row.Suffixes[0] + ")"),
                      std::string::npos)
                << Row.Filter;
        }
        EXPECT_EQ(FilterOf(Row.Format).isEmpty(), Row.Filter == nullptr);
    }
}

// The kinds --format chooses among.
constexpr TOutputKind AnimationsAndStills[] = {TOutputKind::Animation, TOutputKind::Still};

struct TLookupRow {
    const char* Name;
    const char* Given;
    std::optional<TFileFormat> Named;     // FormatNamed(Given) among the animations and stills
    const char* FileName;                 // for FormatOfFile
    std::optional<TFileFormat> OfFile;    // of the animations and the stills
    std::optional<TFileFormat> Animation; // of the animations
    std::optional<TFileFormat> Still;     // of the stills
    std::optional<TFileFormat> Tactile;   // of the tactile pictures
    std::optional<TFileFormat> Sound;     // of the sounds
    std::optional<TFileFormat> Values;    // of the values
};

TEST(FileFormats, NamesAndSuffixesAreFoundInAnyLetterCase)
{
    const TLookupRow Rows[] = {
        {"gif",
         "gif",
         TFileFormat::Gif,
         "bell.gif",
         TFileFormat::Gif,
         TFileFormat::Gif,
         {},
         {},
         {},
         {}},
        {"upper case",
         "WEBM",
         TFileFormat::WebM,
         "BELL.WEBM",
         TFileFormat::WebM,
         TFileFormat::WebM,
         {},
         {},
         {},
         {}},
        {"mixed case",
         "Png",
         TFileFormat::Png,
         "Bell.Png",
         TFileFormat::Png,
         {},
         TFileFormat::Png,
         {},
         {},
         {}},
        // A PDF is a still or a tactile picture, as the one who asks writes.
        {"a folder with a dot",
         "pdf",
         TFileFormat::Pdf,
         "a.gif/chart.pdf",
         TFileFormat::Pdf,
         {},
         TFileFormat::Pdf,
         TFileFormat::TactilePdf,
         {},
         {}},
        {"a tactile svg",
         "SVG",
         TFileFormat::Svg,
         "page.Svg",
         TFileFormat::Svg,
         {},
         TFileFormat::Svg,
         TFileFormat::TactileSvg,
         {},
         {}},
        // The sound and the values are found by their suffixes, but --format names neither.
        {"a sound", "wav", {}, "bell.WAV", {}, {}, {}, {}, TFileFormat::Wav, {}},
        {"the values", "csv", {}, "values.csv", {}, {}, {}, {}, {}, TFileFormat::Csv},
        {"unknown", "tiff", {}, "chart.tiff", {}, {}, {}, {}, {}, {}},
        {"no suffix", "", {}, "chart", {}, {}, {}, {}, {}, {}},
        {"the last suffix counts", "gz", {}, "chart.png.gz", {}, {}, {}, {}, {}, {}},
        {"a dot is no name", ".gif", {}, "chart.", {}, {}, {}, {}, {}, {}},
    };
    for (const TLookupRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(FormatNamed(QString::fromUtf8(Row.Given), AnimationsAndStills), Row.Named);
        const QString File = QString::fromUtf8(Row.FileName);
        EXPECT_EQ(FormatOfFile(File, AnimationsAndStills), Row.OfFile);
        EXPECT_EQ(FormatOfFile(File, TOutputKind::Animation), Row.Animation);
        EXPECT_EQ(FormatOfFile(File, TOutputKind::Still), Row.Still);
        EXPECT_EQ(FormatOfFile(File, TOutputKind::Tactile), Row.Tactile);
        EXPECT_EQ(FormatOfFile(File, TOutputKind::Sound), Row.Sound);
        EXPECT_EQ(FormatOfFile(File, TOutputKind::Values), Row.Values);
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
    EXPECT_EQ(FormatsOf(TOutputKind::Tactile), (std::vector<F>{F::TactilePdf, F::TactileSvg}));
    EXPECT_EQ(FormatsOf(TOutputKind::Sound), std::vector<F>{F::Wav});
    EXPECT_EQ(FormatsOf(TOutputKind::Values), std::vector<F>{F::Csv});
    EXPECT_EQ(FormatsOf(AnimationsAndStills),
              (std::vector<F>{F::Gif, F::WebP, F::Mp4, F::WebM, F::Png, F::Svg, F::Pdf}));
}

// A tactile picture is a page in millimetres, the sound samples and the values text: none of
// the limits of a picture's pixels, loops or delays applies to them, so that the limits every
// format keeps stay those of the pictures.
TEST(FileFormats, TheTactilePictureTheSoundAndTheValuesHaveNoPictureLimits)
{
    for (const TOutputKind Kind : {TOutputKind::Tactile, TOutputKind::Sound, TOutputKind::Values})
        for (const TFileFormat Format : FormatsOf(Kind)) {
            const TFormatRow& Row = FormatRow(Format);
            SCOPED_TRACE(Row.Name);
            EXPECT_EQ(Row.MaxSide, 0);
            EXPECT_FALSE(Row.Area);
            EXPECT_EQ(Row.Transparency, TTransparency::None);
            EXPECT_EQ(Row.MaxPlays, 0);
            EXPECT_FALSE(Row.Video);
            EXPECT_EQ(Row.TimeUnitMs, 0);
        }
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
        {"the tactile picture's suffixes",
         {F::TactilePdf, F::TactileSvg},
         TListItem::Suffix,
         TListWords::OrBeforeNoun,
         ".pdf or .svg"},
        {"the tactile picture's formats",
         {F::TactilePdf, F::TactileSvg},
         TListItem::TitleAndSuffix,
         TListWords::Or,
         "PDF (.pdf) or SVG (.svg)"},
        {"the sound alone", {F::Wav}, TListItem::Suffix, TListWords::Or, ".wav"},
    };
    for (const TListRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(FormatList(Row.Formats, Row.Item, Row.Words).toStdString(), Row.Text);
    }
}

} // namespace
