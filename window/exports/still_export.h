// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of a run saved as a still: the frame drawn on a model of its own, as the
// animation's frames are (animation_export.h), and written as a PNG at the target's pixels, or
// an SVG or a PDF drawing at its size (chart_picture.h), transparent when the target is.
#pragma once

#include "chart_picture.h"
#include "file_formats.h"
#include "terror.h"

#include <QString>

#include <cstdint>
#include <memory>

class QIODevice;
class TChartModel;

// What a name with a suffix of no still's format is told.
[[nodiscard]] QString PictureTypesText();

class TStillExport {
public:
    // The export's model takes Shown's settings and look now; the still is a picture of Target.
    TStillExport(const TChartModel& Shown, TRenderTarget Target);
    ~TStillExport();

    // Draws frame Frame (1 to FrameCount) of a run at Size, as the run draws it: the run's own
    // errors ("Range check error.", "Out of memory.") are kind Run.
    [[nodiscard]] TError Draw(std::int32_t Size, std::int32_t Frame);
    // Whether the picture of the frame drawn fits in the memory left: a vector drawing is built
    // whole first. "Out of memory." when it does not, asked before any file is touched.
    [[nodiscard]] TError Check(TFileFormat Format) const;
    // Writes the frame drawn as Format, a still, to Device, open for writing.
    [[nodiscard]] TError Write(QIODevice& Device, TFileFormat Format) const;

private:
    std::unique_ptr<TChartModel> m_model;
    TRenderTarget m_target;
};
