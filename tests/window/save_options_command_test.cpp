// SPDX-License-Identifier: GPL-3.0-or-later
// What a slide-maker asks of the command line: the frame's pixels, the view, the speed, the
// plays, the hold, a transparent background, a still of any frame, and the standard output.
// Each file is read back with decoders that are not ours: Qt's GIF reader and the WebP plugin
// of Qt's image formats, FFmpeg's ffprobe for the videos, Qt's PNG reader, an XML reader for
// the SVG. Wrong values and combinations are refused in one line with exit status 2.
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
#include <unistd.h>

#include <cmath>
#include <cstdlib>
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
TRun RunProgram(const QStringList& Arguments, const QString& OutputFile = {}, int Terminal = -1)
{
    QProcess Program;
    // With a file set here, QProcess captures nothing, so Run.Output stays empty whatever the
    // program writes; TSavedFile checks for just that.
    if (!OutputFile.isEmpty())
        Program.setStandardOutputFile(OutputFile);
    // The modifier runs in the child after QProcess has put its own pipe on standard output, so
    // dup2 replaces that pipe with the terminal. It runs between fork and exec, where only
    // async-signal-safe calls such as dup2 are allowed. Standard error keeps its pipe, so the
    // message can still be read.
    if (Terminal >= 0)
        Program.setChildProcessModifier([Terminal] { ::dup2(Terminal, STDOUT_FILENO); });
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), Arguments);
    TRun Run;
    // Two minutes are the limit for drawing and encoding. A false return covers a failed start as
    // well as a timeout, and a crash is told apart by the exit status.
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

// Each row breaks one rule and is otherwise a command line the program would understand, so the
// line shown can only come from that rule. Some limits hang on other options: --series 31 is
// refused against --size 30, while --series 21 is already too much when no size is given, the
// limit then being 20. A --size of 501 is refused here as a sound's size.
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
    {"SizeWithoutSave", {"--size", "30"}, "--size goes with --save-animation or --save-image."},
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
    {"ViewTwoNumbers",
     {"--save-image", "@/a.png", "--view", "1,2"},
     "--view: \"1,2\" is not ROTATION,ELEVATION,ZOOM, three whole numbers such as 345,345,100."},
    {"ViewBelowTheFloor",
     {"--save-image", "@/a.png", "--view", "0,200,100"},
     "--view: elevation 200 is out of range: give 270 to 360."},
    {"ViewZoomTooFar",
     {"--save-animation", "@/a.gif", "--view", "10,300,500"},
     "--view: zoom 500 is out of range: give 50 to 400."},
    {"FrameWithoutStill",
     {"--save-animation", "@/a.gif", "--frame", "3"},
     "--frame goes with --save-image or --save-sound."},
    {"FrameBeyondTheRun",
     {"--save-image", "@/a.png", "--frame", "31"},
     "--frame: 31 is out of range: give 1 to 30."},
    {"BothSaves",
     {"--save-image", "@/a.png", "--save-animation", "@/a.gif"},
     "--save-animation, --save-image and --save-sound go one at a time."},
    {"SoundAndAnimation",
     {"--save-sound", "@/a.wav", "--save-animation", "@/a.gif"},
     "--save-animation, --save-image and --save-sound go one at a time."},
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

// The delays repeat in threes because a frame's time is rarely a whole unit. At half speed a frame
// lasts 2/60 s, or 33.3 ms; GIF counts in 10 ms, so 40, 30, 30 add up to the exact 100 ms of three
// frames. WebP counts in single milliseconds: at quarter speed 67, 67, 66 make 200 ms. At full
// speed GIF has a plain 20 ms for each frame, while WebP keeps 17, 17, 16.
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
    // Gives the still through the pipe, always in one pixel format so that images can be compared.
    // A failed run is reported but does not stop the test; it yields a null image.
    const auto Still = [](const QStringList& More) {
        const TRun Run = RunProgram(QStringList{"--save-image", "-", "--format", "png"} + More);
        EXPECT_EQ(Run.ExitCode, 0) << Run.Error.toStdString();
        return QImage::fromData(Run.Output, "png").convertToFormat(QImage::Format_ARGB32);
    };
    const QImage Stored = Still({});
    // Two null images compare equal, so without this stop the next check could pass with nothing
    // drawn.
    ASSERT_FALSE(Stored.isNull());
    EXPECT_EQ(Still({"--view", "345,345,100"}), Stored);
    EXPECT_NE(Still({"--view", "20,300,100"}), Stored);
    // Stored was asked for without --frame, so it shows the full bell; frame 2 has only the first
    // few lines and so fewer red pixels.
    EXPECT_LT(RedPixels(Still({"--frame", "2"})), RedPixels(Stored));
}

} // namespace
