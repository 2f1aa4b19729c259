// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_picture.h"

#include "chart_painter.h"
#include "chart_renderer.h"
#include "pdf_date.h"
#include "svg_module.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QIODevice>
#include <QImageWriter>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include <algorithm>
#include <memory>

namespace {

// What a vector drawing takes per point of data while it is made and written, and its fixed
// part (walls, axes, labels, the writers' own buffers): the growth of peak resident memory
// measured at sizes 100 to 2000 (SVG 280 to 310 bytes a point, PDF 110 to 220), rounded up;
// the PDF's fixed part is 1.7 to 2.2 MiB at size 100. QSvgGenerator holds the whole body as
// text until the end; QPdfWriter the page's content.
struct TVectorCost {
    std::uint64_t PerPoint;
    std::uint64_t Fixed;
};
constexpr TVectorCost SvgCost{320, 2 << 20};
constexpr TVectorCost PdfCost{230, 3 << 19};

TChartBackground BackgroundOf(const TRenderTarget& Target)
{
    return Target.Transparent ? TChartBackground::None : TChartBackground::Window;
}

// Draws Snapshot into Device across Target's size, as a saved picture is drawn.
TError Draw(const TChartSnapshot& Snapshot, const TRenderTarget& Target, QPaintDevice& Device)
{
    QPainter Painter;
    if (!Painter.begin(&Device))
        return {
            TError::TKind::Encoder,
            QCoreApplication::translate("TError", "The drawing could not be started on the file.")};
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);
    TChartRenderer Renderer;
    RenderTarget(Painter, Target, Snapshot, Renderer);
    if (!Painter.end())
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The drawing could not be finished.")};
    return {};
}

// Encoded in memory first: Qt 6.4's PNG handler leaks its copy of the image when libpng meets a
// failing write (a full disk) and jumps out of it. A PNG of the chart is small; the file then
// takes its bytes in one checked write.
TError WritePng(QIODevice& Device, const TChartSnapshot& Snapshot, const TRenderTarget& Target)
{
    TChartRenderer Renderer;
    QImage Image;
    if (const TError Error = RenderImage(Snapshot, Target, Renderer, Image))
        return Error;
    QByteArray Encoded;
    QBuffer Buffer(&Encoded);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, "png");
    if (!Writer.write(Image))
        return {TError::TKind::Encoder, Writer.errorString()};
    if (Device.write(Encoded) == Encoded.size())
        return {};
    return {TError::TKind::Write, Device.errorString()};
}

TError WriteSvg(QIODevice& Device, const TChartSnapshot& Snapshot, const TRenderTarget& Target)
{
    std::unique_ptr<QPaintDevice> Generator;
    if (const TError Error =
            MakeSvgGenerator(Device, Target.Size, Snapshot.Settings.TitleText, Generator))
        return Error;
    return Draw(Snapshot, Target, *Generator);
}

TError WritePdf(QIODevice& Device, const TChartSnapshot& Snapshot, const TRenderTarget& Target)
{
    const QSize Size = Target.Size;
    // One point of the page for each pixel of the chart: the page is the chart's size.
    TPdfDateFilter Dated(Device);
    {
        QPdfWriter Writer(&Dated);
        Writer.setResolution(72);
        Writer.setPageSize(
            QPageSize(QSizeF(Size), QPageSize::Point, QString(), QPageSize::ExactMatch));
        Writer.setPageMargins(QMarginsF());
        Writer.setTitle(Snapshot.Settings.TitleText);
        if (const TError Error = Draw(Snapshot, Target, Writer))
            return Error;
    }
    Dated.Finish();
    return {};
}

// How each still of the table of formats is written, and what writing it takes beside the
// chart for a picture of Points points.
struct TStillWriterRow {
    TFileFormat Format;
    TError (*Write)(QIODevice& Device, const TChartSnapshot& Snapshot, const TRenderTarget& Target);
    std::uint64_t (*Bytes)(const TRenderTarget& Target, std::size_t Points);
};

const TStillWriterRow StillWriterRows[] = {
    // The image, the renderer's two of it (the walls and axes, and the frame composed over
    // them: where the system promises memory it has not got, they are had, and touched), and
    // the image's encoding in memory, which is no larger than the image.
    {TFileFormat::Png, WritePng,
     [](const TRenderTarget& Target, std::size_t) { return 4 * Target.ImageBytes(); }},
    {TFileFormat::Svg, WriteSvg,
     [](const TRenderTarget&, std::size_t Points) {
         return SvgCost.Fixed + SvgCost.PerPoint * std::uint64_t(Points);
     }},
    {TFileFormat::Pdf, WritePdf,
     [](const TRenderTarget&, std::size_t Points) {
         return PdfCost.Fixed + PdfCost.PerPoint * std::uint64_t(Points);
     }},
};

const TStillWriterRow* StillWriterOf(TFileFormat Format)
{
    for (const TStillWriterRow& Row : StillWriterRows)
        if (Row.Format == Format)
            return &Row;
    return nullptr;
}

} // namespace

double FittedScale(const QSize& Size, const QSize& Stored)
{
    if (Size.isEmpty() || Stored.isEmpty())
        return 1;
    return std::min(double(Size.width()) / Stored.width(), double(Size.height()) / Stored.height());
}

void RenderTarget(QPainter& Painter, const TRenderTarget& Target, const TChartSnapshot& Snapshot,
                  TChartRenderer& Renderer)
{
    if (Target.Scale == 1) {
        Renderer.Render(Painter, Target.ChartArea(), Snapshot, BackgroundOf(Target));
        return;
    }
    // As on a device of that pixel ratio: text is laid out and hinted at its size in pixels,
    // and lines are that many pixels wide, never an enlarged image.
    const TPainterSave Save(Painter);
    Painter.scale(Target.Scale, Target.Scale);
    Renderer.Render(Painter, Target.ChartArea(), Snapshot, BackgroundOf(Target));
}

TError RenderImage(const TChartSnapshot& Snapshot, const TRenderTarget& Target,
                   TChartRenderer& Renderer, QImage& Image)
{
    const QSize Pixels = Target.DevicePixels();
    if (Image.size() != Pixels || Image.format() != QImage::Format_ARGB32_Premultiplied) {
        Image = QImage(Pixels, QImage::Format_ARGB32_Premultiplied);
        if (Image.isNull())
            return TError::OutOfMemory();
    }
    Image.setDevicePixelRatio(Target.PixelRatio);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);
    RenderTarget(Painter, Target, Snapshot, Renderer);
    return {};
}

std::uint64_t PictureBytes(TFileFormat Format, const TRenderTarget& Target, std::size_t Points)
{
    const TStillWriterRow* Writer = StillWriterOf(Format);
    return Writer ? Writer->Bytes(Target, Points) : 0;
}

TError WritePicture(QIODevice& Device, TFileFormat Format, const TChartSnapshot& Snapshot,
                    const TRenderTarget& Target)
{
    const TStillWriterRow* Writer = StillWriterOf(Format);
    if (!Writer)
        return {TError::TKind::Limit,
                QCoreApplication::translate("TError", "%1 is not a format for a still.")
                    .arg(QString::fromLatin1(FormatRow(Format).Title))};
    return Writer->Write(Device, Snapshot, Target);
}
