// SPDX-License-Identifier: GPL-3.0-or-later
// A video written with FFmpeg's libraries: H.264 in MP4 (through x264) in 4:2:0 (yuv420p) and
// the High profile, which is what browsers, QuickTime, slide programs and chats all play, or VP9
// in WebM (through libvpx) in 4:4:4 (yuv444p, VP9's profile 1), which Chromium and Firefox play
// and which keeps the thin red lines' colour that 4:2:0 shares with the white beside them.
//
// Quality: each quality (tanimation_writer.h) is a rate factor of the encoder's. At size 100
// with a hold of one frame the MP4 is about 16, 25 and 37 KB for small, normal and sharp, the
// WebM 14, 19 and 34 KB (docs/benchmarks.md has the figures and their PSNR).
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
// Sizes: 4:2:0 needs even sides, and the 4:4:4 video keeps them even too, as players expect. An
// odd side is made even by repeating the frame's last column or row, so the video is one pixel
// wider or taller and shows every pixel drawn.
//
// Videos have no loop count: playing once or in a loop is the player's choice.
//
// The muxers seek back and read what they wrote, so the file is assembled in memory
// (video_memory_file.h) and written to the device, which may be sequential, whole at Finish.
//
// The writer is built into a module of its own, gaussbell-video, which the program loads at its
// first video (video_module.h): FFmpeg's hundred libraries are then loaded by those who write a
// video, not at every start. Beside the writer the module holds the file in memory and the
// capture of what FFmpeg, x264 and libvpx say (video_log.h), which nothing prints: the writer's
// errors are told in the libraries' own words.
#pragma once

#include "tanimation_writer.h"

#include <QSize>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <memory>

class QIODevice;
struct AVFrame;

enum class TVideoCodec { H264, Vp9 };

class TVideoWriter final : public TAnimationWriter {
public:
    static constexpr int FramesPerSecond = 60;
    // Whether FFmpeg takes a picture of Size at all: FFmpeg's own answer, which the videos'
    // side and area limits in the table of formats describe (file_formats.h).
    [[nodiscard]] static bool PictureFits(QSize Size);
    // The size of the video for frames of Size: each side rounded up to even.
    [[nodiscard]] static QSize VideoSize(QSize Size)
    {
        return {Size.width() + (Size.width() & 1), Size.height() + (Size.height() & 1)};
    }
    // The encoder's threads, one a processor the program may use, at most MostThreads: each of
    // x264's holds frames of its own. The memory question counts as many as the writer starts.
    [[nodiscard]] static int EncoderThreads()
    {
        return std::clamp(QThread::idealThreadCount(), 1, MostThreads);
    }
    // What a writer holds at most while it takes FrameCount frames of Size: the picture it
    // converts each frame into, the encoder's frames, lookahead and threads, and the file being
    // assembled. Counted as address space, which is what a limit on it (ulimit -v) meets first:
    // the resident memory grows by three quarters of it for H.264 and about nine tenths for VP9.
    [[nodiscard]] static std::uint64_t BytesHeld(TVideoCodec Codec, QSize Size, int FrameCount)
    {
        const QSize Video = VideoSize(Size);
        const auto Pixels = std::uint64_t(Video.width()) * std::uint64_t(Video.height());
        const auto Threads = std::uint64_t(EncoderThreads());
        // The growth of the peak address space over a run's thirty frames and 2 s hold, in a
        // fresh process, from 400 x 250 to 12000 x 12000 with one to four threads, which is
        // what an address-space limit must leave for the run to be written (to a few MiB): for
        // x264, 46 bytes a pixel and 13 more for each thread (each has frames of its own),
        // beside 36 MiB and 28 MiB a thread (its stack, its tables, its allocator's arena); for
        // libvpx, 84 bytes a pixel whatever its threads, beside 20 MiB and 16 MiB a thread. That
        // is the measured figures with at least a twentieth to spare: at four threads x264 took
        // 195 MiB at 1280 x 800 (244 counted), 472 at 2560 x 1600 (531), 1167 at 4000 x 3000
        // (1270), 3516 at 8000 x 5000 (3886) and 12157 at 12000 x 12000 (13606); libvpx 143
        // (166), 385 (412), 994 (1045), 3122 (3288) and 10939 (11620). Below 960 x 600 both take
        // less than the fixed part counts. Those were x264's veryfast and libvpx's real-time
        // mode in 4:2:0. x264's slower preset at the same lookahead took 13 to 14 MiB more up
        // to 2560 x 1600 and 38 MiB more at 4000 x 3000, within what is counted; libvpx's good
        // mode in 4:4:4 took 26 bytes a pixel more at 1280 x 800, 20 at 2560 x 1600 and 19 at
        // 4000 x 3000 (the whole program's peak against the earlier writer's), so it is counted
        // at 110 bytes a pixel; its real-time mode, which the writer uses, holds 3 bytes a
        // pixel more than that at 4000 x 3000. The largest sizes were not measured again.
        const bool H264 = Codec == TVideoCodec::H264;
        const std::uint64_t PerPixel = H264 ? 46 + 13 * Threads : 110;
        const std::uint64_t Fixed = (H264 ? 36 + 28 * Threads : 20 + 16 * Threads) << 20;
        // The file, growing in memory (with its buffer's spare room, and the old buffer while
        // it moves to a larger one): an encoded frame of the chart is a small fraction of its
        // pixels; a quarter byte each covers a turned view's with room to spare.
        return Pixels * PerPixel + Pixels / 4 * std::uint64_t(FrameCount > 1 ? FrameCount : 1) +
               Fixed;
    }

    TVideoWriter(QIODevice& Device, QSize Size, TVideoCodec Codec,
                 TVideoQuality Quality = TVideoQuality::Normal);
    ~TVideoWriter() override;

    [[nodiscard]] TError AddFrame(const QImage& Frame, int DelayMs) override;
    [[nodiscard]] TError Finish() override;

private:
    // The most encoder threads, whatever the machine: x264's memory grows with each.
    static constexpr int MostThreads = 4;

    struct TLibraries; // FFmpeg's contexts and the file in memory, made at the first frame

    // AddFrame and Finish, which may throw std::bad_alloc where Qt's strings find no memory.
    [[nodiscard]] TError Take(const QImage& Frame, int DelayMs);
    [[nodiscard]] TError End();
    [[nodiscard]] TError Begin();
    // Frame into the picture the encoder takes, its odd sides padded.
    [[nodiscard]] TError Convert(const QImage& Frame);
    // Sends Picture (nullptr: the end of the stream) to the encoder and muxes the packets it
    // gives back.
    [[nodiscard]] TError Encode(const AVFrame* Picture);

    QIODevice& m_device;
    QSize m_size;
    TVideoCodec m_codec;
    TVideoQuality m_quality;
    // "Out of memory.", made while there is memory: even the words of a failure take some.
    TError m_outOfMemory;
    std::unique_ptr<TLibraries> m_libraries;
    std::int64_t m_elapsedMs = 0; // where the next frame starts
    std::int64_t m_nextPts = 0;   // the refresh it starts on
    bool m_failed = false;
};
