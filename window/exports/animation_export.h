// SPDX-License-Identifier: GPL-3.0-or-later
// The animation saved to a file: the thirty frames of a run, drawn offscreen on a chart that
// looks as the one on screen does when the export starts (settings, view, font, palette, size,
// device pixels), encoded as an animated GIF, a lossless animated WebP, or an MP4 or WebM video.
//
// Timing: each frame lasts one display refresh, as on screen at 60 Hz, in whole units of the
// format's delays (file_formats.h): WebP and the videos: 17, 17, 16 ms repeating, so thirty
// frames last 500 ms; GIF: 2 centiseconds, the shortest delay browsers honour. Or at a slower
// speed as many refreshes as on screen (2, 4 or 8: each
// delay the difference of the whole milliseconds or centiseconds elapsed, so the run lasts what
// it does on screen); the last frame is held for 2 s; the pictures loop forever (a video's
// player decides). The file holds the thirty frames and nothing more: the hold is the last
// frame's delay. A slower timing gives each frame two, four or eight refreshes, a hold of its
// own and a number of plays (TAnimationTiming).
#pragma once

#include "bell_animation.h"
#include "chart_picture.h"
#include "file_formats.h"
#include "save_file_dialog.h"
#include "tanimation_writer.h"
#include "terror.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TChartModel;

// The animation formats of the table, as the save question offers them: GIF first.
[[nodiscard]] std::vector<TSaveFileType> AnimationFileTypes();
// What a name with a suffix of no animation format is told.
[[nodiscard]] QString AnimationTypesText();
// What a transparent export to a format without transparency is told.
[[nodiscard]] QString TransparencyText();
// How the frames are timed and how often they play.
struct TAnimationTiming {
    // Display refreshes at 60 Hz each frame lasts: 1, 2, 4 or 8.
    int RefreshesPerFrame = 1;
    // How long the last frame stays; never less than a frame's own time.
    int HoldMs = 2000;
    // How many times the animation plays, 0 forever, in a format with a loop count
    // (MakeAnimationWriter); the videos have no such count.
    int Plays = 0;
};

// Milliseconds frame Number (1 to FrameCount) of a file of Format is shown with Timing. Each
// frame ends on the refresh it is due at, rounded up to the format's unit (a millisecond, a
// GIF's centisecond), so that the delays add up to the frames' time: 17, 17, 16 ms a refresh,
// 34, 33, 33 for two; a GIF's 4, 3, 3 centiseconds for two, and 2 for one, the shortest delay
// browsers honour. 0 for a still, which has no delays.
[[nodiscard]] int FrameDelayMs(TFileFormat Format, std::int32_t Number,
                               const TAnimationTiming& Timing = {});

class TAnimationExport {
public:
    // Is called with the steps done so far: one for each frame written, then ExportSteps once the
    // file is finished and about to take its place. Returning false cancels the export.
    using TProgress = std::function<bool(std::int32_t StepsDone)>;
    static constexpr std::int32_t ExportSteps = FrameCount + 1;

    // The export's model takes Shown's settings and look now: later changes to Shown do not
    // reach it. Every frame is a picture of Target; a transparent one is written with its
    // alpha, to a type that keeps it.
    TAnimationExport(const TChartModel& Shown, TRenderTarget Target);
    ~TAnimationExport();

    // How the frames are timed from now on; one refresh each, a 2 s hold, forever unless set.
    void SetTiming(const TAnimationTiming& Timing) { m_timing = Timing; }
    // What a video favours from now on: Normal unless set; a GIF and a WebP ignore it.
    void SetQuality(TVideoQuality Quality) { m_quality = Quality; }
    // The frame's size in device pixels.
    [[nodiscard]] QSize FrameSize() const { return m_target.DevicePixels(); }
    // Whether Format can take the frames and the memory they all need is there, asked before
    // the first frame is drawn: a format's limit (a still: AnimationTypesText; a transparent
    // target and a format without transparency: TransparencyText), or "Out of memory.", else
    // no error.
    [[nodiscard]] TError Check(TFileFormat Format) const;

    // Runs the animation at Size on the offscreen chart and writes its frames to Device as
    // Format. The run's errors ("Range check error.", kind Run), the encoder's and the device's
    // end it at once; what Device holds then is no picture.
    [[nodiscard]] TError Write(QIODevice& Device, TFileFormat Format, std::int32_t Size,
                               const TProgress& Progress);
    // The same to FileName, in the animation format its suffix names, written whole or not at all
    // (WriteWholeFile): unless it succeeds, the file is left as it was, or not created. The error
    // names no file; the caller says which.
    [[nodiscard]] TError Save(const QString& FileName, std::int32_t Size,
                              const TProgress& Progress);

private:
    std::unique_ptr<TChartModel> m_model;
    TRenderTarget m_target;
    TAnimationTiming m_timing;
    TVideoQuality m_quality = TVideoQuality::Normal;
};
