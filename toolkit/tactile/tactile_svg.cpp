// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG is written as text rather than through QSvgGenerator: a braille dot stays a circle
// with its centre and radius (which readers and embossers' software take as they are, and
// tests read back), the dashes stay the stroke's own pattern, and the same page gives the same
// bytes every time.
#include "tactile_writers.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

#include <new>

namespace {

// Millimetres to a thousandth, without trailing zeros: exact enough for any printer, and the
// same text on every machine.
QString Number(double Value)
{
    QString Text = QString::number(Value, 'f', 3);
    while (Text.endsWith(u'0'))
        Text.chop(1);
    if (Text.endsWith(u'.'))
        Text.chop(1);
    return Text == QLatin1String("-0") ? QStringLiteral("0") : Text;
}

QString StrokeOf(TLineStyle Style)
{
    const TLineLook Look = LookOf(Style);
    QString Stroke = QStringLiteral(" fill=\"none\" stroke=\"#000000\" stroke-width=\"%1\" "
                                    "stroke-linecap=\"%2\" stroke-linejoin=\"round\"")
                         .arg(Number(Look.Width),
                              Look.RoundCaps ? QStringLiteral("round") : QStringLiteral("butt"));
    if (!Look.Pattern.empty()) {
        QStringList Lengths;
        for (const double Length : Look.Pattern)
            Lengths << Number(Length);
        Stroke += QStringLiteral(" stroke-dasharray=\"%1\"").arg(Lengths.join(u' '));
    }
    return Stroke;
}

QString Text(const TTactilePage& Page)
{
    const QString Width = Number(Page.Size.width());
    const QString Height = Number(Page.Size.height());
    QString Svg;
    Svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                          "width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n")
               .arg(Width, Height);
    Svg += QStringLiteral("<title>%1</title>\n").arg(Page.Title.toHtmlEscaped());
    Svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
               .arg(Width, Height);
    const QString DotRadius = Number(BrailleSize::DotDiameter / 2);
    for (const TBrailleLabel& Label : Page.Labels) {
        // The label's text for whoever opens the file with a screen reader.
        Svg += QStringLiteral("<g aria-label=\"%1\" fill=\"#000000\">\n")
                   .arg(Label.Text.toHtmlEscaped());
        for (const QPointF& Dot : Label.Dots())
            Svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\"/>\n")
                       .arg(Number(Dot.x()), Number(Dot.y()), DotRadius);
        Svg += QStringLiteral("</g>\n");
    }
    for (const TTactileLine& Line : Page.Lines) {
        QStringList Points;
        for (const QPointF& Point : Line.Points)
            Points << Number(Point.x()) + u',' + Number(Point.y());
        Svg += QStringLiteral("<polyline points=\"%1\"%2/>\n")
                   .arg(Points.join(u' '), StrokeOf(Line.Style));
    }
    for (const TTactileRing& Ring : Page.Rings)
        Svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\"%4/>\n")
                   .arg(Number(Ring.Centre.x()), Number(Ring.Centre.y()), Number(Ring.Radius),
                        StrokeOf(Ring.Style));
    if (Page.PrintLabels) {
        const double Size = PrintPoints * 25.4 / 72;
        for (const TBrailleLabel& Label : Page.Labels) {
            const QRectF Ink = Label.Ink();
            const bool Left = Label.PrintSide == TBrailleLabel::TPrintSide::Left;
            // The baseline a third of the print's size under the cells' middle: the print's
            // small letters stand in the middle of the braille.
            Svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"DejaVu Sans, "
                                  "sans-serif\" font-size=\"%3\" fill=\"%4\"%5>%6</text>\n")
                       .arg(Number(Left ? Ink.left() - PrintGap : Ink.right() + PrintGap),
                            Number(Ink.center().y() + Size / 3), Number(Size), PrintColor.name(),
                            Left ? QStringLiteral(" text-anchor=\"end\"") : QString(),
                            Label.Text.toHtmlEscaped());
        }
    }
    Svg += QStringLiteral("</svg>\n");
    return Svg;
}

} // namespace

TError WriteTactileSvg(QIODevice& Device, const TTactilePage& Page)
{
    QByteArray Bytes;
    try {
        Bytes = Text(Page).toUtf8();
    } catch (const std::bad_alloc&) {
        return TError::OutOfMemory();
    }
    if (Device.write(Bytes) == Bytes.size())
        return {};
    return {TError::TKind::Write, Device.errorString()};
}
