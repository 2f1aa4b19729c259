/*
 * Fills the target with the window colour, draws the title top centre, then marks the data valid.
 */
#include "chart_renderer.h"

#include "tchart.h"

#include <QPainter>

void TChartRenderer::Render(QPainter& Painter, const QRectF& Target)
{
    Painter.fillRect(Target, m_chart.palette().window());
    Painter.setPen(m_chart.palette().color(QPalette::WindowText));
    Painter.drawText(Target, Qt::AlignTop | Qt::AlignHCenter, m_chart.TitleText());
    m_dataValid = true;
}
