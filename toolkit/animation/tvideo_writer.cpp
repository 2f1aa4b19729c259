// SPDX-License-Identifier: GPL-3.0-or-later
#include "tvideo_writer.h"

#include "video_log.h"
#include "video_memory_file.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QImage>
#include <QObject>
#include <QtPlugin>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TOption {
    const char* Key;
    const char* Value;
};

struct TCodecSettings {
    const char* Encoder; // libavcodec's name
    const char* Muxer;   // libavformat's
    const char* Name;    // for messages
    AVPixelFormat PixelFormat;
    // The rate factor for each quality, smallest file first; the option that takes it.
    const char* RateFactorKey;
    std::array<const char*, 3> RateFactors;
    std::vector<TOption> EncoderOptions;
    std::vector<TOption> MuxerOptions;
};

// The frames are thin red lines on white, and what blurred them most was 4:2:0 itself: a line
// one pixel wide shares its colour sample with the white beside it (over the thirty frames of
// size 100 that alone held the red channel to 32.7 dB with lossless coding). The settings below
// were chosen on that run, with a hold of one frame, for the fewest bytes at a PSNR against the
// program's own lossless frames no lower than the earlier settings gave (docs/benchmarks.md has
// the figures and how they were measured).
const TCodecSettings& Settings(TVideoCodec Codec)
{
    static const TCodecSettings H264{
        "libx264",
        "mp4",
        "H.264",
        // 4:2:0 and the High profile, which browsers, QuickTime, slide programs and chats all
        // play; 4:4:4 would be the High 4:4:4 profile, which most of them do not.
        AV_PIX_FMT_YUV420P,
        "crf",
        {"27", "22", "17"},
        // slower with tune psnr: veryfast at CRF 18 wrote 28.6 KB; slower alone gave the same
        // bytes for 0.8 dB more, and psy's sharpening spends bytes on what PSNR counts as loss.
        // The chroma planes at three steps of quantizer below the luma's, since the red lines'
        // losses are the chroma's; adaptive quantization at half strength, which at full
        // strength robbed the flat walls to pay the edges. The lookahead and the one reference
        // frame are veryfast's, so that x264 holds no more frames than before: a lookahead of
        // the whole run (30 frames) wrote a tenth fewer bytes at the same PSNR, but held 60 %
        // more memory at 2560 x 1600.
        {{"preset", "slower"},
         {"tune", "psnr"},
         {"x264-params", "chroma-qp-offset=-3:aq-mode=1:aq-strength=0.5:rc-lookahead=10:ref=1"}},
        // The index before the frames: a player starts at once and seeks without reading to
        // the end.
        {{"movflags", "+faststart"}},
    };
    static const TCodecSettings Vp9{
        "libvpx-vp9",
        "webm",
        "VP9",
        // 4:4:4, VP9's profile 1: every pixel keeps its colour, so the red lines stay red and
        // sharp, and a higher rate factor then writes fewer bytes than 4:2:0 needed for the same
        // PSNR. Chromium and Firefox play it (docs/benchmarks.md says how that was checked);
        // hardware decoders and some players take profile 0 only, which is what MP4 is for.
        AV_PIX_FMT_YUV444P,
        "crf",
        {"54", "48", "36"},
        // libvpx's real-time mode at speed 4: its good-quality mode at speed 4 wrote 7 %
        // fewer bytes at 0.1 dB less, but took two and a half times the CPU, most of it on a
        // hold's repeated pictures; real-time speed 5 and above wrote a tenth more bytes for
        // the same PSNR, speed 3 took five times as long for a tenth fewer. A constant quality
        // (no bit rate), rows in parallel, no lookahead: nothing to gain on frames this simple,
        // and no frames held back.
        {{"deadline", "realtime"}, {"cpu-used", "4"}, {"row-mt", "1"}, {"lag-in-frames", "0"}},
        {},
    };
    return Codec == TVideoCodec::H264 ? H264 : Vp9;
}

// A keyframe every two seconds, so a player seeks to any point decoding at most that much;
// a keyframe of a large frame costs as much as dozens of others.
constexpr int KeyframeInterval = 2 * TVideoWriter::FramesPerSecond;

struct TFormatDeleter {
    void operator()(AVFormatContext* Format) const { avformat_free_context(Format); }
};
struct TCodecDeleter {
    void operator()(AVCodecContext* Codec) const { avcodec_free_context(&Codec); }
};
struct TScalerDeleter {
    void operator()(SwsContext* Scaler) const { sws_freeContext(Scaler); }
};
struct TFrameDeleter {
    void operator()(AVFrame* Frame) const { av_frame_free(&Frame); }
};
struct TPacketDeleter {
    void operator()(AVPacket* Packet) const { av_packet_free(&Packet); }
};

// Options for an open call; what the call leaves in it, it did not take.
struct TDictionary {
    TDictionary() = default;
    TDictionary(const TDictionary&) = delete;
    TDictionary& operator=(const TDictionary&) = delete;
    ~TDictionary() { av_dict_free(&Entries); }

    [[nodiscard]] TError Fill(const std::vector<TOption>& Options)
    {
        for (const TOption& Option : Options)
            if (const int Code = av_dict_set(&Entries, Option.Key, Option.Value, 0); Code < 0)
                return LibraryError(Code);
        return {};
    }
    // An error naming the first option the call did not take.
    [[nodiscard]] TError Leftover(const char* Taker) const
    {
        const AVDictionaryEntry* Entry = av_dict_get(Entries, "", nullptr, AV_DICT_IGNORE_SUFFIX);
        if (!Entry)
            return {};
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "%1 does not take the option %2.")
                    .arg(QString::fromUtf8(Taker), QString::fromUtf8(Entry->key))};
    }

    AVDictionary* Entries = nullptr;
};

// The refresh a time in milliseconds falls on, to the nearest.
std::int64_t RefreshAt(std::int64_t Ms)
{
    return (Ms * TVideoWriter::FramesPerSecond + 500) / 1000;
}

} // namespace

struct TVideoWriter::TLibraries {
    TMemoryFile File;
    TMemoryCursor Cursor{&File, 0};
    TIo Io;
    std::unique_ptr<AVFormatContext, TFormatDeleter> Format;
    std::unique_ptr<AVCodecContext, TCodecDeleter> Codec;
    AVStream* Stream = nullptr; // the format's
    std::unique_ptr<SwsContext, TScalerDeleter> Scaler;
    std::unique_ptr<AVFrame, TFrameDeleter> Picture;
    std::unique_ptr<AVPacket, TPacketDeleter> Packet;
};

bool TVideoWriter::PictureFits(QSize Size)
{
    // FFmpeg logs its refusal, and the log is kept, not printed.
    RouteLibraryLog();
    const QSize Video = VideoSize(Size);
    return av_image_check_size(unsigned(Video.width()), unsigned(Video.height()), 0, nullptr) == 0;
}

TVideoWriter::TVideoWriter(QIODevice& Device, QSize Size, TVideoCodec Codec, TVideoQuality Quality)
    : m_device(Device), m_size(Size), m_codec(Codec), m_quality(Quality),
      m_outOfMemory(TError::OutOfMemory())
{
}

TVideoWriter::~TVideoWriter() = default;

TError TVideoWriter::Begin()
{
    const TCodecSettings& Chosen = Settings(m_codec);
    const AVCodec* Encoder = avcodec_find_encoder_by_name(Chosen.Encoder);
    if (!Encoder)
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "This FFmpeg has no %1 encoder (%2).")
                    .arg(QString::fromLatin1(Chosen.Name), QString::fromLatin1(Chosen.Encoder))};
    m_libraries.reset(new (std::nothrow) TLibraries);
    if (!m_libraries)
        return TError::OutOfMemory();
    TLibraries& L = *m_libraries;

    AVFormatContext* Format = nullptr;
    if (const int Code = avformat_alloc_output_context2(&Format, nullptr, Chosen.Muxer, nullptr);
        Code < 0)
        return LibraryError(Code);
    L.Format.reset(Format);
    L.Io = MakeIo(L.Cursor, true);
    if (!L.Io)
        return TError::OutOfMemory();
    Format->pb = L.Io.get();
    Format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The same run gives the same file: without this Matroska writes a random track UID, and
    // the muxers name libavformat's version.
    Format->flags |= AVFMT_FLAG_BITEXACT;
    Format->opaque = &L.File;
    Format->io_open = OpenReader;
    Format->io_close2 = CloseReader;

    L.Codec.reset(avcodec_alloc_context3(Encoder));
    if (!L.Codec)
        return TError::OutOfMemory();
    AVCodecContext& Codec = *L.Codec;
    const QSize Video = VideoSize(m_size);
    Codec.width = Video.width();
    Codec.height = Video.height();
    Codec.pix_fmt = Chosen.PixelFormat;
    Codec.time_base = {1, FramesPerSecond};
    Codec.framerate = {FramesPerSecond, 1};
    Codec.gop_size = KeyframeInterval;
    // Without B-frames the frames stay in order: no reordering delay, and no edit list in the MP4.
    Codec.max_b_frames = 0;
    Codec.bit_rate = 0; // quality alone decides (CRF)
    Codec.thread_count = EncoderThreads();
    // BT.709 in video range, as the conversion below makes it and as players assume for
    // video of this kind.
    Codec.color_range = AVCOL_RANGE_MPEG;
    Codec.colorspace = AVCOL_SPC_BT709;
    Codec.color_primaries = AVCOL_PRI_BT709;
    Codec.color_trc = AVCOL_TRC_BT709;
    if (Format->oformat->flags & AVFMT_GLOBALHEADER)
        Codec.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    TDictionary EncoderOptions;
    if (const TError Error = EncoderOptions.Fill(Chosen.EncoderOptions))
        return Error;
    if (const TError Error = EncoderOptions.Fill(
            {{Chosen.RateFactorKey, Chosen.RateFactors[std::size_t(m_quality)]}}))
        return Error;
    if (const int Code =
            Captured([&] { return avcodec_open2(&Codec, Encoder, &EncoderOptions.Entries); });
        Code < 0) {
        // x264 says nothing when it cannot start its threads (x264_threadpool_init, the
        // lookahead's thread): every other refusal of its own it explains. Under an address-
        // space limit that is a thread's stack that could not be mapped.
        if (m_codec == TVideoCodec::H264 && Code == AVERROR_EXTERNAL && LibrariesSaidNothing())
            return TError::OutOfMemory();
        return LibraryError(Code);
    }
    if (const TError Error = EncoderOptions.Leftover(Chosen.Encoder))
        return Error;

    L.Stream = avformat_new_stream(Format, nullptr);
    if (!L.Stream)
        return TError::OutOfMemory();
    L.Stream->time_base = Codec.time_base;
    L.Stream->avg_frame_rate = Codec.framerate;
    if (const int Code = avcodec_parameters_from_context(L.Stream->codecpar, &Codec); Code < 0)
        return LibraryError(Code);
    TDictionary MuxerOptions;
    if (const TError Error = MuxerOptions.Fill(Chosen.MuxerOptions))
        return Error;
    if (const int Code = avformat_write_header(Format, &MuxerOptions.Entries); Code < 0)
        return L.File.OutOfMemory ? TError::OutOfMemory() : LibraryError(Code);
    if (const TError Error = MuxerOptions.Leftover(Chosen.Muxer))
        return Error;

    // The scaler converts at the frame's own size; an odd side's extra column or row is filled in
    // after.
    L.Scaler.reset(sws_alloc_context());
    if (!L.Scaler)
        return TError::OutOfMemory();
    SwsContext* Scaler = L.Scaler.get();
    const std::array<std::pair<const char*, std::int64_t>, 7> ScalerOptions = {{
        {"srcw", m_size.width()},
        {"srch", m_size.height()},
        {"src_format", AV_PIX_FMT_RGB32},
        {"dstw", m_size.width()},
        {"dsth", m_size.height()},
        {"dst_format", Chosen.PixelFormat},
        {"sws_flags", SWS_AREA | SWS_ACCURATE_RND},
    }};
    for (const auto& [Key, Value] : ScalerOptions)
        if (const int Code = av_opt_set_int(Scaler, Key, Value, 0); Code < 0)
            return LibraryError(Code);
    if (const int Code = sws_init_context(Scaler, nullptr, nullptr); Code < 0)
        return LibraryError(Code);
    constexpr int Unit = 1 << 16; // brightness 0, contrast and saturation 1 in 16.16
    if (sws_setColorspaceDetails(Scaler, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                                 sws_getCoefficients(SWS_CS_ITU709), 0, 0, Unit, Unit) < 0)
        return {TError::TKind::Encoder,
                QCoreApplication::translate(
                    "TError", "The conversion to BT.709 video colours could not be set up.")};

    L.Picture.reset(av_frame_alloc());
    if (!L.Picture)
        return TError::OutOfMemory();
    L.Picture->width = Video.width();
    L.Picture->height = Video.height();
    L.Picture->format = Chosen.PixelFormat;
    L.Picture->color_range = Codec.color_range;
    L.Picture->colorspace = Codec.colorspace;
    L.Picture->color_primaries = Codec.color_primaries;
    L.Picture->color_trc = Codec.color_trc;
    if (const int Code = av_frame_get_buffer(L.Picture.get(), 0); Code < 0)
        return LibraryError(Code);
    L.Packet.reset(av_packet_alloc());
    if (!L.Packet)
        return TError::OutOfMemory();
    return {};
}

TError TVideoWriter::Convert(const QImage& Frame)
{
    TLibraries& L = *m_libraries;
    // Pixels as 0xAARRGGBB words, which is FFmpeg's RGB32 in the machine's byte order, are
    // taken as they are (the alpha is not read); others are converted first.
    const QImage::Format Words = Frame.format();
    const bool Direct = Words == QImage::Format_RGB32 || Words == QImage::Format_ARGB32 ||
                        Words == QImage::Format_ARGB32_Premultiplied;
    const QImage Rgb = Direct ? Frame : Frame.convertToFormat(QImage::Format_RGB32);
    if (Rgb.isNull())
        return TError::OutOfMemory();
    AVFrame& Picture = *L.Picture;
    // The encoder may still hold the last frame's picture: a fresh one then.
    if (const int Code = av_frame_make_writable(&Picture); Code < 0)
        return LibraryError(Code);
    const std::array<const std::uint8_t*, 1> Source = {Rgb.constBits()};
    const std::array<int, 1> SourceStride = {int(Rgb.bytesPerLine())};
    if (const int Code = sws_scale(L.Scaler.get(), Source.data(), SourceStride.data(), 0,
                                   Rgb.height(), Picture.data, Picture.linesize);
        Code < 0)
        return LibraryError(Code);
    // 4:2:0's chroma already spans an odd side's extra pixel (half of it, rounded up); the
    // luma's extra column and row repeat the last, and so do 4:4:4's chroma planes, which are
    // as large as the luma.
    const int Planes = Picture.format == AV_PIX_FMT_YUV444P ? 3 : 1;
    const int Width = m_size.width();
    const int Height = m_size.height();
    for (int Plane = 0; Plane < Planes; ++Plane) {
        std::uint8_t* Samples = Picture.data[Plane];
        const std::ptrdiff_t Stride = Picture.linesize[Plane];
        if (Width & 1)
            for (int Y = 0; Y < Height; ++Y)
                Samples[Y * Stride + Width] = Samples[Y * Stride + Width - 1];
        if (Height & 1)
            std::memcpy(Samples + Height * Stride, Samples + (Height - 1) * Stride,
                        std::size_t(Picture.width));
    }
    return {};
}

TError TVideoWriter::Encode(const AVFrame* Picture)
{
    TLibraries& L = *m_libraries;
    AVCodecContext* Codec = L.Codec.get();
    AVPacket* Packet = L.Packet.get();
    if (const int Code = Captured([&] { return avcodec_send_frame(Codec, Picture); }); Code < 0)
        return LibraryError(Code);
    for (;;) {
        int Code = Captured([&] { return avcodec_receive_packet(Codec, Packet); });
        if (Code == AVERROR(EAGAIN) || Code == AVERROR_EOF)
            return {};
        if (Code < 0)
            return LibraryError(Code);
        // Every frame lasts one refresh; the last one's duration ends the file.
        Packet->duration = 1;
        av_packet_rescale_ts(Packet, Codec->time_base, L.Stream->time_base);
        Packet->stream_index = L.Stream->index;
        Code = av_write_frame(L.Format.get(), Packet);
        av_packet_unref(Packet);
        if (L.File.OutOfMemory)
            return TError::OutOfMemory();
        if (Code < 0)
            return LibraryError(Code);
    }
}

TError TVideoWriter::AddFrame(const QImage& Frame, int DelayMs)
{
    try {
        return Take(Frame, DelayMs);
    } catch (const std::bad_alloc&) {
        m_failed = true;
        return m_outOfMemory;
    }
}

TError TVideoWriter::Take(const QImage& Frame, int DelayMs)
{
    if (m_failed || Frame.size() != m_size)
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The frame does not fit the animation.")};
    m_failed = true; // until this frame is taken
    StartLibraryStep();
    if (!m_libraries)
        if (const TError Error = Begin())
            return Error;
    if (const TError Error = Convert(Frame))
        return Error;
    m_elapsedMs += std::max(DelayMs, 0);
    const std::int64_t End = std::max(RefreshAt(m_elapsedMs), m_nextPts + 1);
    AVFrame* Picture = m_libraries->Picture.get();
    while (m_nextPts < End) {
        Picture->pts = m_nextPts++;
        if (const TError Error = Encode(Picture))
            return Error;
    }
    m_failed = false;
    return {};
}

TError TVideoWriter::Finish()
{
    try {
        return End();
    } catch (const std::bad_alloc&) {
        m_failed = true;
        return m_outOfMemory;
    }
}

TError TVideoWriter::End()
{
    if (m_failed)
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The animation was not written whole.")};
    m_failed = true; // whatever follows, the writer takes nothing more
    if (!m_libraries)
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "A video needs at least one frame.")};
    StartLibraryStep();
    if (const TError Error = Encode(nullptr))
        return Error;
    TLibraries& L = *m_libraries;
    const int Code = av_write_trailer(L.Format.get());
    if (L.File.OutOfMemory)
        return TError::OutOfMemory();
    if (Code < 0)
        return LibraryError(Code);
    // The encoder's and the muxer's memory goes before the file is handed on.
    const std::vector<std::uint8_t> Bytes = std::move(L.File.Bytes);
    m_libraries.reset();
    const auto Size = qint64(Bytes.size());
    if (m_device.write(reinterpret_cast<const char*>(Bytes.data()), Size) != Size) {
        const QString Reason = m_device.errorString();
        return {TError::TKind::Write,
                Reason.isEmpty() ? QCoreApplication::translate(
                                       "TError", "The device did not take the whole video.")
                                 : Reason};
    }
    return {};
}

// The module's entry points, which the program looks up by name once it has loaded the module
// (video_module.h). The writer's maker took no quality before: it has a new name, so that a
// module of that time is refused by name instead of called with an argument it does not read.
extern "C" Q_DECL_EXPORT TAnimationWriter*
GaussbellMakeVideoWriterOfQuality(QIODevice* Device, int Width, int Height, int Codec, int Quality)
{
    try {
        return new TVideoWriter(*Device, QSize(Width, Height), static_cast<TVideoCodec>(Codec),
                                static_cast<TVideoQuality>(Quality));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

extern "C" Q_DECL_EXPORT bool GaussbellVideoPictureFits(int Width, int Height)
{
    return TVideoWriter::PictureFits(QSize(Width, Height));
}

// FFmpeg's release and the versions of its libraries this module runs with, as they tell them,
// for the program's About box: "FFmpeg 5.1.6 (libavformat 59.27.100, ...)". The text lives as
// long as the module.
extern "C" Q_DECL_EXPORT const char* GaussbellVideoLibraries()
{
    static const std::string Text = [] {
        const auto Version = [](const char* Name, unsigned Number) {
            return std::string(Name) + ' ' + std::to_string(AV_VERSION_MAJOR(Number)) + '.' +
                   std::to_string(AV_VERSION_MINOR(Number)) + '.' +
                   std::to_string(AV_VERSION_MICRO(Number));
        };
        return "FFmpeg " + std::string(av_version_info()) + " (" +
               Version("libavformat", avformat_version()) + ", " +
               Version("libavcodec", avcodec_version()) + ", " +
               Version("libavutil", avutil_version()) + ", " +
               Version("libswscale", swscale_version()) + ')';
    }();
    return Text.c_str();
}

// The module is a Qt plugin so that the program loads it through QPluginLoader, which reads the
// file against its own headers before anything is mapped: a damaged module (a truncated copy,
// shorter than its headers say) is refused with the reason, where the dynamic loader would map
// it and fault on the pages past the file's end (SIGBUS). The plugin's object offers nothing:
// the program looks the entry points above up by name.
class TVideoModule final : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.gaussbell.VideoModule/1")
};

#include "tvideo_writer.moc"
