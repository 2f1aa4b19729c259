// SPDX-License-Identifier: GPL-3.0-or-later
// The MP4 and WebM writers read back with FFmpeg's own programs, not with our code: ffprobe
// for the codec, pixel format, size, duration and frame count, ffmpeg's decoder for the
// pictures, each against the frame that should be on screen at that refresh.
#include "lines_frame.h"
#include "resident_memory.h"
#include "sanitizers.h"

#include "animation_writers.h"
#include "tanimation_writer.h"
#include "tvideo_writer.h"
#include "video_module.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/wait.h>
#endif

namespace {

// This binary is not where the program is: the video module is where the build put it.
[[maybe_unused]] const bool ModuleFolderSet = [] {
    SetVideoModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    return true;
}();

// Takes what it is given in order and cannot seek or read back, as a pipe; or refuses every
// write, as a full disk does.
class TSequentialSink final : public QIODevice {
public:
    explicit TSequentialSink(bool Refuses) : m_refuses(Refuses) { open(QIODevice::WriteOnly); }
    [[nodiscard]] bool isSequential() const override { return true; }
    [[nodiscard]] const QByteArray& Bytes() const { return m_bytes; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Size) override
    {
        if (m_refuses) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_bytes.append(Data, Size);
        return Size;
    }

private:
    bool m_refuses;
    QByteArray m_bytes;
};

// The mean difference of the colour channels, 0 to 255, over Area of two pictures.
double MeanError(const QImage& A, const QImage& B, QRect Area)
{
    std::int64_t Sum = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X) {
            const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
            Sum += std::abs(qRed(P) - qRed(Q)) + std::abs(qGreen(P) - qGreen(Q)) +
                   std::abs(qBlue(P) - qBlue(Q));
        }
    return double(Sum) / (3.0 * double(Area.width()) * double(Area.height()));
}

// The largest difference of a channel of Area's mean colour from Colour.
int LargestMeanChannelError(const QImage& Image, QRect Area, QColor Colour)
{
    std::int64_t Red = 0, Green = 0, Blue = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X) {
            const QRgb P = Image.pixel(X, Y);
            Red += qRed(P);
            Green += qGreen(P);
            Blue += qBlue(P);
        }
    const auto Count = std::int64_t(Area.width()) * Area.height();
    return int(std::max({std::llabs(Red / Count - Colour.red()),
                         std::llabs(Green / Count - Colour.green()),
                         std::llabs(Blue / Count - Colour.blue())}));
}

// Runs one of FFmpeg's programs; its standard output, or nothing when it failed.
std::optional<QByteArray> RunTool(const char* Name, const QStringList& Arguments)
{
    const QString Program = QStandardPaths::findExecutable(QString::fromLatin1(Name));
    if (Program.isEmpty()) {
        ADD_FAILURE() << Name << " is missing: scripts/deps.sh test installs ffmpeg";
        return std::nullopt;
    }
    QProcess Tool;
    Tool.start(Program, Arguments);
    if (!Tool.waitForFinished(120000) || Tool.exitStatus() != QProcess::NormalExit ||
        Tool.exitCode() != 0) {
        ADD_FAILURE() << Name << " failed: " << Tool.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return Tool.readAllStandardOutput();
}

// ffprobe's key=value lines for the video stream and the container.
QString Probe(const QString& File)
{
    const std::optional<QByteArray> Output = RunTool(
        "ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                    "stream=codec_name,pix_fmt,width,height,nb_read_frames:format=duration", "-of",
                    "default=noprint_wrappers=1", File});
    return Output ? QString::fromUtf8(*Output) : QString();
}

QString ProbeValue(const QString& Probed, const QString& Key)
{
    for (const QString& Line : Probed.split(QLatin1Char('\n')))
        if (Line.startsWith(Key + QLatin1Char('=')))
            return Line.mid(Key.size() + 1).trimmed();
    return {};
}

// Every picture of the video as ffmpeg decodes it, converted to RGB as the file's colour
// tags say.
std::vector<QImage> DecodedFrames(const QString& File, QSize Size)
{
    const std::optional<QByteArray> Raw =
        RunTool("ffmpeg", {"-v", "error", "-i", File, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    std::vector<QImage> Frames;
    const auto FrameBytes = qsizetype(Size.width()) * Size.height() * 3;
    for (qsizetype At = 0; Raw && At + FrameBytes <= Raw->size(); At += FrameBytes)
        Frames.push_back(QImage(reinterpret_cast<const uchar*>(Raw->constData() + At), Size.width(),
                                Size.height(), Size.width() * 3, QImage::Format_RGB888)
                             .convertToFormat(QImage::Format_RGB32));
    return Frames;
}

// The order of an MP4's top-level boxes.
QStringList TopLevelBoxes(const QByteArray& File)
{
    QStringList Boxes;
    for (qsizetype At = 0; At + 8 <= File.size();) {
        std::uint64_t Size = qFromBigEndian<quint32>(File.constData() + At);
        if (Size == 1 && At + 16 <= File.size())
            Size = qFromBigEndian<quint64>(File.constData() + At + 8);
        Boxes << QString::fromLatin1(File.mid(At + 4, 4));
        if (Size < 8)
            break;
        At += qsizetype(Size);
    }
    return Boxes;
}

struct TVideoCase {
    const char* Name;
    TFileFormat Type;
    QSize Size;
    // Repeating for the frames before the last, which is held for 2 s.
    std::vector<int> DelaysMs;
};

void PrintTo(const TVideoCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

constexpr int FrameCount = 30;
constexpr int HoldMs = 2000;

const TVideoCase VideoCases[] = {
    {"Mp4", TFileFormat::Mp4, {400, 250}, {17, 17, 16}},
    {"WebM", TFileFormat::WebM, {400, 250}, {17, 17, 16}},
    // yuv420p needs even sides: one more column and row, repeating the last.
    {"Mp4OddSize", TFileFormat::Mp4, {401, 251}, {17, 17, 16}},
    {"WebMOddSize", TFileFormat::WebM, {401, 251}, {17, 17, 16}},
    // At a slower speed a frame lasts several refreshes.
    {"Mp4ThreeRefreshes", TFileFormat::Mp4, {400, 250}, {50}},
};

int DelayOf(const TVideoCase& C, int Number)
{
    return Number == FrameCount ? HoldMs : C.DelaysMs[std::size_t(Number - 1) % C.DelaysMs.size()];
}

class TVideoFile : public ::testing::TestWithParam<TVideoCase> {};

// yuv420p keeps one colour sample per 2 x 2 pixels: a red line one pixel wide shares its
// colour with the white beside it, and comes back darker and blurred over two pixels. On these
// frames that alone is a mean error of 2.3 over the frame (measured with lossless coding); the
// encoders add about one more (3.1 to 3.5 for H.264 at the settings chosen). VP9 in 4:4:4 keeps
// each pixel's colour, and its losses are the encoder's alone (2.3). A swapped channel or a
// picture that is not the frame's go far beyond the bound; a wrong colour matrix is the
// swatches' to find, a frame shown early or late its neighbours'.
constexpr double MeanErrorBound = 4.0;
// Away from edges, what is left is rounding through 8-bit video range and the encoders' small
// losses on flat areas (3 measured). Colours taken through BT.601 and read as BT.709 are off
// by 7 to 22.
constexpr int SwatchChannelBound = 5;

TEST_P(TVideoFile, ReadsBackWithFFmpegAsTheFramesWereGiven)
{
    const TVideoCase& C = GetParam();
    std::vector<QImage> Given;
    std::vector<int> EndMs; // when each frame's time ends
    TSequentialSink Sink(false);
    {
        const std::unique_ptr<TAnimationWriter> Writer =
            MakeAnimationWriter(C.Type, Sink, C.Size, 0);
        for (int Number = 1; Number <= FrameCount; ++Number) {
            Given.push_back(LinesFrame(C.Size, Number));
            EndMs.push_back((EndMs.empty() ? 0 : EndMs.back()) + DelayOf(C, Number));
            const TError Error = Writer->AddFrame(Given.back(), DelayOf(C, Number));
            ASSERT_FALSE(Error) << Error.Reason().toStdString();
        }
        const TError Error = Writer->Finish();
        ASSERT_FALSE(Error) << Error.Reason().toStdString();
    }
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const bool IsMp4 = C.Type == TFileFormat::Mp4;
    const QString File = Folder.filePath(IsMp4 ? QStringLiteral("bell.mp4") : "bell.webm");
    {
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        ASSERT_EQ(Out.write(Sink.Bytes()), Sink.Bytes().size());
    }

    const QString Probed = Probe(File);
    const QSize Video((C.Size.width() + 1) / 2 * 2, (C.Size.height() + 1) / 2 * 2);
    EXPECT_EQ(ProbeValue(Probed, "codec_name"), IsMp4 ? "h264" : "vp9");
    // H.264 in 4:2:0, which every player takes; VP9 in 4:4:4, which browsers play.
    EXPECT_EQ(ProbeValue(Probed, "pix_fmt"), IsMp4 ? "yuv420p" : "yuv444p");
    EXPECT_EQ(ProbeValue(Probed, "width").toInt(), Video.width());
    EXPECT_EQ(ProbeValue(Probed, "height").toInt(), Video.height());
    const int TotalMs = EndMs.back();
    EXPECT_NEAR(ProbeValue(Probed, "duration").toDouble(), TotalMs / 1000.0, 1.0 / 60);
    // A constant 60 frames a second.
    const int Refreshes = int(std::lround(TotalMs * 60 / 1000.0));
    EXPECT_EQ(ProbeValue(Probed, "nb_read_frames").toInt(), Refreshes);
    if (IsMp4) {
        // The index first, so that a player starts and seeks before the whole file is in.
        const QStringList Boxes = TopLevelBoxes(Sink.Bytes());
        EXPECT_LT(Boxes.indexOf("moov"), Boxes.indexOf("mdat")) << Boxes.join(' ').toStdString();
        EXPECT_GE(Boxes.indexOf("moov"), 0);
    }

    const std::vector<QImage> Decoded = DecodedFrames(File, Video);
    ASSERT_EQ(int(Decoded.size()), Refreshes);
    const QRect Drawn(QPoint(0, 0), C.Size);
    double Largest = 0;
    for (int Refresh = 0; Refresh < Refreshes; ++Refresh) {
        SCOPED_TRACE(Refresh);
        // The frame on screen in the middle of this refresh.
        const double MiddleMs = (Refresh + 0.5) * 1000 / 60;
        int Shown = 0;
        while (Shown + 1 < FrameCount && EndMs[std::size_t(Shown)] <= MiddleMs)
            ++Shown;
        const QImage& Picture = Decoded[std::size_t(Refresh)];
        const double Error = MeanError(Picture, Given[std::size_t(Shown)], Drawn);
        Largest = std::max(Largest, Error);
        EXPECT_LE(Error, MeanErrorBound);
        // Flat colours come back as they were: the colour matrix and range the file is tagged
        // with are the ones it was converted with.
        for (const TSwatch& Swatch : LinesFrameSwatches(C.Size))
            EXPECT_LE(
                LargestMeanChannelError(Picture, Swatch.Area.adjusted(2, 2, -2, -2), Swatch.Colour),
                SwatchChannelBound)
                << Swatch.Colour.name().toStdString();
        // Nearer the frame due than its neighbours: no frame early, late or skipped.
        for (const int Neighbour : {Shown - 1, Shown + 1})
            if (Neighbour >= 0 && Neighbour < FrameCount) {
                EXPECT_LT(Error, MeanError(Picture, Given[std::size_t(Neighbour)], Drawn))
                    << "frame " << Shown + 1 << " against " << Neighbour + 1;
            }
        // An odd side's extra column or row repeats the last one drawn.
        const QImage& Source = Given[std::size_t(Shown)];
        if (C.Size.width() & 1) {
            const QRect Column(0, 0, 1, C.Size.height());
            EXPECT_LE(MeanError(Picture.copy(Column.translated(Video.width() - 1, 0)),
                                Source.copy(Column.translated(C.Size.width() - 1, 0)), Column),
                      MeanErrorBound);
        }
        if (C.Size.height() & 1) {
            const QRect Row(0, 0, C.Size.width(), 1);
            EXPECT_LE(MeanError(Picture.copy(Row.translated(0, Video.height() - 1)),
                                Source.copy(Row.translated(0, C.Size.height() - 1)), Row),
                      MeanErrorBound);
        }
    }
    RecordProperty("largest_mean_error", std::to_string(Largest));
    RecordProperty("file_bytes", std::to_string(Sink.Bytes().size()));
}

INSTANTIATE_TEST_SUITE_P(Formats, TVideoFile, ::testing::ValuesIn(VideoCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct TFormatCase {
    const char* Name;
    TFileFormat Type;
};

void PrintTo(const TFormatCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TFormatCase Formats[] = {{"Mp4", TFileFormat::Mp4}, {"WebM", TFileFormat::WebM}};

class TVideoWriterFailure : public ::testing::TestWithParam<TFormatCase> {};

// The file is assembled in memory; a device that refuses it gets the device's own reason.
TEST_P(TVideoWriterFailure, DeviceThatRefusesTheBytesIsAWriteError)
{
    TSequentialSink Full(true);
    const std::unique_ptr<TAnimationWriter> Writer =
        MakeAnimationWriter(GetParam().Type, Full, {64, 48}, 0);
    for (int Number = 1; Number <= 3; ++Number)
        ASSERT_FALSE(Writer->AddFrame(LinesFrame({64, 48}, Number), 17));
    const TError Error = Writer->Finish();
    EXPECT_EQ(Error.Kind(), TError::TKind::Write);
    EXPECT_EQ(Error.Reason(), "No space left on device");
}

// FFmpeg's allocations made to fail past a size: the picture the frames are converted into is
// the first that large. The writer says "Out of memory." and frees what it had (the sanitizer
// build's leak check).
TEST_P(TVideoWriterFailure, FailedAllocationIsOutOfMemory)
{
    const QSize Size(1024, 1024);
    const QImage Frame = LinesFrame(Size, 1);
    TSequentialSink Sink(false);
    const std::unique_ptr<TAnimationWriter> Writer =
        MakeAnimationWriter(GetParam().Type, Sink, Size, 0);
    av_max_alloc(512 * 1024);
    const TError Error = Writer->AddFrame(Frame, 17);
    av_max_alloc(INT_MAX);
    EXPECT_EQ(Error.Kind(), TError::TKind::OutOfMemory) << Error.Reason().toStdString();
    EXPECT_EQ(Writer->Finish().Kind(), TError::TKind::Encoder);
}

// Refused before the first frame: a side past the format's MaxSide, which the encoder takes (an odd
// side one less, made even); past it, x264 and libvpx refuse at their first frame (measured), and
// x264 leaks on its way out, so nothing goes beyond. Within the sides, FFmpeg's pictures stop
// at about 2^28 pixels.
TEST_P(TVideoWriterFailure, LimitsAreKnownBeforeTheFirstFrame)
{
    const TFileFormat Type = GetParam().Type;
    const int Side = FormatRow(Type).MaxSide;
    for (const QSize Size : {QSize(Side - 1, 2), QSize(2, Side)}) {
        SCOPED_TRACE(Size.height());
        EXPECT_FALSE(CheckAnimationFrame(Type, Size));
        TSequentialSink Sink(false);
        const std::unique_ptr<TAnimationWriter> Writer = MakeAnimationWriter(Type, Sink, Size, 0);
        QImage Frame(Size, QImage::Format_RGB32);
        Frame.fill(Qt::white);
        const TError Added = Writer->AddFrame(Frame, 17);
        EXPECT_FALSE(Added) << Added.Reason().toStdString();
        const TError Finished = Writer->Finish();
        EXPECT_FALSE(Finished) << Finished.Reason().toStdString();
    }
    for (const QSize Size : {QSize(Side + 1, 2), QSize(2, Side + 1), QSize(Side, Side)})
        EXPECT_EQ(CheckAnimationFrame(Type, Size).Kind(), TError::TKind::Limit)
            << Size.width() << " x " << Size.height();
}

// FFmpeg's area limit as the help and the refusal state it: (width + 128) x (height + 128)
// below 2^28, on the video's even sides, beside at most 16384 a side. Whether a frame is refused
// is FFmpeg's own answer (av_image_check_size); each row holds it to the stated rule, on either
// side of the line.
struct TAreaRow {
    const char* Name;
    QSize Size;
    bool Fits;
};

const TAreaRow AreaRows[] = {
    {"LargestSquare", {16254, 16254}, true},
    {"OddSquareMadeOneLarger", {16255, 16255}, false},
    {"OneSideOver", {16256, 16254}, true},
    {"SquareAtTheLimit", {16256, 16256}, false},
    {"Widest", {16384, 16128}, true},
    {"WidestOneRowMore", {16384, 16130}, false},
    {"OddWidthAndHeightMadeEven", {16383, 16129}, false},
    {"Tallest", {16128, 16384}, true},
    {"TallestOneColumnMore", {16130, 16384}, false},
    {"ThinAtTheSideLimit", {16384, 2}, true},
    {"ThinPastTheSideLimit", {16385, 2}, false},
};

TEST_P(TVideoWriterFailure, AreaLimitIsFFmpegsAsStated)
{
    for (const TAreaRow& Row : AreaRows) {
        SCOPED_TRACE(Row.Name);
        const TFormatRow& Format = FormatRow(GetParam().Type);
        const QSize Video = TVideoWriter::VideoSize(Row.Size);
        const auto Padded = [&](int Side) { return std::int64_t(Side) + Format.Area->Margin; };
        const bool Stated = Video.width() <= Format.MaxSide && Video.height() <= Format.MaxSide &&
                            Padded(Video.width()) * Padded(Video.height()) < Format.Area->Below;
        EXPECT_EQ(Stated, Row.Fits);
        const TError Error = CheckAnimationFrame(GetParam().Type, Row.Size);
        EXPECT_EQ(Error.Kind(), Row.Fits ? TError::TKind::None : TError::TKind::Limit)
            << Error.Reason().toStdString();
        // The refusal states the limits it applies.
        if (!Row.Fits) {
            for (const char* Figure : {"16384", "128", "268435456", "16254"})
                EXPECT_TRUE(Error.Reason().contains(QLatin1String(Figure)))
                    << Figure << " in " << Error.Reason().toStdString();
        }
    }
}

// Counts the bytes and keeps none, without allocating: it also takes the file under a limit.
class TDiscard final : public QIODevice {
public:
    TDiscard() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 Size) override { return Size; }
};

#if defined(__linux__)
// The outcomes of a writer in a child process under a limit, as its exit code.
enum TLimitedOutcome { Written = 0, OtherFailure = 1, OutOfMemory = 3 };

// What the child prints on the error output before the writer starts: the parent requires
// nothing after it. (Qt may have warned before, of the session's runtime folder say.)
constexpr char WriterStarts[] = "The writer starts.\n";

// Writes a run of frames of Size with Headroom bytes of address space left past what the child
// has mapped once the module is loaded, and exits with the outcome. Any other failure's reason
// goes to the error output.
// The last frame's hold under a limit: a few refreshes. Its repeated pictures hold nothing
// the frames before did not, and at these sizes each costs the encoder as much as a frame.
constexpr int LimitHoldMs = 100;

[[noreturn]] void WriteUnderLimit(TFileFormat Type, QSize Size, std::uint64_t Headroom)
{
    // The frames are drawn before the limit: what is measured is the writer alone.
    const std::array<QImage, 2> Frames = {LinesFrame(Size, 1), LinesFrame(Size, 2)};
    TDiscard Sink;
    const std::unique_ptr<TAnimationWriter> Writer = MakeAnimationWriter(Type, Sink, Size, 0);
    if (!Writer)
        std::_Exit(OutOfMemory);
    const rlim_t Limit = MappedBytes() + Headroom;
    const rlimit Address{Limit, Limit};
    std::fputs(WriterStarts, stderr);
    if (setrlimit(RLIMIT_AS, &Address) != 0)
        std::_Exit(OtherFailure);
    TError Error;
    for (int Number = 1; Number <= FrameCount && !Error; ++Number)
        Error = Writer->AddFrame(Frames[std::size_t(Number) % 2],
                                 Number == FrameCount ? LimitHoldMs : 17);
    if (!Error)
        Error = Writer->Finish();
    if (Error.Kind() == TError::TKind::OutOfMemory)
        std::_Exit(OutOfMemory);
    if (Error) {
        const QByteArray Reason = Error.Reason().toUtf8();
        std::fwrite(Reason.constData(), 1, std::size_t(Reason.size()), stderr);
        std::_Exit(OtherFailure);
    }
    std::_Exit(Written);
}
#endif

// Under an address-space limit that leaves the encoder some of what it needs, in a child
// process (a death test, so the limit ends with it): wherever the limit strikes, the writer
// ends in a whole video or in "Out of memory.", never in another reason, and nothing reaches the
// error output. x264 tells of its failed allocations on the error output itself, libvpx in
// FFmpeg's log, and x264 says nothing at all of a thread it could not start. The limits run
// from none of what the memory question counts for the writer to more than all of it, in steps
// of an eighth; from all of it on, the video is written.
TEST_P(TVideoWriterFailure, UnderAnAddressSpaceLimitItIsOutOfMemoryAndSilent)
{
#if defined(__linux__)
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer maps far beyond any address-space limit";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TFileFormat Type = GetParam().Type;
    const QSize Size(1280, 800);
    const std::uint64_t Needed = AnimationWriterBytes(Type, Size, FrameCount);
    int Outcomes[4] = {};
    for (int Eighths = 0; Eighths <= 10; ++Eighths) {
        const std::uint64_t Headroom = Needed * std::uint64_t(Eighths) / 8;
        SCOPED_TRACE(testing::Message() << Headroom / 1048576 << " MiB of address space");
        int Outcome = -1;
        EXPECT_EXIT(
            WriteUnderLimit(Type, Size, Headroom),
            [&Outcome](int Status) {
                Outcome = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
                return Outcome == Written || Outcome == OutOfMemory;
            },
            ::testing::ContainsRegex(std::string(WriterStarts) + "$"));
        if (Outcome == Written || Outcome == OutOfMemory)
            ++Outcomes[Outcome];
        // What the memory question counts is enough: a limit it lets pass is not met.
        if (Eighths >= 8) {
            EXPECT_EQ(Outcome, Written);
        }
    }
    // Less was refused: the limits did reach the writer.
    EXPECT_GT(Outcomes[OutOfMemory], 0);
#else
    GTEST_SKIP() << "the address space is read from /proc";
#endif
}

INSTANTIATE_TEST_SUITE_P(Formats, TVideoWriterFailure, ::testing::ValuesIn(Formats),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class TVideoTiming : public ::testing::TestWithParam<TFormatCase> {};

// A frame whose delay is shorter than half a refresh rounds to no refresh of its own: it still
// gets one, and the frames after it catch up, so every frame given is shown, in order, and the
// video lasts the sum of the delays within half a refresh.
TEST_P(TVideoTiming, AFrameShorterThanARefreshStillGetsOne)
{
    // The size the bound on the error was measured at.
    const QSize Size(400, 250);
    constexpr int ShortMs = 5; // under a third of a refresh
    std::vector<QImage> Given;
    TSequentialSink Sink(false);
    {
        const std::unique_ptr<TAnimationWriter> Writer =
            MakeAnimationWriter(GetParam().Type, Sink, Size, 0);
        for (int Number = 1; Number <= FrameCount; ++Number) {
            Given.push_back(LinesFrame(Size, Number));
            const TError Error =
                Writer->AddFrame(Given.back(), Number == FrameCount ? HoldMs : ShortMs);
            ASSERT_FALSE(Error) << Error.Reason().toStdString();
        }
        const TError Error = Writer->Finish();
        ASSERT_FALSE(Error) << Error.Reason().toStdString();
    }
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString File = Folder.filePath(
        GetParam().Type == TFileFormat::Mp4 ? QStringLiteral("bell.mp4") : "bell.webm");
    {
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        ASSERT_EQ(Out.write(Sink.Bytes()), Sink.Bytes().size());
    }
    const int TotalMs = (FrameCount - 1) * ShortMs + HoldMs;
    const int Refreshes = int(std::lround(TotalMs * 60 / 1000.0));
    EXPECT_EQ(ProbeValue(Probe(File), "nb_read_frames").toInt(), Refreshes);
    const std::vector<QImage> Decoded = DecodedFrames(File, Size);
    ASSERT_EQ(int(Decoded.size()), Refreshes);
    const QRect Drawn(QPoint(0, 0), Size);
    for (int Refresh = 0; Refresh < Refreshes; ++Refresh) {
        SCOPED_TRACE(Refresh);
        // Frame K on refresh K - 1, the last frame on the rest.
        const int Shown = std::min(Refresh, FrameCount - 1);
        const double Error =
            MeanError(Decoded[std::size_t(Refresh)], Given[std::size_t(Shown)], Drawn);
        EXPECT_LE(Error, MeanErrorBound);
        for (const int Neighbour : {Shown - 1, Shown + 1})
            if (Neighbour >= 0 && Neighbour < FrameCount) {
                EXPECT_LT(Error, MeanError(Decoded[std::size_t(Refresh)],
                                           Given[std::size_t(Neighbour)], Drawn))
                    << "frame " << Shown + 1 << " against " << Neighbour + 1;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TVideoTiming, ::testing::ValuesIn(Formats),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// What a file holds, read with FFmpeg's libraries in this process: the stream's profile, level
// and pixel format, and every picture decoded and converted to RGB as the file's BT.709 video
// range says.
struct TDecodedVideo {
    int Profile = FF_PROFILE_UNKNOWN;
    int Level = FF_LEVEL_UNKNOWN;
    AVPixelFormat PixelFormat = AV_PIX_FMT_NONE;
    std::vector<QImage> Frames;
    std::string Error; // empty when the file was read to its end
};

TDecodedVideo DecodeInProcess(const QString& File)
{
    TDecodedVideo Video;
    AVFormatContext* Format = nullptr;
    const QByteArray Name = QFile::encodeName(File);
    if (avformat_open_input(&Format, Name.constData(), nullptr, nullptr) < 0) {
        Video.Error = "the file does not open";
        return Video;
    }
    const std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> FormatOwner(
        Format, [](AVFormatContext* F) { avformat_close_input(&F); });
    // The stream's profile and pixel format are known once its first packets are read.
    if (avformat_find_stream_info(Format, nullptr) < 0) {
        Video.Error = "the stream cannot be read";
        return Video;
    }
    const AVCodec* Decoder = nullptr;
    const int Stream = av_find_best_stream(Format, AVMEDIA_TYPE_VIDEO, -1, -1, &Decoder, 0);
    if (Stream < 0 || !Decoder) {
        Video.Error = "no video stream";
        return Video;
    }
    const AVCodecParameters& Parameters = *Format->streams[Stream]->codecpar;
    Video.Profile = Parameters.profile;
    Video.Level = Parameters.level;
    Video.PixelFormat = AVPixelFormat(Parameters.format);
    const std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> Codec(
        avcodec_alloc_context3(Decoder), [](AVCodecContext* C) { avcodec_free_context(&C); });
    if (!Codec || avcodec_parameters_to_context(Codec.get(), &Parameters) < 0 ||
        avcodec_open2(Codec.get(), Decoder, nullptr) < 0) {
        Video.Error = "the decoder does not open";
        return Video;
    }
    const std::unique_ptr<AVPacket, void (*)(AVPacket*)> Packet(
        av_packet_alloc(), [](AVPacket* P) { av_packet_free(&P); });
    const std::unique_ptr<AVFrame, void (*)(AVFrame*)> Picture(
        av_frame_alloc(), [](AVFrame* F) { av_frame_free(&F); });
    const auto Receive = [&] {
        while (avcodec_receive_frame(Codec.get(), Picture.get()) == 0) {
            QImage Rgb(Picture->width, Picture->height, QImage::Format_RGB32);
            SwsContext* Scaler =
                sws_getContext(Picture->width, Picture->height, AVPixelFormat(Picture->format),
                               Picture->width, Picture->height, AV_PIX_FMT_RGB32,
                               SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
            constexpr int Unit = 1 << 16;
            sws_setColorspaceDetails(Scaler, sws_getCoefficients(SWS_CS_ITU709), 0,
                                     sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, Unit, Unit);
            uint8_t* Target[1] = {Rgb.bits()};
            const int TargetStride[1] = {int(Rgb.bytesPerLine())};
            sws_scale(Scaler, Picture->data, Picture->linesize, 0, Picture->height, Target,
                      TargetStride);
            sws_freeContext(Scaler);
            Video.Frames.push_back(Rgb);
            av_frame_unref(Picture.get());
        }
    };
    while (av_read_frame(Format, Packet.get()) == 0) {
        if (Packet->stream_index == Stream && avcodec_send_packet(Codec.get(), Packet.get()) < 0)
            Video.Error = "a packet was refused";
        av_packet_unref(Packet.get());
        Receive();
    }
    avcodec_send_packet(Codec.get(), nullptr);
    Receive();
    return Video;
}

// The mean squared difference of the colour channels over Area.
double MeanSquaredError(const QImage& A, const QImage& B, QRect Area)
{
    double Sum = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X) {
            const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
            for (const int D : {qRed(P) - qRed(Q), qGreen(P) - qGreen(Q), qBlue(P) - qBlue(Q)})
                Sum += double(D) * D;
        }
    return Sum / (3.0 * double(Area.width()) * double(Area.height()));
}

struct TQualityCase {
    const char* Name;
    TFileFormat Type;
    int Profile;
    AVPixelFormat PixelFormat;
};

void PrintTo(const TQualityCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

// H.264's High profile in 4:2:0, which browsers, QuickTime and hardware decoders play; VP9's
// profile 1 in 4:4:4, which Chromium and Firefox play.
const TQualityCase QualityCases[] = {
    {"Mp4", TFileFormat::Mp4, FF_PROFILE_H264_HIGH, AV_PIX_FMT_YUV420P},
    {"WebM", TFileFormat::WebM, FF_PROFILE_VP9_1, AV_PIX_FMT_YUV444P},
};

class TVideoQualities : public ::testing::TestWithParam<TQualityCase> {};

// Each quality reaches the encoder: small, normal and sharp write files of growing size that
// come ever closer to the frames, each with every refresh in the format's profile and pixel
// format. The frames last one refresh each, the last one too, as a run with a hold of one frame.
TEST_P(TVideoQualities, EachQualityReachesTheEncoder)
{
    const TQualityCase& C = GetParam();
    const QSize Size(400, 250);
    const std::array<int, 3> Delays = {17, 17, 16};
    struct TWritten {
        TVideoQuality Quality;
        qsizetype Bytes = 0;
        double Error = 0; // the mean squared error over the frames
    };
    std::array<TWritten, 3> Written = {
        {{TVideoQuality::Small}, {TVideoQuality::Normal}, {TVideoQuality::Sharp}}};
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    for (TWritten& Row : Written) {
        SCOPED_TRACE(int(Row.Quality));
        std::vector<QImage> Given;
        TSequentialSink Sink(false);
        {
            const std::unique_ptr<TAnimationWriter> Writer =
                MakeAnimationWriter(C.Type, Sink, Size, 0, false, Row.Quality);
            ASSERT_TRUE(Writer);
            for (int Number = 1; Number <= FrameCount; ++Number) {
                Given.push_back(LinesFrame(Size, Number));
                const TError Error =
                    Writer->AddFrame(Given.back(), Delays[std::size_t(Number - 1) % 3]);
                ASSERT_FALSE(Error) << Error.Reason().toStdString();
            }
            const TError Error = Writer->Finish();
            ASSERT_FALSE(Error) << Error.Reason().toStdString();
        }
        const QString File = Folder.filePath(QStringLiteral("bell%1.%2")
                                                 .arg(int(Row.Quality))
                                                 .arg(QLatin1String(FormatRow(C.Type).Name)));
        {
            QFile Out(File);
            ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
            ASSERT_EQ(Out.write(Sink.Bytes()), Sink.Bytes().size());
        }
        Row.Bytes = Sink.Bytes().size();
        const TDecodedVideo Video = DecodeInProcess(File);
        ASSERT_EQ(Video.Error, "");
        EXPECT_EQ(Video.Profile, C.Profile);
        EXPECT_EQ(Video.PixelFormat, C.PixelFormat) << av_get_pix_fmt_name(Video.PixelFormat);
        // x264 names the lowest level the stream fits: 400 x 250 at 60 frames a second fits
        // 3.0, which every browser's H.264 decoder takes. VP9 in WebM names none.
        if (C.Type == TFileFormat::Mp4) {
            EXPECT_GT(Video.Level, 0);
            EXPECT_LE(Video.Level, 30);
        }
        ASSERT_EQ(int(Video.Frames.size()), FrameCount);
        for (int Number = 0; Number < FrameCount; ++Number)
            Row.Error += MeanSquaredError(Video.Frames[std::size_t(Number)].copy(QRect({}, Size)),
                                          Given[std::size_t(Number)], QRect({}, Size)) /
                         FrameCount;
        RecordProperty(std::string("bytes_") + std::to_string(int(Row.Quality)),
                       std::to_string(Row.Bytes));
    }
    for (std::size_t I = 1; I < Written.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_LT(Written[I - 1].Bytes, Written[I].Bytes);
        EXPECT_GT(Written[I - 1].Error, Written[I].Error);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TVideoQualities, ::testing::ValuesIn(QualityCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
