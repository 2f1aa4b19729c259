// SPDX-License-Identifier: GPL-3.0-or-later
#include "still_export.h"

#include "available_memory.h"
#include "bell_animation.h"
#include "chart_snapshot.h"
#include "model_binding.h"
#include "tapplication.h"
#include "tchart_model.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace {

// The run's operations for one frame at a fixed size; nothing waits between frames.
class TStillBinding final : public TModelBinding {
public:
    TStillBinding(TChartModel& Model, std::int32_t Size) : TModelBinding(Model), m_size(Size) {}

    std::int32_t ReadSize() override { return m_size; }
    void HandlePendingEvents() override {}

private:
    std::int32_t m_size;
};

std::size_t PointsOf(const TChartSnapshot& Snapshot)
{
    std::size_t Points = 0;
    for (const TSeriesSnapshot& Series : Snapshot.Series)
        Points += std::size_t(Series.Count());
    return Points;
}

} // namespace

std::optional<TPictureFormat> PictureFormatOf(const QString& FileName)
{
    const QString Suffix = QFileInfo(FileName).suffix();
    if (Suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return TPictureFormat::Png;
    if (Suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
        return TPictureFormat::Svg;
    if (Suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return TPictureFormat::Pdf;
    return std::nullopt;
}

QString PictureTypesText()
{
    return QCoreApplication::translate(
        "TStillExport", "Only PNG (.png), SVG (.svg) and PDF (.pdf) stills can be written.");
}

TStillExport::TStillExport(const TChartModel& Shown, TRenderTarget Target)
    : m_model(std::make_unique<TChartModel>()), m_target(Target)
{
    m_model->SetSettings(Shown.Settings());
    m_model->SetLook(Shown.Look());
}

TStillExport::~TStillExport() = default;

TError TStillExport::Draw(std::int32_t Size, std::int32_t Frame)
{
    TStillBinding Binding(*m_model, Size);
    TGrid Grid;
    try {
        DrawFrame(Binding, Binding.ReadSize(), Frame, Grid);
    } catch (...) {
        return {TError::TKind::Run, ErrorBoxText(ExceptionMessage(std::current_exception()))};
    }
    return {};
}

TError TStillExport::Check(TPictureFormat Format) const
{
    TChartSnapshot Snapshot;
    m_model->FillSnapshot(Snapshot);
    // A PNG's image is the frame's own size, as every frame of an animation.
    const std::uint64_t Needed = PictureBytes(Format, m_target, PointsOf(Snapshot));
    const std::uint64_t Available = AvailableProcessMemory();
    if (Available > 0 && Needed > Available)
        return TError::OutOfMemory();
    return {};
}

TError TStillExport::Write(QIODevice& Device, TPictureFormat Format) const
{
    TChartSnapshot Snapshot;
    m_model->FillSnapshot(Snapshot);
    return WritePicture(Device, Format, Snapshot, m_target);
}
