// SPDX-License-Identifier: GPL-3.0-or-later
// The formats the program saves, one row each: the one place that knows what a format is
// called, what its files end in, what it holds, how large a picture it takes, whether it keeps
// transparency, in what unit it keeps a frame's delay and how the save dialog offers it. The
// command line takes its format names, suffixes, limits and the lists in its help and its
// errors from here, the save dialogs their file types, the exports what a format keeps and how
// long its frames last. How a format's file is written stays with the writers, in a row of
// their own for each format (animation_writers.cpp for the animations, chart_picture.cpp for
// the stills, tactile_writers.cpp for the tactile pictures; the sound and the values have one
// format each and so one writer, wav_file.h and values_text.h), so that this table knows no
// writer and the writers may read it. A new format is a row here and its writer with its row
// there.
//
// A format is of a kind, what its file holds: an animation holds the frames of a run, a still
// one frame, a tactile picture one frame as a page to be read by touch, a sound a series of a
// frame as notes, and the values the chart's numbers as a table. Kinds may share a suffix (a
// still and a tactile picture are both .pdf files), so a format is found by its suffix or its
// name among the kinds the one who asks writes; whoever lists formats lists those of the kinds
// it speaks of.
//
// Files of this folder:
//   file_formats  the table of formats and its lookups.
//   pdf_date      a PDF free of the time of day, for both PDF writers.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Every format the program saves, in the order the command line lists them.
enum class TFileFormat { Gif, WebP, Mp4, WebM, Png, Svg, Pdf, TactilePdf, TactileSvg, Wav, Csv };

// What a file holds.
enum class TOutputKind {
    Animation, // the frames of a run
    Still,     // one frame of a run
    Tactile,   // one frame of a run as a page made for touch, labelled in braille
    Sound,     // a series of a frame as notes
    Values,    // the chart's values as a table
};

// What a format keeps of a picture's alpha.
enum class TTransparency {
    None,   // nothing: every pixel is opaque
    OneBit, // each pixel is either transparent or opaque
    Alpha,  // each pixel's alpha as drawn
};

// The area an encoder takes: (width + Margin) x (height + Margin) below Below, where an odd
// side counts one more (a video's sides are even).
struct TAreaLimit {
    int Margin = 0;
    std::int64_t Below = 0;
};

struct TFormatRow {
    TFileFormat Format;
    TOutputKind Kind;
    // The format's short name ("gif"), which --format takes for the kinds it chooses among,
    // and its name in the program's sentences ("GIF"), the same in every language. Each is a
    // row's own within its kind.
    const char* Name;
    const char* Title;
    // The suffixes its files end in, without the dot, none of them another format's of the
    // same kind; the first is the one a name typed without a suffix gets. The rest are null.
    std::array<const char*, 2> Suffixes;
    // A video: frames on a fixed rate of refreshes, shown as the player chooses.
    bool Video = false;
    // The most pixels a side of a picture may have, 0 for no limit of the format's own, and
    // the area its encoder takes, if it has a limit of its own.
    int MaxSide = 0;
    std::optional<TAreaLimit> Area = std::nullopt;
    TTransparency Transparency = TTransparency::None;
    // The most plays the file's loop count holds; 0 when it has none (a player's choice).
    int MaxPlays = 0;
    // A frame's delay is kept in whole units of this many milliseconds (0 for a still), and
    // readers show a delay shorter than ShortestDelayUnits units differently (0: none).
    int TimeUnitMs = 0;
    int ShortestDelayUnits = 0;
    // The save dialog's filter for the format, translated in the context TFileFormat; null
    // for a format that no dialog offers.
    const char* Filter = nullptr;
};

// x264 refuses a side of more than 16384 pixels (its MAX_RESOLUTION), and Debian builds libvpx
// with the same limit (--size-limit=16384x16384); both count the video's even sides. FFmpeg
// refuses a picture whose rows of 8 bytes a pixel and 1024 more, times its height and 128 rows
// more, reach 2^31 - 1 bytes (av_image_check_size): that is (width + 128) x (height + 128) of
// 2^28 or more, on the video's even sides. 16254 x 16254 is the largest square it takes,
// 16384 x 16128 the widest picture. The video writer asks FFmpeg itself before the first frame;
// these figures say in the words of the user what it answers.
inline constexpr int VideoMaxSide = 16384;
inline constexpr TAreaLimit VideoArea{128, std::int64_t(1) << 28};

inline constexpr std::array<TFormatRow, 11> FormatRows = {{
    // A GIF stores its sizes in 16 bits, and its loop count in 16 bits as the plays after the
    // first. Its delays are centiseconds; browsers draw a frame of less than 2 for a tenth of a
    // second. It keeps one bit of alpha (tgif_writer.h says how).
    {.Format = TFileFormat::Gif,
     .Kind = TOutputKind::Animation,
     .Name = "gif",
     .Title = "GIF",
     .Suffixes = {"gif"},
     .MaxSide = 65535,
     .Transparency = TTransparency::OneBit,
     .MaxPlays = 65536,
     .TimeUnitMs = 10,
     .ShortestDelayUnits = 2,
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "Animated GIF (*.gif)")},
    // WebP stores its sizes in 14 bits and its loop count in 16; every pixel's alpha is kept.
    {.Format = TFileFormat::WebP,
     .Kind = TOutputKind::Animation,
     .Name = "webp",
     .Title = "WebP",
     .Suffixes = {"webp"},
     .MaxSide = 16383,
     .Transparency = TTransparency::Alpha,
     .MaxPlays = 65535,
     .TimeUnitMs = 1,
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "Animated WebP (*.webp)")},
    // The videos are 4:2:0, which has no alpha, and have no loop count. The writer lays the
    // delays, in milliseconds, on the video's grid of refreshes.
    {.Format = TFileFormat::Mp4,
     .Kind = TOutputKind::Animation,
     .Name = "mp4",
     .Title = "MP4",
     .Suffixes = {"mp4"},
     .Video = true,
     .MaxSide = VideoMaxSide,
     .Area = VideoArea,
     .TimeUnitMs = 1,
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "MP4 video (*.mp4)")},
    {.Format = TFileFormat::WebM,
     .Kind = TOutputKind::Animation,
     .Name = "webm",
     .Title = "WebM",
     .Suffixes = {"webm"},
     .Video = true,
     .MaxSide = VideoMaxSide,
     .Area = VideoArea,
     .TimeUnitMs = 1,
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "WebM video (*.webm)")},
    // The stills keep every pixel's alpha (a PNG), or draw no background (an SVG, a PDF).
    {.Format = TFileFormat::Png,
     .Kind = TOutputKind::Still,
     .Name = "png",
     .Title = "PNG",
     .Suffixes = {"png"},
     .Transparency = TTransparency::Alpha,
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "PNG image (*.png)")},
    {.Format = TFileFormat::Svg,
     .Kind = TOutputKind::Still,
     .Name = "svg",
     .Title = "SVG",
     .Suffixes = {"svg"},
     .Transparency = TTransparency::Alpha,
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "SVG drawing (*.svg)")},
    {.Format = TFileFormat::Pdf,
     .Kind = TOutputKind::Still,
     .Name = "pdf",
     .Title = "PDF",
     .Suffixes = {"pdf"},
     .Transparency = TTransparency::Alpha,
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "PDF document (*.pdf)")},
    // A tactile picture is a page of paper, black on white, measured in millimetres: none of
    // the limits of a picture's pixels, frames or transparency apply to it. The PDF comes
    // first, as the save dialog offers it first.
    {.Format = TFileFormat::TactilePdf,
     .Kind = TOutputKind::Tactile,
     .Name = "pdf",
     .Title = "PDF",
     .Suffixes = {"pdf"},
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "PDF for swell paper or an embosser (*.pdf)")},
    {.Format = TFileFormat::TactileSvg,
     .Kind = TOutputKind::Tactile,
     .Name = "svg",
     .Title = "SVG",
     .Suffixes = {"svg"},
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "SVG for swell paper or an embosser (*.svg)")},
    // The sound is a WAV file of 16-bit stereo samples (wav_file.h), written from the command
    // line only. How large a grid it plays is the notes' question, not the file's.
    {.Format = TFileFormat::Wav,
     .Kind = TOutputKind::Sound,
     .Name = "wav",
     .Title = "WAV",
     .Suffixes = {"wav"}},
    // The values are comma-separated text (RFC 4180, values_text.h).
    {.Format = TFileFormat::Csv,
     .Kind = TOutputKind::Values,
     .Name = "csv",
     .Title = "CSV",
     .Suffixes = {"csv"},
     .Filter = QT_TRANSLATE_NOOP("TFileFormat", "CSV file (*.csv)")},
}};

[[nodiscard]] constexpr const TFormatRow& FormatRow(TFileFormat Format)
{
    return *std::find_if(FormatRows.begin(), FormatRows.end(),
                         [Format](const TFormatRow& Row) { return Row.Format == Format; });
}

// The most pixels a side may have in every format that limits it: what a saved frame may have
// whatever its format.
[[nodiscard]] constexpr int SmallestMaxSide()
{
    int Side = 0;
    for (const TFormatRow& Row : FormatRows)
        if (Row.MaxSide > 0 && (Side == 0 || Row.MaxSide < Side))
            Side = Row.MaxSide;
    return Side;
}

// The most plays every format with a loop count holds.
[[nodiscard]] constexpr int SmallestMaxPlays()
{
    int Plays = 0;
    for (const TFormatRow& Row : FormatRows)
        if (Row.MaxPlays > 0 && (Plays == 0 || Row.MaxPlays < Plays))
            Plays = Row.MaxPlays;
    return Plays;
}

// The largest side of a square picture Row takes: within its side limit, and within its area
// on even sides.
[[nodiscard]] int LargestSquareSide(const TFormatRow& Row);
// The tallest picture of Width pixels Row takes; 0 when none.
[[nodiscard]] int TallestSide(const TFormatRow& Row, int Width);

// The formats whose rows pass Test, in the table's order.
template <typename TTest> [[nodiscard]] std::vector<TFileFormat> FormatsWhere(TTest Test)
{
    std::vector<TFileFormat> Formats;
    for (const TFormatRow& Row : FormatRows)
        if (Test(Row))
            Formats.push_back(Row.Format);
    return Formats;
}
[[nodiscard]] std::vector<TFileFormat> FormatsOf(TOutputKind Kind);
// The formats of any of Kinds, in the table's order.
[[nodiscard]] std::vector<TFileFormat> FormatsOf(std::span<const TOutputKind> Kinds);
// The formats of Kind that keep transparency, or, KeepTransparency false, those that do not.
[[nodiscard]] std::vector<TFileFormat> FormatsOf(TOutputKind Kind, bool KeepTransparency);

// The format of one of Kinds that Name stands for, in any letter case, the first in the
// table's order; none for another name.
[[nodiscard]] std::optional<TFileFormat> FormatNamed(QStringView Name,
                                                     std::span<const TOutputKind> Kinds);
// The format of Kind whose files end in Suffix (without the dot, in any letter case); none when
// no such format has it.
[[nodiscard]] std::optional<TFileFormat> FormatWithSuffix(QStringView Suffix, TOutputKind Kind);
// The format of Kind that FileName's suffix names; none when it names none.
[[nodiscard]] std::optional<TFileFormat> FormatOfFile(const QString& FileName, TOutputKind Kind);
// The format of one of Kinds that FileName's suffix names, the first in the table's order;
// none when it names none.
[[nodiscard]] std::optional<TFileFormat> FormatOfFile(const QString& FileName,
                                                      std::span<const TOutputKind> Kinds);

// The first suffix of Format, the one a saved file gets.
[[nodiscard]] QString SuffixOf(TFileFormat Format);
// The save dialog's filter for Format, in the user's language: "Animated GIF (*.gif)"; empty
// for a format that no dialog offers.
[[nodiscard]] QString FilterOf(TFileFormat Format);

// How each format of a list is named.
enum class TListItem {
    Name,           // gif
    Title,          // GIF
    Suffix,         // .gif
    TitleAndSuffix, // GIF (.gif)
};
// How the names are joined. The ones before a noun stand in front of the word for what they
// are ("MP4 and WebM videos"): languages that join the names to that word, as German does
// ("MP4- und WebM-Videos"), join them in their own way there.
enum class TListWords {
    And,           // GIF, WebP and MP4
    Or,            // GIF, WebP or MP4
    Commas,        // GIF, WebP, MP4
    AndBeforeNoun, // MP4 and WebM (videos)
    OrBeforeNoun,  // .mp4 or .webm (video)
};
// Formats named as Item says, joined in the user's language as Words says, for a sentence
// that lists them: "GIF (.gif), WebP (.webp) and MP4 (.mp4)".
[[nodiscard]] QString FormatList(const std::vector<TFileFormat>& Formats, TListItem Item,
                                 TListWords Words);
