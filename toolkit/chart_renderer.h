// Keeps what painting a TChart needs between paints: layout, scene and a cached image
// of the parts that do not move with the data. Rebuilt only after a change.
#pragma once

#include <QRectF>

class QPainter;
class TChart;

class TChartRenderer {
public:
    explicit TChartRenderer(const TChart& Chart) : m_chart(Chart) {}

    // The series' points or the list changed.
    void InvalidateData() { m_dataValid = false; }
    // Settings, font or palette changed.
    void InvalidateAll() { m_dataValid = false; }

    void Render(QPainter& Painter, const QRectF& Target);

private:
    const TChart& m_chart;
    bool m_dataValid = false;
};
