// SPDX-License-Identifier: GPL-3.0-or-later
// What a slide-maker asks of the command line: the frame's pixels, the view, the speed, the
// plays, the hold, a transparent background, a still of any frame, and the standard output.
// Each file is read back with decoders that are not ours: Qt's GIF reader and the WebP plugin
// of Qt's image formats, FFmpeg's ffprobe for the videos, Qt's PNG reader, an XML reader for
// the SVG. Wrong values and combinations are refused in one line with exit status 2. What the
// environment may hold never writes another file nor kills the program unheard: a file name
// that is not UTF-8, a file-size limit, a closed standard output, a display scale that makes
// no sense.
#include "sanitizers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// How one run of the program ended. RunProgram fills the fields only after a normal exit, so a run
// that could not start, crashed or timed out keeps -1, which matches neither the 0 nor the 2 the
// tests expect.
struct TRun {
    int ExitCode = -1;
    QByteArray Output;
    QString Error;
};

// Runs the program with Arguments; its standard output goes to OutputFile when one is given
// (a file the shell opened), else to a pipe read back here; to a terminal when Terminal is
// the descriptor of one.
TRun RunProgram(const QStringList& Arguments, const QString& OutputFile = {}, int Terminal = -1,
                const std::function<void()>& InChild = {},
                const QProcessEnvironment& Environment = QProcessEnvironment::systemEnvironment())
{
    QProcess Program;
    Program.setProcessEnvironment(Environment);
    if (!OutputFile.isEmpty())
        Program.setStandardOutputFile(OutputFile);
    if (Terminal >= 0)
        Program.setChildProcessModifier([Terminal] { ::dup2(Terminal, STDOUT_FILENO); });
    else if (InChild)
        Program.setChildProcessModifier(InChild);
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), Arguments);
    TRun Run;
    if (!Program.waitForFinished(120000) || Program.exitStatus() != QProcess::NormalExit)
        return Run;
    Run.ExitCode = Program.exitCode();
    Run.Output = Program.readAllStandardOutput();
    Run.Error = QString::fromUtf8(Program.readAllStandardError());
    return Run;
}

// ---- Refused: one line, exit status 2, nothing written -------------------------------------

struct TRefusedCase {
    const char* Name;
    QStringList Arguments; // "@" stands for the scratch folder
    const char* Line;      // the error output, less "gaussbell: " and the pointer to --help
};

void PrintTo(const TRefusedCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TRefusedCase RefusedCases[] = {
    {"WidthZero",
     {"--save-animation", "@/a.gif", "--width", "0"},
     "--width: 0 is out of range: give 1 to 16383."},
    {"HeightTooLarge",
     {"--save-image", "@/a.png", "--height", "16384"},
     "--height: 16384 is out of range: give 1 to 16383."},
    {"WidthNotANumber",
     {"--save-image", "@/a.png", "--width", "wide"},
     "--width: \"wide\" is not a whole number."},
    {"WidthWithoutSave", {"--width", "300"}, "--width goes with --save-animation or --save-image."},
    {"SizeWithoutSave",
     {"--size", "30"},
     "--size goes with --save-animation, --save-image, --save-sound or --save-tactile."},
    {"SpeedNotAStep",
     {"--save-animation", "@/a.gif", "--speed", "0.3"},
     "--speed: \"0.3\" is not one of 1, 0.5, 0.25 and 0.125."},
    {"SpeedWithAStill",
     {"--save-image", "@/a.png", "--speed", "0.5"},
     "--speed goes with --save-animation."},
    {"LoopNegative",
     {"--save-animation", "@/a.gif", "--loop", "-1"},
     "--loop: -1 is out of range: give 0 to 65535."},
    {"LoopBeyondTheCount",
     {"--save-animation", "@/a.webp", "--loop", "65536"},
     "--loop: 65536 is out of range: give 0 to 65535."},
    {"HoldTooLong",
     {"--save-animation", "@/a.gif", "--hold", "60.5"},
     "--hold: 60.5 is out of range: give 0 to 60 seconds."},
    {"HoldNotANumber",
     {"--save-animation", "@/a.gif", "--hold", "2s"},
     "--hold: \"2s\" is not a number of seconds."},
    {"QualityUnknown",
     {"--save-animation", "@/a.mp4", "--quality", "best"},
     "--quality: \"best\" is not one of small, normal and sharp."},
    {"QualityAsANumber",
     {"--save-animation", "@/a.webm", "--quality", "18"},
     "--quality: \"18\" is not one of small, normal and sharp."},
    {"QualityEmpty",
     {"--save-animation", "@/a.webm", "--quality="},
     "--quality: \"\" is not one of small, normal and sharp."},
    {"QualityForAGif",
     {"--save-animation", "@/a.gif", "--quality", "small"},
     "--quality is for MP4 and WebM videos: GIF and WebP animations are written at one quality."},
    {"QualityForAWebP",
     {"--save-animation", "-", "--format", "webp", "--quality", "sharp"},
     "--quality is for MP4 and WebM videos: GIF and WebP animations are written at one quality."},
    {"QualityWithAStill",
     {"--save-image", "@/a.png", "--quality", "sharp"},
     "--quality goes with --save-animation."},
    {"QualityWithoutSave", {"--quality", "small"}, "--quality goes with --save-animation."},
    {"QualityWithASound",
     {"--save-sound", "@/a.wav", "--quality", "small"},
     "--quality does not go with --save-sound."},
    {"QualityWithATactilePicture",
     {"--save-tactile", "@/a.pdf", "--quality", "small"},
     "--quality does not go with --save-tactile."},
    {"ViewTwoNumbers",
     {"--save-image", "@/a.png", "--view", "1,2"},
     "--view: \"1,2\" is not ROTATION,ELEVATION,ZOOM, three whole numbers such as 345,345,100."},
    {"ViewBelowTheFloor",
     {"--save-image", "@/a.png", "--view", "0,200,100"},
     "--view: elevation 200 is out of range: give 270 to 360."},
    {"ViewZoomTooFar",
     {"--save-animation", "@/a.gif", "--view", "10,300,500"},
     "--view: zoom 500 is out of range: give 50 to 400."},
    {"DepthBelowTheStrip",
     {"--save-image", "@/a.png", "--depth", "14"},
     "--depth: 14 is out of range: give 15 to 100."},
    {"DepthBeyondASquareFloor",
     {"--save-animation", "@/a.gif", "--depth", "101"},
     "--depth: 101 is out of range: give 15 to 100."},
    {"DepthNotANumber",
     {"--save-image", "@/a.png", "--depth", "deep"},
     "--depth: \"deep\" is not a whole number."},
    {"DepthWithoutSave", {"--depth", "50"}, "--depth goes with --save-animation or --save-image."},
    {"DepthWithSound",
     {"--save-sound", "@/a.wav", "--depth", "50"},
     "--depth does not go with --save-sound."},
    {"ColourUnknown",
     {"--save-image", "@/a.png", "--colour", "rainbow"},
     "--colour: \"rainbow\" is not one of series, height and contrast."},
    {"ColourWithoutSave",
     {"--colour", "height"},
     "--colour goes with --save-animation or --save-image."},
    {"ColourWithSound",
     {"--save-sound", "@/a.wav", "--colour", "contrast"},
     "--colour does not go with --save-sound."},
    {"FrameWithoutStill",
     {"--save-animation", "@/a.gif", "--frame", "3"},
     "--frame goes with --save-image, --save-sound or --save-tactile."},
    {"FrameBeyondTheRun",
     {"--save-image", "@/a.png", "--frame", "31"},
     "--frame: 31 is out of range: give 1 to 30."},
    {"BothSaves",
     {"--save-image", "@/a.png", "--save-animation", "@/a.gif"},
     "--save-animation, --save-image, --save-sound and --save-tactile go one at a time."},
    {"SoundAndAnimation",
     {"--save-sound", "@/a.wav", "--save-animation", "@/a.gif"},
     "--save-animation, --save-image, --save-sound and --save-tactile go one at a time."},
    {"SoundNotWav",
     {"--save-sound", "@/a.mp3"},
     "--save-sound writes a .wav file, not \"@/a.mp3\"."},
    {"SoundSizeBeyondPitch",
     {"--save-sound", "@/a.wav", "--size", "501"},
     "--size: 501 is out of range for a sound: give 1 to 500."},
    {"SeriesBeyondTheSize",
     {"--save-sound", "@/a.wav", "--size", "30", "--series", "31"},
     "--series: 31 is out of range: give 1 to 30."},
    {"SeriesBeyondTheDefaultSize",
     {"--save-sound", "@/a.wav", "--series", "21"},
     "--series: 21 is out of range: give 1 to 20."},
    {"SeriesWithoutSound",
     {"--save-image", "@/a.png", "--series", "3"},
     "--series goes with --save-sound."},
    {"ColumnBeyondTheSize",
     {"--save-sound", "@/a.wav", "--size", "30", "--column", "30"},
     "--column: 30 is out of range: give 0 to 29."},
    {"ColumnBelowTheFirstX",
     {"--save-sound", "@/a.wav", "--column", "-1"},
     "--column: -1 is out of range: give 0 to 19."},
    {"SeriesAndColumn",
     {"--save-sound", "@/a.wav", "--series", "2", "--column", "3"},
     "--series and --column go one at a time: a sound runs one way."},
    {"ColumnWithoutSound",
     {"--save-image", "@/a.png", "--column", "3"},
     "--column goes with --save-sound."},
    {"RelativeWithoutSound",
     {"--save-animation", "@/a.gif", "--relative"},
     "--relative goes with --save-sound."},
    {"WidthWithSound",
     {"--save-sound", "@/a.wav", "--width", "300"},
     "--width does not go with --save-sound."},
    {"SoundFrameBeyondTheRun",
     {"--save-sound", "@/a.wav", "--frame", "0"},
     "--frame: 0 is out of range: give 1 to 30."},
    {"StandardOutputWithoutFormat",
     {"--save-animation", "-"},
     "--save-animation - (the standard output) needs --format."},
    {"FormatUnknown",
     {"--save-image", "-", "--format", "jpeg"},
     "--format: \"jpeg\" is not one of gif, webp, mp4, webm, png, svg and pdf."},
    {"FormatAgainstTheSuffix",
     {"--save-animation", "@/a.gif", "--format", "webp"},
     "--format webp does not agree with the file name \"@/a.gif\"."},
    {"StillFormatForAnAnimation",
     {"--save-animation", "-", "--format", "png"},
     "--format png is a still: give it with --save-image."},
    {"AnimationFormatForAStill",
     {"--save-image", "-", "--format", "gif"},
     "--format gif is an animation: give it with --save-animation."},
    {"TransparentVideo",
     {"--save-animation", "@/a.mp4", "--transparent"},
     "--transparent: MP4 and WebM videos have no transparency; GIF and WebP animations can "
     "have it."},
    {"TransparentVideoOnStandardOutput",
     {"--save-animation", "-", "--format", "webm", "--transparent"},
     "--transparent: MP4 and WebM videos have no transparency; GIF and WebP animations can "
     "have it."},
    // Whatever a name or a value holds, the line stays one line: controls are shown escaped,
    // and then so is a backslash; a name without controls is shown as it is.
    {"NameWithANewline",
     {"--save-sound", "@/a\nb.mp3"},
     "--save-sound writes a .wav file, not \"@/a\\nb.mp3\"."},
    {"NameWithATabAgainstTheFormat",
     {"--save-animation", "@/a\tb.gif", "--format", "webp"},
     "--format webp does not agree with the file name \"@/a\\tb.gif\"."},
    {"NameWithABackslashAndACarriageReturn",
     {"--save-sound", "@/a\\b\r.mp3"},
     "--save-sound writes a .wav file, not \"@/a\\\\b\\r.mp3\"."},
    {"NameWithABackslashAlone",
     {"--save-sound", "@/a\\b.mp3"},
     "--save-sound writes a .wav file, not \"@/a\\b.mp3\"."},
    {"StrayArgumentWithATerminalEscape", {"a\x1b[2Jb"}, "Unexpected argument 'a\\033[2Jb'."},
    {"UnknownOptionWithALineSeparator", {"--a\u2028b"}, "Unknown option 'a\\u2028b'."},
    {"TactileWithASuffixOfAnotherKind",
     {"--save-tactile", "@/a.png"},
     "--save-tactile writes a .pdf or .svg file, not \"@/a.png\"."},
    {"TactileToTheStandardOutput",
     {"--save-tactile", "-"},
     "--save-tactile writes a .pdf or .svg file, not \"-\"."},
    {"TactileWithTheChartsPixels",
     {"--save-tactile", "@/a.pdf", "--width", "300"},
     "--width does not go with --save-tactile."},
    {"TactileWithADepth",
     {"--save-tactile", "@/a.pdf", "--depth", "100"},
     "--depth does not go with --save-tactile."},
    {"TactileWithColours",
     {"--save-tactile", "@/a.svg", "--colour", "contrast"},
     "--colour does not go with --save-tactile."},
    {"TactileWithASeries",
     {"--save-tactile", "@/a.pdf", "--series", "3"},
     "--series does not go with --save-tactile."},
    {"TactileAndASound",
     {"--save-tactile", "@/a.pdf", "--save-sound", "@/a.wav"},
     "--save-animation, --save-image, --save-sound and --save-tactile go one at a time."},
    {"PaperUnknown",
     {"--save-tactile", "@/a.pdf", "--paper", "a3"},
     "--paper: \"a3\" is not one of a4 and letter."},
    {"PaperWithoutTactile",
     {"--save-image", "@/a.pdf", "--paper", "a4"},
     "--paper goes with --save-tactile."},
    {"PrintLabelsWithoutTactile", {"--print-labels"}, "--print-labels goes with --save-tactile."},
    {"BrailleTableThatIsNotThere",
     {"--save-tactile", "@/a.pdf", "--braille-table", "xx-g1.ctb"},
     "--braille-table: there is no braille table \"xx-g1.ctb\" (liblouis's tables are in "
     "/usr/share/liblouis/tables)."},
    {"TactileFrameOutOfRange",
     {"--save-tactile", "@/a.svg", "--frame", "31"},
     "--frame: 31 is out of range: give 1 to 30."},
    {"ValueWithANewline",
     {"--save-image", "@/a.png", "--width", "1\n2"},
     "--width: \"1\\n2\" is not a whole number."},
};

// Holds no state; it only ties the rows to the test, so that each row runs and fails on its own.
class TRefusedCommandLine : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(TRefusedCommandLine, SaysWhyInOneLineWithStatus2)
{
    const TRefusedCase& C = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    QStringList Arguments;
    // "@" is replaced anywhere in an argument, so "@/a.gif" becomes a path inside the scratch
    // folder. The copy is needed because replace changes the string in place and the row is const.
    for (const QString& Argument : C.Arguments)
        Arguments << QString(Argument).replace(QLatin1Char('@'), Folder.path());
    const TRun Run = RunProgram(Arguments);
    EXPECT_EQ(Run.ExitCode, 2);
    // The whole error output is compared, so a second line or a stray warning fails the row. "@"
    // in the expected line gets the same folder as the arguments, since the program repeats a file
    // name as it was given.
    EXPECT_EQ(Run.Error.toStdString(),
              QStringLiteral("gaussbell: %1 See 'gaussbell --help'.\n")
                  .arg(QString::fromUtf8(C.Line).replace(QLatin1Char('@'), Folder.path()))
                  .toStdString());
    EXPECT_TRUE(Run.Output.isEmpty());
    // A refusal has to come before the target is opened: even an empty file left behind fails
    // here.
    EXPECT_TRUE(QDir(Folder.path()).isEmpty());
}

// The row's Name becomes the end of the test's name, so names must be unique within the table and
// made of letters and digits, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Rows, TRefusedCommandLine, ::testing::ValuesIn(RefusedCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A terminal is no place for a file's bytes: refused before anything is drawn.
TEST(TStandardOutput, ATerminalIsRefused)
{
    // A pseudo-terminal stands in for the user's terminal. O_NOCTTY keeps it from becoming the
    // controlling terminal of the test process.
    const int Master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(Master, 0);
    // The other end can be opened only after grantpt and unlockpt, in this order.
    ASSERT_EQ(::grantpt(Master), 0);
    ASSERT_EQ(::unlockpt(Master), 0);
    const int Terminal = ::open(::ptsname(Master), O_RDWR | O_NOCTTY);
    ASSERT_GE(Terminal, 0);
    // Both descriptors stay open until the run is over; closing the master earlier would hang up
    // the terminal the program is writing to.
    const TRun Run = RunProgram({"--save-animation", "-", "--format", "gif"}, QString(), Terminal);
    ::close(Terminal);
    ::close(Master);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Error.toStdString(),
              "gaussbell: The standard output is a terminal: redirect it to a file or a pipe. See "
              "'gaussbell --help'.\n");
}

// ---- Written: read back by others' decoders -------------------------------------------------

enum class TReader { Qt, FFprobe, Svg, Pdf };
// The ways the bytes reach the disk. File: the program opens the name itself. Pipe: the test
// collects standard output and writes it out. RedirectedFile: standard output is already a file,
// which, unlike a pipe, can be sought in. All three end at the same path, so the reading code is
// shared.
enum class TOutput { File, Pipe, RedirectedFile };

// One command line and what the decoders must find in its result. Which fields count depends on
// Reader: the delays, the loop count and Transparent are compared only for Qt's readers,
// DurationMs only for ffprobe.
struct TSavedCase {
    const char* Name;
    QStringList Arguments; // "@" stands for the file written, "-" for the standard output
    const char* Suffix;
    TOutput Output;
    TReader Reader;
    QSize Size;
    // Compared only for Qt's readers; a video's frame count follows from DurationMs instead,
    // because the hold is made of further frames.
    int Frames; // 1 for a still
    // Delays of the frames before the last, repeating, and the last one's (Qt's readers).
    std::vector<int> DelaysMs;
    // The hold in milliseconds, 2000 when --hold is not given. With --hold 0 the last frame keeps
    // its ordinary turn in the pattern: in GifOncePiped the 30th frame falls on 29 % 3 = 2, which
    // is 130.
    int LastMs;
    // One less than --loop: 3 plays read back as 2 and 1 play as 0. Without --loop the file
    // repeats forever, -1.
    int LoopCount;    // as Qt reports it: the repeats after the first play, -1 forever
    bool Transparent; // the top left corner has no background
    int DurationMs;   // a video's length; its frames are 60 a second
};

void PrintTo(const TSavedCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TSavedCase SavedCases[] = {
    {"GifAsStored",
     {"--save-animation", "@"},
     "gif",
     TOutput::File,
     TReader::Qt,
     {400, 250},
     30,
     {20},
     2000,
     -1,
     false,
     0},
    {"GifHalfSpeedThreePlaysTransparent",
     {"--save-animation", "@", "--speed", "0.5", "--loop", "3", "--hold", "1", "--transparent",
      "--width", "320", "--height", "200"},
     "gif",
     TOutput::File,
     TReader::Qt,
     {320, 200},
     30,
     {40, 30, 30},
     1000,
     2,
     true,
     0},
    {"GifOncePiped",
     {"--save-animation", "-", "--format", "gif", "--loop", "1", "--speed", "0.125", "--hold", "0"},
     "gif",
     TOutput::Pipe,
     TReader::Qt,
     {400, 250},
     30,
     {140, 130, 130},
     130,
     0,
     false,
     0},
    {"WebPQuarterSpeedTransparentPiped",
     {"--save-animation", "-", "--format", "webp", "--speed", "0.25", "--transparent", "--loop",
      "2", "--view", "20,330,150"},
     "webp",
     TOutput::Pipe,
     TReader::Qt,
     {400, 250},
     30,
     {67, 67, 66},
     2000,
     1,
     true,
     0},
    {"WebPIntoARedirectedFile",
     {"--save-animation", "-", "--format", "webp", "--width", "200", "--height", "120", "--hold",
      "0.5"},
     "webp",
     TOutput::RedirectedFile,
     TReader::Qt,
     {200, 120},
     30,
     {17, 17, 16},
     500,
     -1,
     false,
     0},
    // 29 frames of 2 refreshes and a 3 s hold: 58 + 180 refreshes.
    {"Mp4HalfSpeedPiped",
     {"--save-animation", "-", "--format", "mp4", "--speed", "0.5", "--hold", "3", "--width", "320",
      "--height", "180"},
     "mp4",
     TOutput::Pipe,
     TReader::FFprobe,
     {320, 180},
     30,
     {},
     0,
     0,
     false,
     3967},
    // 29 refreshes and a 1.5 s hold; an odd side made even.
    {"WebMAtSize",
     {"--save-animation", "@", "--width", "301", "--height", "200", "--hold", "1.5"},
     "webm",
     TOutput::File,
     TReader::FFprobe,
     {302, 200},
     30,
     {},
     0,
     0,
     false,
     1983},
    {"PngTransparentPiped",
     {"--save-image", "-", "--format", "png", "--transparent", "--frame", "12", "--width", "640",
      "--height", "360"},
     "png",
     TOutput::Pipe,
     TReader::Qt,
     {640, 360},
     1,
     {},
     0,
     0,
     true,
     0},
    {"PngAsStored",
     {"--save-image", "@"},
     "png",
     TOutput::File,
     TReader::Qt,
     {400, 250},
     1,
     {},
     0,
     0,
     false,
     0},
    {"SvgTransparent",
     {"--save-image", "@", "--transparent", "--width", "500"},
     "svg",
     TOutput::File,
     TReader::Svg,
     {500, 250},
     1,
     {},
     0,
     0,
     true,
     0},
    // --scale alone sets the frame: the stored size times it.
    {"PngAtScale2",
     {"--save-image", "@", "--scale", "2"},
     "png",
     TOutput::File,
     TReader::Qt,
     {800, 500},
     1,
     {},
     0,
     0,
     false,
     0},
    {"SvgAtScaleOneAndAHalf",
     {"--save-image", "@", "--scale", "1.5"},
     "svg",
     TOutput::File,
     TReader::Svg,
     {600, 375},
     1,
     {},
     0,
     0,
     false,
     0},
    {"WebPAtHalfScale",
     {"--save-animation", "@", "--scale", "0.5"},
     "webp",
     TOutput::File,
     TReader::Qt,
     {200, 125},
     30,
     {17, 17, 16},
     2000,
     -1,
     false,
     0},
    {"PdfPiped",
     {"--save-image", "-", "--format", "pdf", "--view", "0,360,100"},
     "pdf",
     TOutput::Pipe,
     TReader::Pdf,
     {400, 250},
     1,
     {},
     0,
     0,
     false,
     0},
};

// ffprobe's key=value lines for the video stream and the container.
QString Probe(const QString& File)
{
    // The option -count_frames makes ffprobe decode the whole stream, so nb_read_frames is what
    // can really be decoded and not a number taken from the header. The duration is asked of the
    // container only, so its key appears once.
    QProcess Tool;
    Tool.start(QStringLiteral("ffprobe"),
               {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                "stream=codec_name,width,height,nb_read_frames:format=duration", "-of",
                "default=noprint_wrappers=1", File});
    // An empty result, as when ffprobe is not installed, makes each ProbeValue empty and its
    // number 0, so the comparisons fail rather than pass unnoticed.
    if (!Tool.waitForFinished(120000))
        return {};
    return QString::fromUtf8(Tool.readAllStandardOutput());
}

QString ProbeValue(const QString& Probed, const QString& Key)
{
    // The "=" is part of the match, so a key that merely begins another key does not match it.
    // "width=320" gives "320"; a key that is not there gives an empty string.
    for (const QString& Line : Probed.split(QLatin1Char('\n')))
        if (Line.startsWith(Key + QLatin1Char('=')))
            return Line.mid(Key.size() + 1).trimmed();
    return {};
}

// Counts the pixels of the bell's red lines. Only fully opaque, strong red counts: (200, 30, 30)
// does, a pale (255, 128, 128) does not, nor does a half-transparent edge, so the background's
// colour or absence hardly matters.
int RedPixels(const QImage& Image)
{
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) {
            const QRgb P = Image.pixel(X, Y);
            Count += qAlpha(P) == 255 && qRed(P) > 150 && qGreen(P) < 60 && qBlue(P) < 60 ? 1 : 0;
        }
    return Count;
}

class TSavedFile : public ::testing::TestWithParam<TSavedCase> {};

// Runs the row's command, brings the result to one path whatever the output, then hands it to the
// row's reader. A failed exit stops the test at once, since there would be nothing to decode.
TEST_P(TSavedFile, ReadsBackAsAsked)
{
    const TSavedCase& C = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString File = Folder.filePath(QStringLiteral("saved.") + QLatin1String(C.Suffix));
    QStringList Arguments;
    for (const QString& Argument : C.Arguments)
        Arguments << (Argument == QLatin1String("@") ? File : Argument);
    const TRun Run = RunProgram(Arguments, C.Output == TOutput::RedirectedFile ? File : QString());
    ASSERT_EQ(Run.ExitCode, 0) << Run.Error.toStdString();
    EXPECT_EQ(Run.Error.toStdString(), "");
    if (C.Output == TOutput::Pipe) {
        // Out closes at the end of this block, which flushes it before the file is opened again
        // below.
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        ASSERT_EQ(Out.write(Run.Output), Run.Output.size());
    } else {
        // Nothing may come back through the pipe: the file was written by name, or standard output
        // was the file.
        EXPECT_TRUE(Run.Output.isEmpty());
    }
    QFile Written(File);
    ASSERT_TRUE(Written.open(QIODevice::ReadOnly));
    const QByteArray Bytes = Written.readAll();

    switch (C.Reader) {
    case TReader::Qt: {
        QImageReader Reader(File);
        ASSERT_TRUE(Reader.canRead()) << Reader.errorString().toStdString();
        if (C.Frames > 1) {
            EXPECT_EQ(Reader.imageCount(), C.Frames);
            EXPECT_EQ(Reader.loopCount(), C.LoopCount);
        }
        // Each read() moves on to the next frame, so the frames can only be checked in order, with
        // a single read for each.
        for (int K = 1; K <= C.Frames; ++K) {
            SCOPED_TRACE(K);
            const QImage Frame = Reader.read().convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(Frame.isNull()) << Reader.errorString().toStdString();
            EXPECT_EQ(Frame.size(), C.Size);
            if (C.Frames > 1) {
                // Frame 1 takes the first delay and frame 4 the first again, as 3 % 3 = 0. Stills
                // have an empty DelaysMs, and the test for more than one frame keeps them from a
                // remainder by zero.
                const int Expected =
                    K == C.Frames ? C.LastMs : C.DelaysMs[std::size_t(K - 1) % C.DelaysMs.size()];
                // Asked after read(), the delay belongs to the frame just read.
                EXPECT_EQ(Reader.nextImageDelay(), Expected);
            }
            EXPECT_EQ(qAlpha(Frame.pixel(0, 0)), C.Transparent ? 0 : 255);
            // Whatever the background, the lines are drawn.
            EXPECT_GT(RedPixels(Frame), 0);
        }
        break;
    }
    case TReader::FFprobe: {
        const QString Probed = Probe(File);
        EXPECT_EQ(ProbeValue(Probed, "codec_name"),
                  QLatin1String(C.Suffix) == QLatin1String("mp4") ? "h264" : "vp9");
        EXPECT_EQ(ProbeValue(Probed, "width").toInt(), C.Size.width());
        EXPECT_EQ(ProbeValue(Probed, "height").toInt(), C.Size.height());
        // One refresh, 1/60 s, is allowed either way, as DurationMs is rounded and containers
        // round their times too.
        EXPECT_NEAR(ProbeValue(Probed, "duration").toDouble(), C.DurationMs / 1000.0, 1.0 / 60);
        // The length in refreshes: 3967 ms gives 238.02, so 238 frames, which is 58 + 180. For the
        // WebM row 1983 ms gives 118.98, so 119, which is 29 + 90. Rounding is needed, as cutting
        // off would make the second 118.
        EXPECT_EQ(ProbeValue(Probed, "nb_read_frames").toInt(),
                  int(std::lround(C.DurationMs * 60 / 1000.0)));
        if (QLatin1String(C.Suffix) == QLatin1String("mp4")) {
            // The index before the pictures, also through a pipe, which cannot seek back.
            const qsizetype Index = Bytes.indexOf("moov");
            // Without this check a missing index would pass the next one, as indexOf gives -1 and
            // that is less than any position found.
            EXPECT_GE(Index, 0);
            EXPECT_LT(Index, Bytes.indexOf("mdat"));
        }
        break;
    }
    case TReader::Svg: {
        QXmlStreamReader Xml(Bytes);
        bool Root = true;
        int Drawn = 0;
        while (!Xml.atEnd()) {
            if (Xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (Root) {
                EXPECT_EQ(Xml.name(), QLatin1String("svg"));
                // The SVG row gives only --width 500, so its height of 250 also shows that the
                // side not named keeps its stored value.
                EXPECT_EQ(Xml.attributes().value(QLatin1String("viewBox")),
                          QStringLiteral("0 0 %1 %2").arg(C.Size.width()).arg(C.Size.height()));
                Root = false;
            }
            Drawn += Xml.name() == QLatin1String("path") || Xml.name() == QLatin1String("polyline")
                         ? 1
                         : 0;
        }
        // The loop also ends at the first error, so this tells a complete document from one cut
        // short.
        EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString();
        EXPECT_GT(Drawn, 0);
        break;
    }
    case TReader::Pdf:
        EXPECT_TRUE(Bytes.startsWith("%PDF-"));
        // The closing mark comes last in a PDF, so a file cut off in the pipe fails here; trimmed
        // drops the line end after it.
        EXPECT_TRUE(Bytes.trimmed().endsWith("%%EOF"));
        // One page of the chart's size, a point for each pixel.
        EXPECT_TRUE(Bytes.contains(QStringLiteral("/MediaBox [0 0 %1.000000 %2.000000]")
                                       .arg(C.Size.width())
                                       .arg(C.Size.height())
                                       .toLatin1()));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TSavedFile, ::testing::ValuesIn(SavedCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The options reach the picture: the stored view named is the stored view, another is another
// picture; an early frame has less of the bell than the last.
TEST(TStillOptions, ViewAndFrameAreTheOnesAsked)
{
    const auto Still = [](const QStringList& More) {
        const TRun Run = RunProgram(QStringList{"--save-image", "-", "--format", "png"} + More);
        EXPECT_EQ(Run.ExitCode, 0) << Run.Error.toStdString();
        return QImage::fromData(Run.Output, "png").convertToFormat(QImage::Format_ARGB32);
    };
    const QImage Stored = Still({});
    ASSERT_FALSE(Stored.isNull());
    EXPECT_EQ(Still({"--view", "345,345,100"}), Stored);
    EXPECT_NE(Still({"--view", "20,300,100"}), Stored);
    // The stored depth and colours named are the stored look; others are other pictures.
    EXPECT_EQ(Still({"--depth", "15", "--colour", "series"}), Stored);
    EXPECT_NE(Still({"--depth", "100"}), Stored);
    EXPECT_NE(Still({"--colour", "height"}), Stored);
    EXPECT_NE(Still({"--colour", "contrast"}), Stored);
    // High contrast is black on white: no red left.
    EXPECT_EQ(RedPixels(Still({"--colour", "contrast"})), 0);
    EXPECT_LT(RedPixels(Still({"--frame", "2"})), RedPixels(Stored));
}

bool IsInk(QRgb P)
{
    return qGray(P) < 110;
}

// The height of the first text from the top of a picture of the stored look: the title's, in
// rows of dark pixels above the rest.
int TitleHeight(const QImage& Picture)
{
    int First = -1;
    for (int Y = 0; Y < Picture.height(); ++Y) {
        bool Ink = false;
        for (int X = 0; X < Picture.width() && !Ink; ++X)
            Ink = IsInk(Picture.pixel(X, Y));
        if (Ink && First < 0)
            First = Y;
        if (!Ink && First >= 0)
            return Y - First;
    }
    return 0;
}

// The frame's pixels and the scale it is drawn at: text in proportion to the frame unless
// --scale says, and the display's scale in the frame's size only where no pixels are given.
TEST(TStillOptions, TheTitleIsInProportionToTheFrameOrToTheScaleAsked)
{
    const auto Still = [](const QStringList& More, const char* DisplayScale = nullptr) {
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        if (DisplayScale)
            Environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(DisplayScale));
        const TRun Run = RunProgram(QStringList{"--save-image", "-", "--format", "png"} + More, {},
                                    -1, {}, Environment);
        EXPECT_EQ(Run.ExitCode, 0) << Run.Error.toStdString();
        return QImage::fromData(Run.Output, "png").convertToFormat(QImage::Format_ARGB32);
    };
    struct TRow {
        const char* Name;
        QStringList Options;
        const char* DisplayScale;
        QSize Size;
        double Scale; // against the stored picture's title
    };
    const TRow Rows[] = {
        {"1920 x 1080", {"--width", "1920", "--height", "1080"}, nullptr, {1920, 1080}, 4.32},
        {"3840 x 2160", {"--width", "3840", "--height", "2160"}, nullptr, {3840, 2160}, 8.64},
        {"--scale 2", {"--scale", "2"}, nullptr, {800, 500}, 2},
        {"1920 x 1080 at --scale 2",
         {"--width", "1920", "--height", "1080", "--scale", "2"},
         nullptr,
         {1920, 1080},
         2},
        {"the display's scale and no pixels", {}, "2", {800, 500}, 2},
        {"the display's scale and the pixels given",
         {"--width", "1920", "--height", "1080"},
         "2",
         {1920, 1080},
         4.32},
    };
    const QImage Stored = Still({});
    ASSERT_EQ(Stored.size(), QSize(400, 250));
    const int StoredTitle = TitleHeight(Stored);
    ASSERT_GE(StoredTitle, 8);
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const QImage Picture = Still(Row.Options, Row.DisplayScale);
        ASSERT_EQ(Picture.size(), Row.Size);
        const int Title = TitleHeight(Picture);
        // A font is hinted a little shorter at its stored eleven pixels than larger.
        EXPECT_GE(Title, StoredTitle * Row.Scale - 1);
        EXPECT_LE(Title, (StoredTitle + 2) * Row.Scale);
        if (Row.Size == QSize(1920, 1080) && Row.Scale > 4) {
            EXPECT_GE(Title, 40) << "the back row cannot read it";
        }
    }
}

// ---- Never another file, never a death without a word ----------------------------------------

// Each save, to a file and to the standard output.
struct TSaveKind {
    const char* Option;
    const char* Suffix;
    const char* What; // as its failure line names it
};

void PrintTo(const TSaveKind& Row, std::ostream* Out)
{
    *Out << Row.What;
}
const TSaveKind Saves[] = {{"--save-animation", "gif", "animation"},
                           {"--save-image", "png", "image"},
                           {"--save-sound", "wav", "sound"}};

QStringList FolderEntries(const QTemporaryDir& Folder)
{
    return QDir(Folder.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDir::Name);
}

QByteArray ReadFile(const QString& Name)
{
    QFile File(Name);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("(missing)");
}

// Runs the program with Arguments as bytes, as a shell passes them: QProcess takes text. The
// exit status (-1 unless it exited) and the error output.
TRun RunWithBytes(const QList<QByteArray>& Arguments)
{
    TRun Run;
    int Error[2];
    if (::pipe(Error) != 0)
        return Run;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Error[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Error[0]);
    const QByteArray Program = GAUSSBELL_PROGRAM;
    std::vector<char*> Argv{const_cast<char*>(Program.constData())};
    for (const QByteArray& Argument : Arguments)
        Argv.push_back(const_cast<char*>(Argument.constData()));
    Argv.push_back(nullptr);
    pid_t Child = 0;
    const int Spawned =
        ::posix_spawn(&Child, Program.constData(), &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    ::close(Error[1]);
    QByteArray Said;
    char Buffer[4096];
    for (ssize_t Got = 0; Spawned == 0 && (Got = ::read(Error[0], Buffer, sizeof Buffer)) > 0;)
        Said.append(Buffer, Got);
    ::close(Error[0]);
    int Status = 0;
    if (Spawned != 0 || ::waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status))
        return Run;
    Run.ExitCode = WEXITSTATUS(Status);
    Run.Error = QString::fromUtf8(Said);
    return Run;
}

class TFileNameBytes : public ::testing::TestWithParam<TSaveKind> {};

// A name that is not UTF-8 has no text Qt could open it by: decoded, its byte 0xFF would become
// U+FFFD, whose UTF-8 names another file. That file is left alone, the name is refused in one
// line with the byte shown, and nothing is written.
TEST_P(TFileNameBytes, ANameThatIsNotUtf8IsRefusedAndTheOtherFileKept)
{
    const TSaveKind& Save = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QByteArray Base = QFile::encodeName(Folder.path()) + "/a";
    const QByteArray Suffix = QByteArray(".") + Save.Suffix;
    const QByteArray Other = Base + "\xEF\xBF\xBD" + Suffix; // a\uFFFD.gif
    {
        QFile Precious(QFile::decodeName(Other));
        ASSERT_TRUE(Precious.open(QIODevice::WriteOnly));
        Precious.write("precious");
    }
    const TRun Run = RunWithBytes({Save.Option, Base + "\xFF" + Suffix});
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_EQ(Run.Error.toStdString(),
              QStringLiteral("gaussbell: %1: the file name \"%2/a\\377.%3\" is not UTF-8, and "
                             "only a UTF-8 name can be written as it is given. See 'gaussbell "
                             "--help'.\n")
                  .arg(QLatin1String(Save.Option), Folder.path(), QLatin1String(Save.Suffix))
                  .toStdString());
    EXPECT_EQ(ReadFile(QFile::decodeName(Other)), "precious");
    EXPECT_EQ(FolderEntries(Folder), QStringList{QFile::decodeName(Other).section('/', -1)});
}

// The name that is UTF-8, U+FFFD and all, is written as it is.
TEST_P(TFileNameBytes, AUtf8NameIsWrittenAsItsBytes)
{
    const TSaveKind& Save = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QByteArray Name =
        QFile::encodeName(Folder.path()) + "/a\xEF\xBF\xBD\xC3\xA4." + Save.Suffix;
    const TRun Run = RunWithBytes({Save.Option, Name});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Error.toStdString();
    EXPECT_EQ(Run.Error.toStdString(), "");
    struct stat Status {};
    EXPECT_EQ(::stat(Name.constData(), &Status), 0);
    EXPECT_GT(Status.st_size, 1000);
    EXPECT_EQ(FolderEntries(Folder).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Saves, TFileNameBytes, ::testing::ValuesIn(Saves),
                         [](const auto& Info) { return std::string(Info.param.What); });

// Under a file-size limit (ulimit -f) the write that passes it fails, as on a full disk:
// "File too large", exit status 1, the file that was there left as it was and nothing else
// left behind; not an end by SIGXFSZ without a word. Every format, and the standard output
// redirected into a file, where what was written before stays.
struct TLimitedSave {
    const char* Name;
    QStringList Arguments; // "@" stands for the target
    const char* Suffix;    // the target's; empty for the standard output
    const char* What;
};

void PrintTo(const TLimitedSave& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TLimitedSave LimitedSaves[] = {
    {"Gif", {"--save-animation", "@"}, "gif", "animation"},
    {"WebP", {"--save-animation", "@"}, "webp", "animation"},
    {"Mp4", {"--save-animation", "@"}, "mp4", "animation"},
    {"WebM", {"--save-animation", "@"}, "webm", "animation"},
    {"Png", {"--save-image", "@"}, "png", "image"},
    {"Svg", {"--save-image", "@"}, "svg", "image"},
    {"Pdf", {"--save-image", "@"}, "pdf", "image"},
    {"Wav", {"--save-sound", "@"}, "wav", "sound"},
    {"TactileSvg", {"--save-tactile", "@"}, "svg", "tactile picture"},
    {"TactilePdf", {"--save-tactile", "@"}, "pdf", "tactile picture"},
    {"GifToARedirectedFile", {"--save-animation", "-", "--format", "gif"}, "", "animation"},
};

class TUnderAFileSizeLimit : public ::testing::TestWithParam<TLimitedSave> {};

TEST_P(TUnderAFileSizeLimit, IsFileTooLargeAndLeavesTheOldFile)
{
    const TLimitedSave& Save = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const bool Piped = !*Save.Suffix;
    const QString Target =
        Folder.filePath(QStringLiteral("old.") + (Piped ? QStringLiteral("out") : Save.Suffix));
    const QByteArray Old = "an earlier file";
    {
        QFile File(Target);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Old);
    }
    QStringList Arguments;
    for (const QString& Argument : Save.Arguments)
        Arguments << (Argument == QLatin1String("@") ? Target : Argument);
    constexpr rlim_t Limit = 4096; // less than any of the files
    QProcess Program;
    if (Piped) {
        Program.setStandardOutputFile(Target, QIODevice::Append);
    }
    // As a shell starts it: SIGXFSZ at its default, which ends a process without a word.
    Program.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit Size{Limit, Limit};
        ::setrlimit(RLIMIT_FSIZE, &Size);
    });
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), Arguments);
    ASSERT_TRUE(Program.waitForFinished(120000));
    ASSERT_EQ(Program.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(Program.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(Program.readAllStandardError()).toStdString(),
              QStringLiteral("gaussbell: The %1 could not be saved to %2: %3\n")
                  .arg(QLatin1String(Save.What),
                       Piped ? QStringLiteral("the standard output") : Target,
                       QString::fromLocal8Bit(std::strerror(EFBIG)))
                  .toStdString());
    EXPECT_EQ(FolderEntries(Folder), QStringList{Target.section('/', -1)});
    if (Piped) {
        // A stream keeps what it took, up to the limit.
        EXPECT_TRUE(ReadFile(Target).startsWith(Old + "GIF89a"));
        EXPECT_LE(QFileInfo(Target).size(), qint64(Limit));
    } else {
        EXPECT_EQ(ReadFile(Target), Old);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TUnderAFileSizeLimit, ::testing::ValuesIn(LimitedSaves),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Started with the standard output closed (">&-"), a save to it is one line and exit status 1:
// it is not written into whatever the program opened next under descriptor 1. A save to a file
// is not affected, and neither is one with the input and the error output closed too.
class TClosedStandardOutput : public ::testing::TestWithParam<TSaveKind> {};

TEST_P(TClosedStandardOutput, ASaveToItIsOneLineAndExit1)
{
    const TSaveKind& Save = GetParam();
    // A sound is WAV only: it needs no --format, and takes none.
    QStringList Arguments{Save.Option, "-"};
    if (QLatin1String(Save.Suffix) != QLatin1String("wav"))
        Arguments << "--format" << Save.Suffix;
    const TRun Run = RunProgram(Arguments, {}, -1, [] { ::close(STDOUT_FILENO); });
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Error.toStdString(), "gaussbell: The standard output is closed: there is "
                                       "nowhere to write the file.\n");
}

TEST_P(TClosedStandardOutput, ASaveToAFileIsWrittenWhole)
{
    const TSaveKind& Save = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath(QStringLiteral("saved.") + Save.Suffix);
    const TRun Run = RunProgram({Save.Option, Target}, {}, -1, [] {
        ::close(STDIN_FILENO);
        ::close(STDOUT_FILENO);
        ::close(STDERR_FILENO);
    });
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(FolderEntries(Folder), QStringList{Target.section('/', -1)});
    const QByteArray Bytes = ReadFile(Target);
    EXPECT_TRUE(Bytes.startsWith(QLatin1String(Save.Suffix) == QLatin1String("wav")   ? "RIFF"
                                 : QLatin1String(Save.Suffix) == QLatin1String("png") ? "\x89PNG"
                                                                                      : "GIF89a"));
    EXPECT_FALSE(Bytes.contains("gaussbell:"));
}

INSTANTIATE_TEST_SUITE_P(Saves, TClosedStandardOutput, ::testing::ValuesIn(Saves),
                         [](const auto& Info) { return std::string(Info.param.What); });

// QT_SCALE_FACTOR as Qt reads it. One that makes no sense (not a number Qt can scale by, or one
// that leaves the chart less than a pixel or more than Qt's largest widget) is one line naming
// it, exit status 2, before anything is drawn, for the window as for every save; one Qt does not
// read as a number it ignores, and so does the program.
struct TScaleRow {
    const char* Name;
    const char* Scale;
    bool Refused;
};

void PrintTo(const TScaleRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TScaleRow ScaleRows[] = {
    {"Zero", "0", true},         {"Negative", "-1", true},  {"LessThanAPixel", "0.001", true},
    {"NotANumber", "nan", true}, {"Infinite", "inf", true}, {"BeyondTheLargestWidget", "1e9", true},
    {"Half", "0.5", false},      {"Spaced", " 2", false},   {"IgnoredByQt", "large", false},
};

class TDisplayScale : public ::testing::TestWithParam<TScaleRow> {};

TEST_P(TDisplayScale, ThatMakesNoSenseIsOneLineNamingIt)
{
    const TScaleRow& Row = GetParam();
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(Row.Scale));
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const std::string Line =
        QStringLiteral("gaussbell: QT_SCALE_FACTOR=%1 is not a display scale the chart can be "
                       "drawn at: give a number such as 1, 1.5 or 2.\n")
            .arg(QLatin1String(Row.Scale))
            .toStdString();
    for (const TSaveKind& Save : Saves) {
        SCOPED_TRACE(Save.What);
        QTemporaryDir Folder;
        ASSERT_TRUE(Folder.isValid());
        const QString Target = Folder.filePath(QStringLiteral("saved.") + Save.Suffix);
        const TRun Run = RunProgram({Save.Option, Target}, {}, -1, {}, Environment);
        if (Row.Refused) {
            EXPECT_EQ(Run.ExitCode, 2);
            EXPECT_EQ(Run.Error.toStdString(), Line);
            EXPECT_EQ(FolderEntries(Folder), QStringList{});
        } else {
            EXPECT_EQ(Run.ExitCode, 0) << Run.Error.toStdString();
            EXPECT_EQ(Run.Error.toStdString(), "");
            EXPECT_EQ(FolderEntries(Folder), QStringList{Target.section('/', -1)});
        }
    }
    if (Row.Refused) {
        // The window is refused before it opens; it would otherwise wait to be closed.
        const TRun Window = RunProgram({}, {}, -1, {}, Environment);
        EXPECT_EQ(Window.ExitCode, 2);
        EXPECT_EQ(Window.Error.toStdString(), Line);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TDisplayScale, ::testing::ValuesIn(ScaleRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A scale that makes sense but frames of 40000 x 25000 pixels: refused before the first frame,
// by the format's limit, or, where the memory cannot hold the frames and the writer's buffers
// (here an address-space limit of 16,000 MiB: the GIF needs 21 GB), "Out of memory.".
struct TLargeFrameRow {
    const char* Name;
    const char* Option;
    const char* Suffix;
    const char* What;
    const char* Reason;
};

void PrintTo(const TLargeFrameRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TLargeFrameRow LargeFrameRows[] = {
    {"Gif", "--save-animation", "gif", "animation", "Out of memory."},
    {"WebP", "--save-animation", "webp", "animation",
     "A frame of 40,000 × 25,000 pixels is too large: WebP allows at most 16,383 pixels a side."},
};

class TLargeFrames : public ::testing::TestWithParam<TLargeFrameRow> {};

TEST_P(TLargeFrames, AreRefusedBeforeTheFirstFrame)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer maps far beyond any address-space limit";
    const TLargeFrameRow& Row = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath(QStringLiteral("large.") + Row.Suffix);
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("100"));
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const TRun Run = RunProgram(
        {Row.Option, Target}, {}, -1,
        [] {
            const rlimit Limit{rlim_t(16000) << 20, rlim_t(16000) << 20};
            ::setrlimit(RLIMIT_AS, &Limit);
        },
        Environment);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Error.toStdString(),
              QStringLiteral("gaussbell: The %1 could not be saved to %2: %3\n")
                  .arg(QLatin1String(Row.What), Target, QString::fromUtf8(Row.Reason))
                  .toStdString());
    EXPECT_EQ(FolderEntries(Folder), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Rows, TLargeFrames, ::testing::ValuesIn(LargeFrameRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
