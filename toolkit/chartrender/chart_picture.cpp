// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_picture.h"

#include "chart_painter.h"
#include "chart_renderer.h"

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTimeZone>

#include <algorithm>
#include <optional>

#include <algorithm>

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

// When the document was made, as reproducible builds ask a program to take it: SOURCE_DATE_EPOCH's
// whole seconds since 1970, in UTC; none when it is not set or not such a number.
std::optional<QDateTime> SourceDate()
{
    bool Ok = false;
    const qint64 Seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&Ok);
    if (!Ok || Seconds < 0)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(Seconds, QTimeZone::utc());
}

// Qt's PDF writer stamps the document's information with the time it is written
// (/CreationDate), so no two saves of one chart were the same file. The PDF goes through this on
// its way to the file, which writes SOURCE_DATE_EPOCH's date there instead, or spaces where no
// date is given: the date is optional, and spaces between a dictionary's entries are whitespace.
// The entry keeps its length, so the offsets Qt counted for its cross-reference table stay true.
class TPdfDateFilter final : public QIODevice {
public:
    explicit TPdfDateFilter(QIODevice& Target) : m_target(Target), m_date(SourceDate())
    {
        open(QIODevice::WriteOnly);
    }

    // Passes on what is still held back. A write the target refused is the target's to tell:
    // the whole-file writer and the standard output's check every write they are given.
    void Finish() { Pass(m_held.size()); }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* Data, qint64 Size) override
    {
        m_held.append(Data, Size);
        qsizetype Safe = m_held.size();
        while (true) {
            const qsizetype At = m_held.indexOf(Key, m_scanned);
            if (At < 0) {
                // A key may begin in the last bytes held: they wait for the next write.
                Safe = std::max(m_scanned, m_held.size() - (Key.size() - 1));
                break;
            }
            const qsizetype End = m_held.indexOf(')', At + Key.size());
            if (End < 0) {
                Safe = At; // the date's end is still to come
                break;
            }
            Restamp(At, End + 1 - At);
            m_scanned = End + 1;
        }
        m_scanned = std::max(m_scanned, Safe);
        Pass(Safe);
        return Size;
    }

private:
    static constexpr QByteArrayView Key = "/CreationDate (D:";

    // The entry of Length bytes at At, as the date given or as spaces.
    void Restamp(qsizetype At, qsizetype Length)
    {
        QByteArray Entry;
        if (m_date)
            Entry = "/CreationDate (D:" +
                    m_date->toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
        if (Entry.size() > Length)
            Entry.clear();
        Entry.append(Length - Entry.size(), ' ');
        m_held.replace(At, Length, Entry);
    }

    // Writes the first Count bytes held to the target.
    void Pass(qsizetype Count)
    {
        if (Count <= 0)
            return;
        m_target.write(m_held.constData(), Count);
        m_held.remove(0, Count);
        m_scanned -= Count;
    }

    QIODevice& m_target;
    std::optional<QDateTime> m_date;
    QByteArray m_held;
    qsizetype m_scanned = 0; // where the search for the next key goes on
};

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
    const QSize Size = Target.Size;
    QSvgGenerator Generator;
    Generator.setOutputDevice(&Device);
    // At 96 dots an inch the declared size is the chart's on-screen size in a browser or any
    // viewer that takes a CSS pixel for 1/96 inch.
    Generator.setResolution(96);
    Generator.setSize(Size);
    Generator.setViewBox(QRect(QPoint(), Size));
    Generator.setTitle(Snapshot.Settings.TitleText);
    return Draw(Snapshot, Target, Generator);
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
