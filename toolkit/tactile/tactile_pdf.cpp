// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF through QPdfWriter: one page of the page's paper, drawn in millimetres. Qt writes a
// dashed pen as the PDF's own dash pattern and a circle as four curves, so the page's lines
// keep their widths and dashes as the page gives them.
#include "tactile_writers.h"

#include "pdf_date.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

namespace {

// Device units an inch: a hundred a millimetre, far finer than any embosser.
constexpr int Resolution = 2540;
constexpr double PerMillimetre = Resolution / 25.4;

QPen PenOf(TLineStyle Style)
{
    const TLineLook Look = LookOf(Style);
    QPen Pen(Qt::black, Look.Width);
    Pen.setCapStyle(Look.RoundCaps ? Qt::RoundCap : Qt::FlatCap);
    Pen.setJoinStyle(Qt::RoundJoin);
    if (!Look.Pattern.empty()) {
        // Qt counts a pattern in the pen's widths; a dot is the round caps of a dash of no
        // length, which Qt takes only as a little more than none.
        QList<qreal> Pattern;
        for (const double Length : Look.Pattern)
            Pattern << std::max(Length, 1e-4) / Look.Width;
        Pen.setDashPattern(Pattern);
    }
    return Pen;
}

void DrawPrint(QPainter& Painter, QPdfWriter& Writer, const TTactilePage& Page)
{
    // In device units, where a font's point size is its printed size.
    Painter.save();
    Painter.resetTransform();
    QFont Font = QGuiApplication::font();
    Font.setPointSizeF(PrintPoints);
    Painter.setFont(Font);
    Painter.setPen(PrintColor);
    const QFontMetricsF Metrics(Font, &Writer);
    for (const TBrailleLabel& Label : Page.Labels) {
        const QRectF Ink = Label.Ink();
        const double Width = Metrics.horizontalAdvance(Label.Text);
        const double Left = Label.PrintSide == TBrailleLabel::TPrintSide::Left
                                ? (Ink.left() - PrintGap) * PerMillimetre - Width
                                : (Ink.right() + PrintGap) * PerMillimetre;
        const double Baseline = Ink.center().y() * PerMillimetre + Metrics.xHeight() / 2;
        Painter.drawText(QPointF(Left, Baseline), Label.Text);
    }
    Painter.restore();
}

TError Draw(QIODevice& Device, const TTactilePage& Page)
{
    QPdfWriter Writer(&Device);
    Writer.setResolution(Resolution);
    Writer.setPageSize(PageSizeOf(Page.Paper));
    Writer.setPageMargins(QMarginsF());
    Writer.setTitle(Page.Title);
    QPainter Painter;
    if (!Painter.begin(&Writer))
        return {
            TError::TKind::Encoder,
            QCoreApplication::translate("TError", "The drawing could not be started on the file.")};
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.scale(PerMillimetre, PerMillimetre);
    Painter.fillRect(QRectF(QPointF(), Page.Size), Qt::white);

    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Qt::black);
    const double Radius = BrailleSize::DotDiameter / 2;
    for (const TBrailleLabel& Label : Page.Labels)
        for (const QPointF& Dot : Label.Dots())
            Painter.drawEllipse(Dot, Radius, Radius);

    Painter.setBrush(Qt::NoBrush);
    for (const TTactileLine& Line : Page.Lines) {
        Painter.setPen(PenOf(Line.Style));
        Painter.drawPolyline(Line.Points.data(), int(Line.Points.size()));
    }
    for (const TTactileRing& Ring : Page.Rings) {
        Painter.setPen(PenOf(Ring.Style));
        Painter.drawEllipse(Ring.Centre, Ring.Radius, Ring.Radius);
    }
    if (Page.PrintLabels)
        DrawPrint(Painter, Writer, Page);
    if (!Painter.end())
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The drawing could not be finished.")};
    return {};
}

} // namespace

TError WriteTactilePdf(QIODevice& Device, const TTactilePage& Page)
{
    // Made in memory first (a page is a few tens of kilobytes): QPdfWriter does not say when its
    // device refuses the bytes, and the device then takes them in one checked write.
    // It names no time of its making, or SOURCE_DATE_EPOCH's (pdf_date.h).
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    {
        TPdfDateFilter Dated(Buffer);
        if (const TError Error = Draw(Dated, Page))
            return Error;
        Dated.Finish();
    }
    if (Device.write(Bytes) == Bytes.size())
        return {};
    return {TError::TKind::Write, Device.errorString()};
}
