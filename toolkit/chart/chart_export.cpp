// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_export.h"

#include "chart_picture_size.h"
#include "chart_renderer.h"
#include "file_formats.h"
#include "whole_file.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <optional>
#include <vector>

namespace {

QString OnlyPictureTypes()
{
    //: %1 lists the formats, as in "PNG, SVG and PDF".
    return QCoreApplication::translate("TChartExport", "Only %1 files can be written.")
        .arg(
            FormatList(FormatsOf(TOutputKind::Still), TListItem::Title, TListWords::AndBeforeNoun));
}

// The stills, as the save question offers them: PNG first.
std::vector<TSaveFileType> PictureFileTypes()
{
    std::vector<TSaveFileType> Types;
    for (const TFileFormat Format : FormatsOf(TOutputKind::Still))
        Types.push_back({SuffixOf(Format), FilterOf(Format)});
    return Types;
}

} // namespace

TChartExport::TChartExport(QWidget& Chart, TPictureSource& Source)
    : m_chart(Chart), m_source(Source),
      m_dialog(QCoreApplication::translate("TChartExport", "Save image"), PictureFileTypes(),
               //: The name a saved image gets unless the user gives another.
               QCoreApplication::translate("TChartExport", "chart"))
{
}

TRenderTarget TChartExport::Target() const
{
    const double Scale = m_source.PictureScale();
    if (m_pictureSize.isEmpty())
        return {m_chart.size(), m_chart.devicePixelRatioF(), false, Scale};
    const QSize Stored =
        m_storedSize.isEmpty() ? (QSizeF(m_chart.size()) / Scale).toSize() : m_storedSize;
    return {m_pictureSize, 1, false, FittedScale(m_pictureSize, Stored)};
}

QImage TChartExport::Picture() const
{
    // RenderImage's result is dropped, so a failure reaches the caller only as a null image;
    // CopyImage tests for that before it touches the clipboard.
    TChartRenderer Renderer;
    QImage Image;
    (void)RenderImage(m_source.PictureSnapshot(), Target(), Renderer, Image);
    return Image;
}

bool TChartExport::Fits(TFileFormat Format, const TChartSnapshot& Snapshot) const
{
    std::size_t Points = 0;
    for (const TSeriesSnapshot& Series : Snapshot.Series)
        Points += std::size_t(Series.Count());
    const std::uint64_t Needed = PictureBytes(Format, Target(), Points);
    const std::uint64_t Available = m_available ? m_available() : 0;
    return Available == 0 || Needed <= Available;
}

void TChartExport::CopyImage()
{
    ShowLatestFrame();
    // A picture of a size chosen may be far larger than the chart: asked before it is drawn,
    // as a PNG's image is.
    const QImage Image = Fits(TFileFormat::Png, m_source.PictureSnapshot()) ? Picture() : QImage();
    if (Image.isNull()) {
        QMessageBox::warning(
            &m_chart, QCoreApplication::translate("TChartExport", "Copy image"),
            QCoreApplication::translate("TChartExport", "The image could not be copied.\n\n%1")
                .arg(TError::OutOfMemory().Reason()));
        return;
    }
    QGuiApplication::clipboard()->setImage(Image);
    if (m_pictureSize.isEmpty())
        m_source.Announce(
            QCoreApplication::translate("TChartExport", "Image copied to the clipboard."));
    else
        m_source.Announce(QCoreApplication::translate("TChartExport",
                                                      "Image of %1 pixels copied to the clipboard.")
                              .arg(PictureSizeText(m_pictureSize)));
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
    // Without a name the save ends silently, with neither a box nor an announcement.
    if (FileName.isEmpty())
        return;
    if (const TError Error = SaveTo(FileName)) {
        QMessageBox::warning(
            &m_chart, QCoreApplication::translate("TChartExport", "Save image"),
            QCoreApplication::translate("TChartExport", "The image could not be saved to %1.\n\n%2")
                .arg(QDir::toNativeSeparators(FileName), Error.Reason()));
        return;
    }
    m_source.Announce(QCoreApplication::translate("TChartExport", "Image saved to %1.")
                          .arg(QDir::toNativeSeparators(FileName)));
}

TError TChartExport::SaveTo(const QString& FileName) const
{
    const TSaveFileType* Type = m_dialog.TypeOf(FileName);
    const std::optional<TFileFormat> Format =
        Type ? FormatWithSuffix(Type->Suffix, TOutputKind::Still) : std::nullopt;
    if (!Format)
        return {TError::TKind::Limit, OnlyPictureTypes()};
    // The memory is asked for before anything is drawn, so that a drawing too large is refused
    // rather than killed midway: a vector drawing grows with the points, a PNG's image with the
    // picture's size, which may be far larger than the chart's.
    const TChartSnapshot Snapshot = m_source.PictureSnapshot();
    if (!Fits(*Format, Snapshot))
        return TError::OutOfMemory();
    return WriteWholeFile(FileName, [&](QIODevice& Device) {
        return WritePicture(Device, *Format, Snapshot, Target());
    });
}

TError TChartExport::Write(QIODevice& Device, const QString& Suffix) const
{
    const std::optional<TFileFormat> Format = FormatWithSuffix(Suffix, TOutputKind::Still);
    if (!Format)
        return {TError::TKind::Limit, OnlyPictureTypes()};
    return WritePicture(Device, *Format, m_source.PictureSnapshot(), Target());
}
