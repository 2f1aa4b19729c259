// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: read whole before anything asks for a display, usage errors
// answered as command-line tools answer them, a display that cannot open told in one line, and
// the file dialog's settings written nowhere.
#include "application_start.h"
#include "command_output.h"
#include "program_options.h"
#include "session_settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStringList>
#include <QStringView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace {

using TAction = TCommandLine::TAction;

// One command line and what reading it must give. The defaults are those of a run that opens the
// window, so a plain row names just its arguments and action. Error is compared in every row, so
// one that leaves it empty also checks that nothing was complained of.
struct TReadRow {
    const char* Name;
    QStringList Arguments; // after the program's name
    TAction Action;
    // Compared whole, punctuation and quotes included, so a change to the wording of a message has
    // to be made here as well.
    const char* Error = ""; // for a usage error, the whole sentence
    bool Unpaced = false;
    // What Options.Size must hold when --size is not given.
    std::int32_t Size = 20;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// TReadRow. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const TReadRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

// Adds nothing to the base: GoogleTest makes one test of each row, so a row that fails does not
// hide the ones after it.
class TReadCommandLine : public ::testing::TestWithParam<TReadRow> {};

TEST_P(TReadCommandLine, TellsWhatToDo)
{
    const TReadRow& Row = GetParam();
    // The list starts with the program's name, as main's arguments do; the rows hold what follows
    // it.
    const TCommandLine Line = ReadCommandLine(QStringList{"gaussbell"} + Row.Arguments);
    EXPECT_EQ(Line.Action, Row.Action);
    EXPECT_EQ(Line.Error.toStdString(), Row.Error);
    // A row for a usage error leaves Unpaced and Size at their defaults without meaning them, so
    // the options are compared only where the command line was accepted.
    if (Line.Action == TAction::UsageError)
        return;
    EXPECT_EQ(Line.Options.Unpaced, Row.Unpaced);
    EXPECT_EQ(Line.Options.Size, Row.Size);
}

// The size can be hexadecimal after a dollar sign: $1E is 1 * 16 + 14 = 30, the same as --size 30
// in the row before. An unknown option is a usage error even with --help beside it. The lambda at
// the end turns each row's Name into part of the test's name, so names must be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, TReadCommandLine,
    ::testing::Values(
        TReadRow{"Nothing", {}, TAction::Window},
        TReadRow{"Unpaced", {"--unpaced"}, TAction::Window, "", true},
        TReadRow{"SaveAtSize",
                 {"--save-animation", "a.gif", "--size", "30"},
                 TAction::SaveAnimation,
                 "",
                 false,
                 30},
        TReadRow{"SizeWithEquals",
                 {"--save-animation=a.gif", "--size=$1E"},
                 TAction::SaveAnimation,
                 "",
                 false,
                 30},
        TReadRow{"HelpWinsOverMistakes",
                 {"--bogus", "--help"},
                 TAction::UsageError,
                 "Unknown option 'bogus'."},
        TReadRow{"Help", {"-h"}, TAction::Help},
        // Qt's options are every Qt program's: the help names the program's own only.
        TReadRow{"HelpAll", {"--help-all"}, TAction::UsageError, "Unknown option 'help-all'."},
        TReadRow{"Version", {"--version"}, TAction::Version},
        // Qt's own options pass through to the application object, values and all.
        TReadRow{"QtOptions",
                 {"-platform", "offscreen", "-style=fusion", "-reverse", "--unpaced"},
                 TAction::Window,
                 "",
                 true},
        TReadRow{"Misspelt",
                 {"--save-animaton", "x.gif"},
                 TAction::UsageError,
                 "Unknown option 'save-animaton'."},
        TReadRow{"ShortUnknown", {"-x"}, TAction::UsageError, "Unknown option 'x'."},
        TReadRow{"MissingFile",
                 {"--save-animation"},
                 TAction::UsageError,
                 "Missing value after '--save-animation'."},
        TReadRow{"EmptyFile",
                 {"--save-animation="},
                 TAction::UsageError,
                 "--save-animation needs a file name."},
        TReadRow{
            "SizeAlone",
            {"--size", "30"},
            TAction::UsageError,
            "--size goes with --save-animation, --save-image, --save-sound or --save-tactile."},
        TReadRow{"SizeNotANumber",
                 {"--save-animation", "a.gif", "--size", "twenty"},
                 TAction::UsageError,
                 "--size: \"twenty\" is not a 32-bit integer."},
        TReadRow{"SizeZero",
                 {"--save-animation", "a.gif", "--size", "0"},
                 TAction::UsageError,
                 "--size: 0 is out of range: give 1 or more."},
        TReadRow{"SizeNegative",
                 {"--save-animation", "a.gif", "--size", "-3"},
                 TAction::UsageError,
                 "--size: -3 is out of range: give 1 or more."},
        TReadRow{"StrayArgument", {"a.gif"}, TAction::UsageError, "Unexpected argument 'a.gif'."},
        // The tactile picture and the sound take their formats' suffixes in any letter case,
        // and no other kind's; --format names none of theirs.
        TReadRow{"TactileInAnyCase", {"--save-tactile", "a.SVG"}, TAction::SaveTactile},
        TReadRow{"SoundInAnyCase", {"--save-sound", "a.Wav"}, TAction::SaveSound},
        TReadRow{"TactileWithAnAnimationsSuffix",
                 {"--save-tactile", "a.gif"},
                 TAction::UsageError,
                 "--save-tactile writes a .pdf or .svg file, not \"a.gif\"."},
        TReadRow{"SoundWithAStillsSuffix",
                 {"--save-sound", "a.pdf"},
                 TAction::UsageError,
                 "--save-sound writes a .wav file, not \"a.pdf\"."},
        TReadRow{"FormatOfTheSound",
                 {"--save-image", "-", "--format", "wav"},
                 TAction::UsageError,
                 "--format: \"wav\" is not one of gif, webp, mp4, webm, png, svg and pdf."},
        TReadRow{"ScaleAlone",
                 {"--scale", "2"},
                 TAction::UsageError,
                 "--scale goes with --save-animation or --save-image."},
        TReadRow{"ScaleWithASound",
                 {"--save-sound", "a.wav", "--scale", "2"},
                 TAction::UsageError,
                 "--scale does not go with --save-sound."},
        TReadRow{"ScaleWithATactilePicture",
                 {"--save-tactile", "a.pdf", "--scale", "2"},
                 TAction::UsageError,
                 "--scale does not go with --save-tactile."},
        TReadRow{"ScaleNotANumber",
                 {"--save-image", "a.png", "--scale", "large"},
                 TAction::UsageError,
                 "--scale: \"large\" is not a number."},
        TReadRow{"ScaleInfinite",
                 {"--save-image", "a.png", "--scale", "inf"},
                 TAction::UsageError,
                 "--scale: \"inf\" is not a number."},
        TReadRow{"ScaleTooSmall",
                 {"--save-image", "a.png", "--scale", "0.2"},
                 TAction::UsageError,
                 "--scale: 0.2 is out of range: give 0.25 to 40."},
        TReadRow{"ScaleTooLarge",
                 {"--save-animation", "a.gif", "--scale", "40.5"},
                 TAction::UsageError,
                 "--scale: 40.5 is out of range: give 0.25 to 40."},
        TReadRow{"ScaleWithADecimalComma",
                 {"--save-image", "a.png", "--scale", "1,5"},
                 TAction::UsageError,
                 "--scale: \"1,5\" is not a number."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// What the saving options are read as: each value where the program takes it from.
struct TOptionsRow {
    const char* Name;
    QStringList Arguments;
    TAction Action;
    // A plain function pointer: the rows' lambdas convert to it only as long as they capture
    // nothing.
    void (*Expect)(TProgramOptions& Options); // the defaults changed as the row expects
};

void PrintTo(const TOptionsRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

// Starts from a default TProgramOptions and lets the row change it. An option the row does not
// mention is therefore expected at its default, and a value that strays into the wrong field fails
// the test.
TProgramOptions Expected(const TOptionsRow& Row)
{
    TProgramOptions Options;
    Row.Expect(Options);
    return Options;
}

class TReadSaveOptions : public ::testing::TestWithParam<TOptionsRow> {};

TEST_P(TReadSaveOptions, TakesEachValue)
{
    const TOptionsRow& Row = GetParam();
    const TCommandLine Line = ReadCommandLine(QStringList{"gaussbell"} + Row.Arguments);
    // Stops the test here when the action differs, since the options would then say little, and
    // prints the error that was given instead.
    ASSERT_EQ(Line.Action, Row.Action) << Line.Error.toStdString();
    const TProgramOptions Want = Expected(Row);
    const TProgramOptions& Got = Line.Options;
    // Compared field by field, so that a failure names the option that differs. A new saving
    // option needs a line here too: without one, a row that sets it would pass whatever was read.
    // Unpaced and Size are not in this list, as TReadCommandLine checks them.
    EXPECT_EQ(Got.SaveAnimation, Want.SaveAnimation);
    EXPECT_EQ(Got.SaveImage, Want.SaveImage);
    EXPECT_EQ(Got.Format, Want.Format);
    EXPECT_EQ(Got.Width, Want.Width);
    EXPECT_EQ(Got.Height, Want.Height);
    EXPECT_EQ(Got.Scale, Want.Scale);
    EXPECT_EQ(Got.RefreshesPerFrame, Want.RefreshesPerFrame);
    EXPECT_EQ(Got.Plays, Want.Plays);
    EXPECT_EQ(Got.HoldMs, Want.HoldMs);
    EXPECT_EQ(Got.Quality, Want.Quality);
    EXPECT_EQ(Got.View, Want.View);
    EXPECT_EQ(Got.Depth, Want.Depth);
    EXPECT_EQ(Got.Colours, Want.Colours);
    EXPECT_EQ(Got.Transparent, Want.Transparent);
    EXPECT_EQ(Got.Frame, Want.Frame);
}

// Each row gives the arguments and the changes they make to the defaults. The format comes from
// the file name's suffix or, where the name has no suffix that --format knows, from --format. As
// with the other suites, Name becomes part of the test's name and must be unique, of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Rows, TReadSaveOptions,
    ::testing::Values(TOptionsRow{"AnimationDefaults",
                                  {"--save-animation", "a.GIF"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) {
                                      // The name keeps its letters as typed, though its suffix is
                                      // matched in any case: a.GIF is still written as a.GIF.
                                      O.SaveAnimation = "a.GIF";
                                      O.Format = TFileFormat::Gif;
                                  }},
                      TOptionsRow{"EveryAnimationOption",
                                  {"--save-animation", "-", "--format", "WebP", "--width", "640",
                                   "--height", "360", "--speed", "0.125", "--loop", "3", "--hold",
                                   "0.25", "--view", "0,270,400", "--transparent"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) {
                                      // The dash stands for the standard output. It has no suffix
                                      // to tell the format, so the row gives --format as well.
                                      O.SaveAnimation = "-";
                                      O.Format = TFileFormat::WebP;
                                      O.Width = 640;
                                      O.Height = 360;
                                      // A speed is turned into the number of refreshes each frame
                                      // is held: 1 / 0.125 = 8.
                                      O.RefreshesPerFrame = 8;
                                      O.Plays = 3;
                                      // --hold is in seconds and kept in whole milliseconds: 0.25
                                      // * 1000 = 250.
                                      O.HoldMs = 250;
                                      // The three numbers of --view, in the order they were typed.
                                      O.View = TViewChoice{0, 270, 400};
                                      O.Transparent = true;
                                  }},
                      TOptionsRow{"DepthAndColours",
                                  {"--save-image", "a.png", "--depth", "100", "--colour", "height"},
                                  TAction::SaveImage,
                                  [](TProgramOptions& O) {
                                      O.SaveImage = "a.png";
                                      O.Format = TFileFormat::Png;
                                      O.Depth = 100;
                                      O.Colours = TColourLook::Height;
                                  }},
                      TOptionsRow{"StoredDepthHighContrast",
                                  {"--save-animation=a.webm", "--depth=15", "--colour=contrast"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) {
                                      O.SaveAnimation = "a.webm";
                                      O.Format = TFileFormat::WebM;
                                      O.Depth = 15;
                                      O.Colours = TColourLook::HighContrast;
                                  }},
                      TOptionsRow{"SeriesColoursNamed",
                                  // In any case, as --format's names.
                                  {"--save-image", "a.svg", "--colour", "Series"},
                                  TAction::SaveImage,
                                  [](TProgramOptions& O) {
                                      O.SaveImage = "a.svg";
                                      O.Format = TFileFormat::Svg;
                                      O.Colours = TColourLook::Series;
                                  }},
                      TOptionsRow{"ScaleAlone",
                                  {"--save-image", "a.png", "--scale", "2"},
                                  TAction::SaveImage,
                                  [](TProgramOptions& O) {
                                      O.SaveImage = "a.png";
                                      O.Format = TFileFormat::Png;
                                      O.Scale = 2;
                                  }},
                      TOptionsRow{"ScaleAtItsLimitsWithTheFramesPixels",
                                  {"--save-animation", "a.webm", "--scale=0.25", "--width", "1920",
                                   "--height", "1080"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) {
                                      O.SaveAnimation = "a.webm";
                                      O.Format = TFileFormat::WebM;
                                      // The lower limit itself is accepted, while 0.2 is refused
                                      // in the ScaleTooSmall row above. The row also holds that a
                                      // scale may be given together with a width and a height,
                                      // each being kept as it was typed.
                                      O.Scale = 0.25;
                                      O.Width = 1920;
                                      O.Height = 1080;
                                  }},
                      TOptionsRow{"LargestScale",
                                  {"--save-image", "a.svg", "--scale", "40"},
                                  TAction::SaveImage,
                                  [](TProgramOptions& O) {
                                      O.SaveImage = "a.svg";
                                      O.Format = TFileFormat::Svg;
                                      // The upper limit is accepted too; 40.5 is the one refused
                                      // in the ScaleTooLarge row.
                                      O.Scale = 40;
                                  }},
                      // --quality's names, in any case, for either video.
                      TOptionsRow{"SmallVideo",
                                  {"--save-animation", "v.mp4", "--quality", "small"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) {
                                      O.SaveAnimation = "v.mp4";
                                      O.Format = TFileFormat::Mp4;
                                      O.Quality = TVideoQuality::Small;
                                  }},
                      TOptionsRow{"NormalVideoNamed",
                                  {"--save-animation=v.webm", "--quality=Normal"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) {
                                      O.SaveAnimation = "v.webm";
                                      O.Format = TFileFormat::WebM;
                                      O.Quality = TVideoQuality::Normal;
                                  }},
                      TOptionsRow{
                          "SharpVideoToTheStandardOutput",
                          {"--save-animation", "-", "--format", "webm", "--quality", "SHARP"},
                          TAction::SaveAnimation,
                          [](TProgramOptions& O) {
                              O.SaveAnimation = "-";
                              O.Format = TFileFormat::WebM;
                              O.Quality = TVideoQuality::Sharp;
                          }},
                      // A name of no format is the export's to refuse, with the formats it writes.
                      TOptionsRow{"QualityForAnUnknownSuffix",
                                  {"--save-animation", "v.avi", "--quality", "sharp"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) {
                                      O.SaveAnimation = "v.avi";
                                      // Format is left at its default here, as .avi names none.
                                      // The quality must still be read and must not be refused for
                                      // want of a video format.
                                      O.Quality = TVideoQuality::Sharp;
                                  }},
                      TOptionsRow{"SpeedAsAFraction",
                                  {"--save-animation=v.mp4", "--speed=.25", "--hold=0"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) {
                                      O.SaveAnimation = "v.mp4";
                                      O.Format = TFileFormat::Mp4;
                                      // A fraction may start with its decimal point: .25 is a
                                      // quarter, so 1 / 0.25 = 4 refreshes for each frame.
                                      O.RefreshesPerFrame = 4;
                                      // Zero is a value like the others and must arrive as 0, not
                                      // be taken for an option that was left out.
                                      O.HoldMs = 0;
                                  }},
                      // A name without a suffix takes --format's.
                      TOptionsRow{"StillToANameWithoutSuffix",
                                  {"--save-image", "/dev/fd/3", "--format", "svg", "--frame", "1",
                                   "--view", "360,360,50"},
                                  TAction::SaveImage,
                                  [](TProgramOptions& O) {
                                      // The slashes and the digit at the end are no suffix, so the
                                      // format can only come from --format.
                                      O.SaveImage = "/dev/fd/3";
                                      O.Format = TFileFormat::Svg;
                                      O.Frame = 1;
                                      O.View = TViewChoice{360, 360, 50};
                                  }},
                      // The export names the formats it writes.
                      TOptionsRow{"UnknownSuffix",
                                  {"--save-image", "a.jpg"},
                                  TAction::SaveImage,
                                  [](TProgramOptions& O) { O.SaveImage = "a.jpg"; }},
                      TOptionsRow{"StillSuffixForAnAnimation",
                                  {"--save-animation", "a.png"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) { O.SaveAnimation = "a.png"; }},
                      // A PDF to --save-image is the still, not the tactile picture.
                      TOptionsRow{"StillPdf",
                                  {"--save-image", "a.pdf"},
                                  TAction::SaveImage,
                                  [](TProgramOptions& O) {
                                      O.SaveImage = "a.pdf";
                                      O.Format = TFileFormat::Pdf;
                                  }},
                      // A sound's suffix is none of --format's, so the name takes --format's.
                      TOptionsRow{"SoundSuffixTakesTheFormatGiven",
                                  {"--save-animation", "a.wav", "--format", "gif"},
                                  TAction::SaveAnimation,
                                  [](TProgramOptions& O) {
                                      O.SaveAnimation = "a.wav";
                                      O.Format = TFileFormat::Gif;
                                  }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Main's arguments as the command line reads them: text when the bytes are UTF-8, and each
// byte that is not kept apart, so that a file name of such bytes is refused rather than read
// as the name of another file.
struct TBytesRow {
    const char* Name;
    // Ends at its first zero byte, as main's arguments do, so no row can hold a zero byte within
    // the name.
    const char* Bytes;
    const char16_t* Text;
};

void PrintTo(const TBytesRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TArgumentText : public ::testing::TestWithParam<TBytesRow> {};

// Checks the text itself first, then what the command line makes of it. Bytes that are not UTF-8
// must lead to a refusal, and the others must give back exactly the bytes that came in.
TEST_P(TArgumentText, KeepsTheBytesThatAreNotUtf8)
{
    const TBytesRow& Row = GetParam();
    const QString Text = ArgumentText(Row.Bytes);
    EXPECT_EQ(Text, QString::fromUtf16(Row.Text));
    // Tells whether a byte was kept apart by comparing with Qt's own decoding, which puts U+FFFD
    // for bytes it cannot read: for a, FF, .wav the texts are a U+DCFF .wav and a U+FFFD .wav.
    // Looking for U+FFFD alone would not do, since the ReplacementCharacterItself row has that
    // character in valid UTF-8, where both texts agree.
    const bool Kept = Text != QFile::decodeName(Row.Bytes);
    // Every row's name ends in .wav, which --save-sound takes, so the suffix gives no second
    // reason for a usage error.
    const TCommandLine Line = ReadCommandLine({"gaussbell", "--save-sound", Text});
    if (Kept) {
        EXPECT_EQ(Line.Action, TAction::UsageError);
        EXPECT_TRUE(Line.Error.contains(QLatin1String("is not UTF-8"))) << Line.Error.toStdString();
    } else {
        // The way back matters as much as the way in: the encoded name must be the bytes that were
        // given, or the program would write to another file than the one named.
        EXPECT_EQ(QFile::encodeName(Text), QByteArray(Row.Bytes));
        EXPECT_NE(Line.Action, TAction::UsageError) << Line.Error.toStdString();
    }
}

// A byte kept apart becomes the unit 0xDC00 plus its value: FF gives DCFF, and the two bytes C0 AF
// give DCC0 DCAF rather than the slash they would spell in an overlong form. In
// BytesAroundACharacter only FE and FF are kept, while C3 A4 between them is read as U+00E4. The
// Utf8 row splits its literal because a \x escape takes every hexadecimal digit after it, and the
// c of ck is one.
INSTANTIATE_TEST_SUITE_P(
    Rows, TArgumentText,
    ::testing::Values(TBytesRow{"Ascii", "a.wav", u"a.wav"},
                      TBytesRow{"Utf8",
                                "Gl\xC3\xBC"
                                "ck.wav",
                                u"Gl\u00FCck.wav"},
                      TBytesRow{"ReplacementCharacterItself", "a\xEF\xBF\xBD.wav", u"a\uFFFD.wav"},
                      TBytesRow{"FourByteCharacter", "\xF0\x9F\x94\x94.wav", u"\U0001F514.wav"},
                      TBytesRow{"LatinOneByte", "a\xFF.wav", u"a\xDCFF.wav"},
                      TBytesRow{"CutSequence", "a\xC3.wav", u"a\xDCC3.wav"},
                      TBytesRow{"OverlongSlash", "a\xC0\xAF.wav", u"a\xDCC0\xDCAF.wav"},
                      TBytesRow{"EncodedSurrogate", "\xED\xA0\x80.wav", u"\xDCED\xDCA0\xDC80.wav"},
                      TBytesRow{"BytesAroundACharacter", "\xFE\xC3\xA4\xFF.wav",
                                u"\xDCFE\u00E4\xDCFF.wav"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The error line is one line whatever it quotes.
struct TOneLineRow {
    const char* Name;
    const char16_t* Text;
    // The text as it must appear, with each escape written out as visible characters: u"a\\nb" is
    // a, a backslash, n and b.
    const char16_t* Shown;
};

void PrintTo(const TOneLineRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TOneLine : public ::testing::TestWithParam<TOneLineRow> {};

// Compares with the row's text, then checks the rule behind it for whatever came out: valid UTF-16
// with no character left that could break the line or steer a terminal.
TEST_P(TOneLine, ShowsControlsEscaped)
{
    const TOneLineRow& Row = GetParam();
    const QString Shown = OneLine(QString::fromUtf16(Row.Text));
    EXPECT_EQ(Shown.toStdString(), QString::fromUtf16(Row.Shown).toStdString());
    // A lone surrogate has no UTF-8 form, so one left in the text could not be printed as it is.
    EXPECT_TRUE(QStringView(Shown).isValidUtf16());
    // U+2028 and U+2029 are named apart because Unicode puts them in categories of their own, not
    // among the controls. U+0085 is a control and is caught by the category.
    for (const QChar C : Shown)
        EXPECT_FALSE(C.category() == QChar::Other_Control || C == QChar::LineSeparator ||
                     C == QChar::ParagraphSeparator)
            << int(C.unicode());
}

// Controls with a C escape take it, and the other ASCII controls take three octal digits: 1B is
// \033 and 7F is \177. A kept byte is shown as the byte it was, so DCFF gives FF, which is \377. A
// backslash stays single in a text with nothing to escape, but is doubled beside an escape: a
// backslash and n followed by a newline gives \\n\n, so the two can be told apart. The last
// literal is split because b would be read as one more digit of \xD800.
INSTANTIATE_TEST_SUITE_P(
    Rows, TOneLine,
    ::testing::Values(
        TOneLineRow{"Plain", u"a b.gif", u"a b.gif"},
        TOneLineRow{"NonAsciiAndABackslash", u"Gl\u00FCck\\\U0001F514", u"Gl\u00FCck\\\U0001F514"},
        TOneLineRow{"Newline", u"a\nb", u"a\\nb"},
        TOneLineRow{"EveryCEscape", u"\a\b\t\n\v\f\r", u"\\a\\b\\t\\n\\v\\f\\r"},
        TOneLineRow{"BackslashBesideANewline", u"a\\n\n", u"a\\\\n\\n"},
        TOneLineRow{"OtherControlsInOctal", u"\x1B[2J\x7F\x01", u"\\033[2J\\177\\001"},
        TOneLineRow{"NextLineAndSeparators", u"a\u0085b\u2028c\u2029", u"a\\u0085b\\u2028c\\u2029"},
        TOneLineRow{"KeptByte", u"a\xDCFF.wav", u"a\\377.wav"},
        TOneLineRow{"LoneHighSurrogate",
                    u"a\xD800"
                    u"b",
                    u"a\\ud800b"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// One run of the program and what it must answer.
struct TProcessRow {
    const char* Name;
    QStringList Arguments;
    // In these rows 0 is a question answered, 2 a command line that was refused and 1 a window
    // that could not be shown.
    int ExitCode;
    // The first line of the standard output, or the whole error output (one line).
    const char* Output;
    // The whole of the standard error, final newline included. Empty means that nothing may be
    // written there, so a stray note from Qt fails the row too.
    const char* Error;
};

void PrintTo(const TProcessRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

// The program run with no display at all, on the platform a desktop session would name: X11
// with nothing to connect to.
class TWithoutDisplay : public ::testing::TestWithParam<TProcessRow> {};

// Each row runs twice: once with the platform named in the environment and once with the choice
// left to Qt. The answer has to be the same both ways.
TEST_P(TWithoutDisplay, AnswersInOneLineWithItsExitStatus)
{
    const TProcessRow& Row = GetParam();
    for (const char* Platform : {"xcb", ""}) {
        SCOPED_TRACE(Platform);
        QProcess Program;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        // Taken out so that a run from a desktop session cannot reach the real display.
        // XDG_RUNTIME_DIR goes as well because a Wayland client looks there for its socket even
        // without WAYLAND_DISPLAY.
        Environment.remove(QStringLiteral("DISPLAY"));
        Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        Environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        // The empty name stands for no choice at all: the variable is removed rather than set to
        // an empty text, even if the tests themselves run with one.
        if (*Platform)
            Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(Platform));
        else
            Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        Program.setProcessEnvironment(Environment);
        Program.start(QStringLiteral(GAUSSBELL_PROGRAM), Row.Arguments);
        // False after a minute, and also when the program could not be started. The checks below
        // need a finished process, so the test stops here.
        ASSERT_TRUE(Program.waitForFinished(60000));
        // Qt ends a program with an abort when no platform plugin can start. The exit code means
        // something only after a normal exit, which is why this comes before it.
        EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit); // never an abort
        EXPECT_EQ(Program.exitCode(), Row.ExitCode);
        const QString Output = QString::fromLocal8Bit(Program.readAllStandardOutput());
        const QString Error = QString::fromLocal8Bit(Program.readAllStandardError());
        // Only the first line is held, so the rest of the help can change without touching the
        // rows. The error output below is compared whole.
        EXPECT_EQ(Output.section(QLatin1Char('\n'), 0, 0).toStdString(), Row.Output);
        EXPECT_EQ(Error.toStdString(), Row.Error);
    }
}

// A macro and not a constant, so that it joins the string literals before it in the rows. It
// brings the newline that ends the error line.
#define HINT " See 'gaussbell --help'.\n"

// Help, version and usage errors must come out the same with no display to open. Only the Window
// row gets as far as needing one; its line has no hint, as the command line was not at fault. The
// usage line shows the program by the path it was started with, hence GAUSSBELL_PROGRAM in it.
INSTANTIATE_TEST_SUITE_P(
    Rows, TWithoutDisplay,
    ::testing::Values(
        TProcessRow{"Help", {"--help"}, 0, "Usage: " GAUSSBELL_PROGRAM " [options]", ""},
        TProcessRow{"Version", {"--version"}, 0, "gaussbell " GAUSSBELL_VERSION, ""},
        TProcessRow{"Misspelt",
                    {"--save-animaton", "x.gif"},
                    2,
                    "",
                    "gaussbell: Unknown option 'save-animaton'." HINT},
        TProcessRow{"SizeAlone",
                    {"--size", "30"},
                    2,
                    "",
                    "gaussbell: --size goes with --save-animation, --save-image, --save-sound or "
                    "--save-tactile." HINT},
        TProcessRow{"ShortUnknown", {"-x"}, 2, "", "gaussbell: Unknown option 'x'." HINT},
        TProcessRow{"MissingValue",
                    {"--save-animation"},
                    2,
                    "",
                    "gaussbell: Missing value after '--save-animation'." HINT},
        // The window itself needs the display that is not there.
        TProcessRow{"Window",
                    {},
                    1,
                    "",
                    "gaussbell: The window cannot be shown: could not connect to display\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// As GNU's tools give it: the name and version, then the copyright, then the licence in short.
TEST(TVersion, GivesTheCopyrightAndTheLicence)
{
    // Runs in the tests' own environment, unlike the rows above: here only the text is looked at.
    QProcess Program;
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), {QStringLiteral("--version")});
    ASSERT_TRUE(Program.waitForFinished(60000));
    EXPECT_EQ(Program.exitCode(), 0);
    const QStringList Lines =
        QString::fromUtf8(Program.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The lines below are indexed, so a shorter answer has to stop the test. The split counts an
    // empty entry after the last newline: five entries mean at least four newlines.
    ASSERT_GE(Lines.size(), 5);
    EXPECT_EQ(Lines[0].toStdString(), "gaussbell " GAUSSBELL_VERSION);
    EXPECT_TRUE(Lines[1].startsWith(QLatin1String("Copyright (C) 2026 ")))
        << Lines[1].toStdString();
    EXPECT_EQ(Lines[2].toStdString(),
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.");
}

// No expected output in the rows: each must end the same way, whatever it was asked to write.
struct TFullOutputRow {
    const char* Name;
    QStringList Arguments;
};

void PrintTo(const TFullOutputRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

// Whatever the program writes to a standard output that takes nothing (a full disk) ends in one
// line that says so and exit status 1, never in a success.
class TFullOutput : public ::testing::TestWithParam<TFullOutputRow> {};

TEST_P(TFullOutput, IsOneLineAndExitStatusOne)
{
    // A Linux device on which every write fails with ENOSPC, as on a full disk. Where it does not
    // exist the test is skipped rather than passed.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // The rows that save a picture or an animation then need no display, so the full output is the
    // one thing left to fail.
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Program.setProcessEnvironment(Environment);
    // The program writes to the device directly, not through a pipe that the test would read, so
    // it meets the error itself.
    Program.setStandardOutputFile(QStringLiteral("/dev/full"));
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), GetParam().Arguments);
    ASSERT_TRUE(Program.waitForFinished(60000));
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), 1);
    const QString Error = QString::fromUtf8(Program.readAllStandardError());
    // One newline in all, and the check below wants it at the very end: together they make the
    // output exactly one line.
    EXPECT_EQ(Error.count(QLatin1Char('\n')), 1) << Error.toStdString();
    EXPECT_TRUE(Error.startsWith(QLatin1String("gaussbell: "))) << Error.toStdString();
    // The reason is asked of the C library here and not written out, as its wording differs
    // between systems.
    EXPECT_TRUE(Error.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC)) + u'\n'))
        << Error.toStdString();
}

// Both texts and three kinds of file go to the standard output. The picture and the animation need
// --format, as a dash has no suffix; the sound does without, .wav being the only kind --save-sound
// writes.
INSTANTIATE_TEST_SUITE_P(
    Rows, TFullOutput,
    ::testing::Values(TFullOutputRow{"Help", {"--help"}}, TFullOutputRow{"Version", {"--version"}},
                      TFullOutputRow{"Picture", {"--save-image", "-", "--format", "png"}},
                      TFullOutputRow{"Animation", {"--save-animation", "-", "--format", "gif"}},
                      TFullOutputRow{"Sound", {"--save-sound", "-"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(QtSettings, TheFileDialogWritesItsHistoryNowhere)
{
    // The test binary's own application object exists already; the path is read at each use.
    StoreNoQtSettings();
    // The folder the dialog opens in, so that a last visited folder would exist to be recorded. It
    // is removed again when the test ends.
    QTemporaryDir Visited;
    ASSERT_TRUE(Visited.isValid());
    {
        QFileDialog Dialog(nullptr, QStringLiteral("Save image"), Visited.path());
        // Qt's own dialog is the one that keeps this history; a platform's native dialog would
        // leave the test with nothing to see.
        Dialog.setOption(QFileDialog::DontUseNativeDialog);
        Dialog.setAcceptMode(QFileDialog::AcceptSave);
        Dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
        Dialog.reject();
    } // the dialog writes its settings as it goes
    // The organisation name under which Qt keeps its own settings, the file dialog's among them.
    QSettings Qt(QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_TRUE(Qt.fileName().startsWith(QtSettingsPath() + QLatin1Char('/')))
        << Qt.fileName().toStdString();
    // Comes before the write below, so it tells what the dialog alone has left behind.
    EXPECT_FALSE(QFileInfo::exists(Qt.fileName()));
    EXPECT_FALSE(Qt.contains(QStringLiteral("FileDialog/lastVisited")));
    // A write of the test's own. The checks above would also pass if the dialog had simply had
    // nothing to store; this one shows that the place itself takes no settings. setValue only
    // changes the copy in memory, so sync is needed to bring the error out.
    Qt.setValue(QStringLiteral("Written"), true);
    Qt.sync();
    EXPECT_EQ(Qt.status(), QSettings::AccessError);
}

} // namespace

// Most notes to be dropped stand beside a similar one to be kept, so a match that is too wide
// fails. The prefix QStandardPaths is not enough, nor is keyEventError without NoReply, nor
// NoReply in a message from elsewhere.
TEST(QtNotes, OnlyThoseThatTellAUserNothingAreDropped)
{
    const struct {
        const char* Message;
        // True for a note that is kept from the user, false for one that must still be shown.
        bool Dropped;
    } Notes[] = {
        {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", true},
        {"QStandardPaths: wrong permissions on runtime directory /tmp/run, 0777 instead of 0700",
         true},
        // A runtime folder that is another user's is worth seeing.
        {"QStandardPaths: runtime directory '/tmp/run' is not owned by UID 1000, but a "
         "directory permissions 0700 owned by UID 0 GID 0",
         false},
        {"QImage: out of memory, returning null image", true},
        {"QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\" \"Did not "
         "receive a reply.\"",
         true},
        // The same call failing for another reason is worth seeing.
        {"QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.AccessDenied\" \"Denied\"",
         false},
        {"QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0", false},
        {"Something mentioning org.freedesktop.DBus.Error.NoReply", false},
    };
    for (const auto& Note : Notes) {
        // Names the message in a failure, which would otherwise show only true against false.
        SCOPED_TRACE(Note.Message);
        EXPECT_EQ(IsDroppedNote(QString::fromLatin1(Note.Message)), Note.Dropped);
    }
}
