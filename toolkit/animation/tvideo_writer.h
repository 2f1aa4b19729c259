// SPDX-License-Identifier: GPL-3.0-or-later
// A video written with FFmpeg's libraries: H.264 in MP4 (through x264) or VP9 in WebM (through
// libvpx), both 4:2:0 (yuv420p), which is what browsers, QuickTime, slide programs and chats
// all play.
//
// Timing: the stream runs at a constant 60 frames a second, the rate players and slide
// programs take best. A frame fills the refreshes its delay covers: the time since the start
// is rounded to the 1/60 s grid after every frame, so delays of 17, 17 and 16 ms give one
// refresh each and a 2 s hold 120, and the video lasts the sum of the delays within half a
// refresh. A frame whose delay rounds to nothing still gets one refresh; the ones after it
// catch up. Repeats cost little: a frame that changes nothing takes 16 to 30 bytes (the 2 s
// hold's one keyframe, every two seconds, is most of its cost).
//
// Colours: BT.709 in video range, as the file's tags say.
//
// Sizes: 4:2:0 needs even sides. An odd side is made even by repeating the frame's last
// column or row, so the video is one pixel wider or taller and shows every pixel drawn.
//
// Videos have no loop count: playing once or in a loop is the player's choice.
//
// The muxers seek back and read what they wrote (MP4's index goes before the frames, WebM's
// sizes and cues are filled in at the end), so the file is assembled in memory and written to
// the device, which may be sequential, whole at Finish.
//
// The writer is built into a module of its own, gaussbell-video, which the program loads at its
// first video (video_module.h): FFmpeg's hundred libraries are then loaded by those who write a
// video, not at every start.
//
// FFmpeg's log is the whole process's: the first writer to open the libraries routes it to a
// handler that keeps the errors, for the writer's messages, and prints nothing.
#pragma once

#include "tanimation_writer.h"

#include <QSize>

#include <cstdint>
#include <memory>

class QIODevice;
struct AVFrame;

enum class TVideoCodec { H264, Vp9 };

class TVideoWriter final : public TAnimationWriter {
public:
    // x264 and libvpx's VP9 encoder both refuse a side of more than 16384 pixels.
    static constexpr int MaxSide = 16384;
    static constexpr int FramesPerSecond = 60;
    // Whether FFmpeg takes a picture of Size at all: beside the sides, it refuses pictures of
    // about 2^28 pixels and more.
    [[nodiscard]] static bool PictureFits(QSize Size);
    // The size of the video for frames of Size: each side rounded up to even.
    [[nodiscard]] static QSize VideoSize(QSize Size)
    {
        return {Size.width() + (Size.width() & 1), Size.height() + (Size.height() & 1)};
    }
    // What a writer holds at most while it takes FrameCount frames of Size: the picture it
    // converts each frame into, the encoder's reference frames and threads (at most four), and
    // the file being assembled.
    [[nodiscard]] static std::uint64_t BytesHeld(TVideoCodec Codec, QSize Size, int FrameCount)
    {
        const QSize Video = VideoSize(Size);
        const auto Pixels = std::uint64_t(Video.width()) * std::uint64_t(Video.height());
        // The growth of peak resident memory over a run's thirty frames and 2 s hold, at 2560
        // x 1600 and at 400 x 250, rounded up: for H.264, 77 bytes a pixel with four threads
        // (53 with one, each more adding 8) and 5 MiB; for VP9, 81 bytes a pixel with four
        // threads (78 with two) and 19 MiB. The writer's picture is a byte and a half of that.
        const std::uint64_t PerPixel = 96;
        const std::uint64_t Fixed = std::uint64_t(Codec == TVideoCodec::H264 ? 12 : 32) << 20;
        // The file, growing in memory (with its buffer's spare room, and the old buffer while
        // it moves to a larger one): an encoded frame of the chart is a small fraction of its
        // pixels; a quarter byte each covers a turned view's with room to spare.
        return Pixels * PerPixel + Pixels / 4 * std::uint64_t(FrameCount > 1 ? FrameCount : 1) +
               Fixed;
    }

    TVideoWriter(QIODevice& Device, QSize Size, TVideoCodec Codec);
    ~TVideoWriter() override;

    [[nodiscard]] TError AddFrame(const QImage& Frame, int DelayMs) override;
    [[nodiscard]] TError Finish() override;

private:
    struct TLibraries; // FFmpeg's contexts and the file in memory, made at the first frame

    [[nodiscard]] TError Begin();
    // Frame into the picture the encoder takes, its odd sides padded.
    [[nodiscard]] TError Convert(const QImage& Frame);
    // Sends Picture (nullptr: the end of the stream) to the encoder and muxes the packets it
    // gives back.
    [[nodiscard]] TError Encode(const AVFrame* Picture);

    QIODevice& m_device;
    QSize m_size;
    TVideoCodec m_codec;
    std::unique_ptr<TLibraries> m_libraries;
    std::int64_t m_elapsedMs = 0; // where the next frame starts
    std::int64_t m_nextPts = 0;   // the refresh it starts on
    bool m_failed = false;
};
