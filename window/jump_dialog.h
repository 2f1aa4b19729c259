// SPDX-License-Identifier: GPL-3.0-or-later
// Go to…, Ctrl+G on the chart: a small dialog that asks for a place, a frame of the last run
// and a series and an X on it, each a spin box with its label (what a screen reader reads with
// it), filled with where the chart and the data cursor stand. OK goes there, exploring.
#pragma once

#include <QDialog>

#include <cstdint>

class QSpinBox;

// Where to go: a frame (0 when no run's frames are kept), a series' place and a point's X.
struct TJumpPlace {
    std::int32_t Frame = 0;
    int Series = 0;
    int Point = 0;
};

class TJumpDialog final : public QDialog {
    Q_OBJECT

public:
    explicit TJumpDialog(QWidget* Parent);

    // Sets the fields to From, within Frames kept (none: no frame field), Series series and
    // Points points on the widest.
    void Prepare(TJumpPlace From, std::int32_t Frames, int Series, int Points);
    // The place the fields name.
    [[nodiscard]] TJumpPlace Place() const;

    [[nodiscard]] QSpinBox* FrameField() const { return m_frame; }
    [[nodiscard]] QSpinBox* SeriesField() const { return m_series; }
    [[nodiscard]] QSpinBox* PointField() const { return m_point; }

protected:
    // The focus on the first field, its text selected, to be typed over.
    void showEvent(QShowEvent* Event) override;

private:
    QSpinBox* m_frame;
    QSpinBox* m_series;
    QSpinBox* m_point;
    bool m_hasFrame = false;
};
