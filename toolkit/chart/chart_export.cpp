// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_export.h"

#include "whole_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QIODevice>
#include <QImageWriter>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

namespace {

const QString Png = QStringLiteral("png");
const QString Svg = QStringLiteral("svg");
const QString Pdf = QStringLiteral("pdf");

// What a vector drawing takes per point of data while it is made and written, and its fixed
// part (walls, axes, labels, the writers' own buffers): the growth of peak resident memory
// measured at sizes 100 to 2000 (SVG 280 to 310 bytes a point, PDF 110 to 220), rounded up.
// QSvgGenerator holds the whole body as text until the end; QPdfWriter the page's content.
struct TVectorCost {
    std::uint64_t PerPoint;
    std::uint64_t Fixed;
};
constexpr TVectorCost SvgCost{320, 2 << 20};
constexpr TVectorCost PdfCost{230, 2 << 20};

// Draws the chart into Device.
TError DrawChart(const QWidget& Chart, TPictureSource& Source, QPaintDevice& Device)
{
    QPainter Painter;
    if (!Painter.begin(&Device))
        return {TError::TKind::Encoder,
                QStringLiteral("The drawing could not be started on the file.")};
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);
    Source.Render(Painter, QRectF(QPointF(), QSizeF(Chart.size())));
    if (!Painter.end())
        return {TError::TKind::Encoder, QStringLiteral("The drawing could not be finished.")};
    return {};
}

const QString OnlyPictureTypes = QStringLiteral("Only PNG, SVG and PDF files can be written.");

} // namespace

std::uint64_t VectorPictureBytes(std::size_t Points, const QString& Suffix)
{
    const QString Lower = Suffix.toLower();
    if (Lower != Svg && Lower != Pdf)
        return 0;
    const TVectorCost Cost = Lower == Svg ? SvgCost : PdfCost;
    return Cost.Fixed + Cost.PerPoint * std::uint64_t(Points);
}

TChartExport::TChartExport(QWidget& Chart, TPictureSource& Source)
    : m_chart(Chart), m_source(Source), m_dialog(QStringLiteral("Save image"),
                                                 {{Png, QStringLiteral("PNG image (*.png)")},
                                                  {Svg, QStringLiteral("SVG drawing (*.svg)")},
                                                  {Pdf, QStringLiteral("PDF document (*.pdf)")}},
                                                 QStringLiteral("chart"))
{
}

QImage TChartExport::Picture() const
{
    const double Ratio = m_chart.devicePixelRatioF();
    QImage Image(m_chart.size() * Ratio, QImage::Format_ARGB32_Premultiplied);
    if (Image.isNull())
        return Image; // out of memory: the caller says so
    Image.setDevicePixelRatio(Ratio);
    Image.fill(Qt::transparent);
    (void)DrawChart(m_chart, m_source, Image); // an image always takes a painter
    return Image;
}

void TChartExport::CopyImage()
{
    ShowLatestFrame();
    const QImage Image = Picture();
    if (Image.isNull()) {
        QMessageBox::warning(&m_chart, QStringLiteral("Copy image"),
                             QStringLiteral("The image could not be copied.\n\n%1")
                                 .arg(TError::OutOfMemory().Reason()));
        return;
    }
    QGuiApplication::clipboard()->setImage(Image);
    m_source.Announce(QStringLiteral("Image copied to the clipboard."));
}

void TChartExport::ShowLatestFrame()
{
    // During a run the keys may come before the paint of the frame just drawn: paint it
    // now, so what is taken is what the screen shows.
    if (m_chart.isVisible())
        m_chart.repaint();
}

void TChartExport::SaveImage()
{
    ShowLatestFrame();
    const QString FileName = m_dialog.Ask(&m_chart);
    if (FileName.isEmpty())
        return;
    if (const TError Error = SaveTo(FileName)) {
        QMessageBox::warning(&m_chart, QStringLiteral("Save image"),
                             QStringLiteral("The image could not be saved to %1.\n\n%2")
                                 .arg(QDir::toNativeSeparators(FileName), Error.Reason()));
        return;
    }
    m_source.Announce(QStringLiteral("Image saved to %1.").arg(QDir::toNativeSeparators(FileName)));
}

TError TChartExport::SaveTo(const QString& FileName) const
{
    const TSaveFileType* Type = m_dialog.TypeOf(FileName);
    if (!Type)
        return {TError::TKind::Limit, OnlyPictureTypes};
    // Asked before anything is drawn: a drawing too large is refused, not killed midway.
    const std::uint64_t Needed = VectorPictureBytes(m_source.PointCount(), Type->Suffix);
    const std::uint64_t Available = m_available ? m_available() : 0;
    if (Needed > 0 && Available > 0 && Needed > Available)
        return TError::OutOfMemory();
    return WriteWholeFile(FileName,
                          [this, Type](QIODevice& Device) { return Write(Device, Type->Suffix); });
}

TError TChartExport::Write(QIODevice& Device, const QString& Suffix) const
{
    if (Suffix == Png) {
        // Encoded in memory first: Qt 6.4's PNG handler leaks its copy of the image when
        // libpng meets a failing write (a full disk) and jumps out of it. A PNG of the chart
        // is small; the file then takes its bytes in one checked write.
        QByteArray Encoded;
        QBuffer Buffer(&Encoded);
        Buffer.open(QIODevice::WriteOnly);
        const QImage Image = Picture();
        if (Image.isNull())
            return TError::OutOfMemory();
        QImageWriter Writer(&Buffer, "png");
        if (!Writer.write(Image))
            return {TError::TKind::Encoder, Writer.errorString()};
        if (Device.write(Encoded) == Encoded.size())
            return {};
        return {TError::TKind::Write, Device.errorString()};
    }
    const QSize Size = m_chart.size();
    if (Suffix == Svg) {
        QSvgGenerator Generator;
        Generator.setOutputDevice(&Device);
        // At 96 dots an inch the declared size is the chart's on-screen size in a browser
        // or any viewer that takes a CSS pixel for 1/96 inch.
        Generator.setResolution(96);
        Generator.setSize(Size);
        Generator.setViewBox(QRect(QPoint(), Size));
        Generator.setTitle(m_source.TitleText());
        return DrawChart(m_chart, m_source, Generator);
    }
    if (Suffix == Pdf) {
        // One point of the page for each pixel of the chart: the page is the chart's size.
        QPdfWriter Writer(&Device);
        Writer.setResolution(72);
        Writer.setPageSize(
            QPageSize(QSizeF(Size), QPageSize::Point, QString(), QPageSize::ExactMatch));
        Writer.setPageMargins(QMarginsF());
        Writer.setTitle(m_source.TitleText());
        return DrawChart(m_chart, m_source, Writer);
    }
    return {TError::TKind::Limit, OnlyPictureTypes};
}
