// SPDX-License-Identifier: GPL-3.0-or-later
#include "still_export.h"

#include "available_memory.h"
#include "bell_animation.h"
#include "chart_snapshot.h"
#include "exception_text.h"
#include "model_binding.h"
#include "tchart_model.h"

#include <QCoreApplication>

#include <exception>

namespace {

// The run's operations for one frame at a fixed size; nothing waits between frames.
class TStillBinding final : public TModelBinding {
public:
    TStillBinding(TChartModel& Model, std::int32_t Size) : TModelBinding(Model), m_size(Size) {}

    std::int32_t ReadSize() override { return m_size; }
    // The drawn frame is not handed on here, as TFrameCaptureBinding does: it stays in the model,
    // where Check and Write take their snapshots of it.
    void HandlePendingEvents() override {}

private:
    std::int32_t m_size;
};

// Sums the points over the series, so two series of 20 points count as 40; Check passes the total
// to PictureBytes.
std::size_t PointsOf(const TChartSnapshot& Snapshot)
{
    std::size_t Points = 0;
    for (const TSeriesSnapshot& Series : Snapshot.Series)
        Points += std::size_t(Series.Count());
    return Points;
}

} // namespace

QString PictureTypesText()
{
    //: %1 lists the formats, as in "PNG (.png), SVG (.svg) and PDF (.pdf)".
    return QCoreApplication::translate("TStillExport", "Only %1 stills can be written.")
        .arg(FormatList(FormatsOf(TOutputKind::Still), TListItem::TitleAndSuffix, TListWords::And));
}

TStillExport::TStillExport(const TChartModel& Shown, TRenderTarget Target)
    : m_model(std::make_unique<TChartModel>()), m_target(Target)
{
    // Settings and look are all that is copied, so Draw must succeed before Check or Write has a
    // frame to work on.
    m_model->SetSettings(Shown.Settings());
    m_model->SetLook(Shown.Look());
}

// Defined here because the header only forward-declares TChartModel, and unique_ptr needs the
// complete type to delete it.
TStillExport::~TStillExport() = default;

TError TStillExport::Draw(std::int32_t Size, std::int32_t Frame)
{
    TStillBinding Binding(*m_model, Size);
    TGrid Grid;
    // Whatever the run throws ends here as a returned error, so callers need no handler of their
    // own.
    try {
        DrawFrame(Binding, Binding.ReadSize(), Frame, Grid);
    } catch (...) {
        return {TError::TKind::Run, ErrorBoxText(ExceptionMessage(std::current_exception()))};
    }
    return {};
}

TError TStillExport::Check(TFileFormat Format) const
{
    TChartSnapshot Snapshot;
    m_model->FillSnapshot(Snapshot);
    // A PNG's image is the frame's own size, as every frame of an animation.
    const std::uint64_t Needed = PictureBytes(Format, m_target, PointsOf(Snapshot));
    const std::uint64_t Available = AvailableProcessMemory();
    // An Available of 0 skips the comparison; a need exactly equal to what is available passes.
    if (Available > 0 && Needed > Available)
        return TError::OutOfMemory();
    return {};
}

TError TStillExport::Write(QIODevice& Device, TFileFormat Format) const
{
    // Taken afresh from the model. Unlike TAnimationExport::Write, this does not call Check, so
    // the caller asks it first.
    TChartSnapshot Snapshot;
    m_model->FillSnapshot(Snapshot);
    return WritePicture(Device, Format, Snapshot, m_target);
}
