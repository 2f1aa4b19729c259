// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's picture taken out of the window: copied to the clipboard, or saved as PNG at the
// screen's pixel ratio, SVG or PDF as vector drawings (chart_picture.h draws them). The picture
// is the chart as it stands (during a run, the frame on screen), at the chart's size on screen
// or at a size chosen for pictures (chart_picture_size.h), drawn in proportion to it. A save leaves
// a whole file or the target as it was (whole_file.h), and says why it failed in a box titled "Save
// image". The menu that offers these is TChartMenu.
#pragma once

#include "chart_picture.h"
#include "chart_snapshot.h"
#include "save_file_dialog.h"
#include "terror.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

class QIODevice;
class QWidget;

// What TChartExport takes from the chart it serves.
class TPictureSource {
public:
    // What the chart shows now; the widget is the one Export was made with.
    [[nodiscard]] virtual TChartSnapshot PictureSnapshot() const = 0;
    // How large the chart is drawn on the widget: 1 as stored (TChart::Scale).
    [[nodiscard]] virtual double PictureScale() const = 0;
    // Tells the user what a copy or a successful save did, where the focus cannot tell it:
    // "Image copied to the clipboard.", "Image saved to /home/ann/Pictures/chart.png."
    virtual void Announce(const QString& Text) = 0;

protected:
    ~TPictureSource() = default;
};

class TChartExport {
public:
    // Bytes the process can still get, 0 when unknown (every save is then tried).
    using TAvailableMemory = std::function<std::uint64_t()>;

    // Chart is the widget Source shows: its size, pixel ratio, and the parent of the boxes.
    TChartExport(QWidget& Chart, TPictureSource& Source);
    TChartExport(const TChartExport&) = delete;
    TChartExport& operator=(const TChartExport&) = delete;

    // Where a picture of the chart goes: its size on screen at the screen's pixel ratio, drawn
    // as the chart is drawn there; or the size chosen, in pixels, with the chart drawn in
    // proportion to its stored size.
    [[nodiscard]] TRenderTarget Target() const;
    // The size pictures are taken at, in pixels; empty (the default) for the chart's on screen.
    void SetPictureSize(const QSize& Pixels) { m_pictureSize = Pixels; }
    [[nodiscard]] QSize PictureSize() const { return m_pictureSize; }
    // The chart's size at scale 1, which a picture of a chosen size keeps in proportion; by
    // default the chart's size over its scale.
    void SetStoredSize(const QSize& Size) { m_storedSize = Size; }
    // The chart's picture at the chart's device pixel ratio; null when it cannot be had.
    [[nodiscard]] QImage Picture() const;
    void CopyImage();
    // Asks for a file name (the save question, save_file_dialog.h), saves, and reports a
    // failure in a message box.
    void SaveImage();
    // Writes the picture to FileName as PNG, SVG or PDF by its suffix. On failure the target
    // is as it was.
    [[nodiscard]] TError SaveTo(const QString& FileName) const;
    // Writes the picture in the format Suffix names ("png", "svg", "pdf") to Device, which is
    // open for writing.
    [[nodiscard]] TError Write(QIODevice& Device, const QString& Suffix) const;

    // How much memory is left, asked before a picture is made: one that would not fit fails
    // with "Out of memory." at once rather than being drawn.
    void SetAvailableMemory(TAvailableMemory Available) { m_available = std::move(Available); }
    // The save question, which tests answer themselves.
    [[nodiscard]] TSaveFileDialog& SaveDialog() { return m_dialog; }

private:
    void ShowLatestFrame();
    // Whether a picture of Format of Snapshot at the target fits in the memory left (every
    // picture does when that is unknown).
    [[nodiscard]] bool Fits(TFileFormat Format, const TChartSnapshot& Snapshot) const;

    QWidget& m_chart;
    TPictureSource& m_source;
    TSaveFileDialog m_dialog;
    TAvailableMemory m_available;
    QSize m_pictureSize;
    QSize m_storedSize;
};
