// SPDX-License-Identifier: GPL-3.0-or-later
// Reads out the point under the pointer: hovering within a few pixels of a drawn line
// shows which series and point it is and its value as a tool tip next to the pointer,
// following it and renewed with each frame painted while it is shown. Away from the
// lines the widget's own tool tip shows as before. Only while the pointer is over the
// widget does the widget track the mouse; nothing is done while it is elsewhere, and a
// paint only posts the renewal, so a frame never waits for it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

// The chart a TChartReadout reads.
class TReadableChart {
public:
    // The readout of the drawn point nearest At (widget coordinates) within reach of its
    // line, empty when there is none; nullopt while the last paint does not show the
    // chart as it is now (a paint is pending, or asked for, which renews the readout).
    [[nodiscard]] virtual std::optional<QString> ReadoutAt(const QPoint& At) = 0;

protected:
    ~TReadableChart() = default;
};

class TChartReadout final : public QObject {
public:
    // Filters Widget's input; a child of Widget, so it goes with it.
    TChartReadout(QWidget& Widget, TReadableChart& Chart);

    // A frame has been painted: the point under a pointer resting on the chart may have
    // moved. Cheap when the pointer is elsewhere.
    void FramePainted();

    // The text shown now; empty while the pointer is on no line.
    [[nodiscard]] const QString& Shown() const { return m_shown; }

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Renew();
    void Hide();

    QWidget& m_widget;
    TReadableChart& m_chart;
    bool m_hovered = false;
    bool m_renewPosted = false;
    QPoint m_at;
    QString m_shown;
};
