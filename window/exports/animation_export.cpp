// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_export.h"

#include "animation_writers.h"
#include "available_memory.h"
#include "exception_text.h"
#include "frame_capture_binding.h"
#include "run_playback.h"
#include "tanimation_writer.h"
#include "tchart_model.h"
#include "whole_file.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

// Thrown from the frame step to end the run with the writer's error or the user's Cancel; the
// run passes it on untouched.
struct TWriteFailed {
    TError Error;
};

constexpr int RefreshesPerSecond = 60;

} // namespace

std::vector<TSaveFileType> AnimationFileTypes()
{
    std::vector<TSaveFileType> Types;
    for (const TFileFormat Format : FormatsOf(TOutputKind::Animation))
        Types.push_back({SuffixOf(Format), FilterOf(Format)});
    return Types;
}

QString AnimationTypesText()
{
    //: %1 lists the formats, as in "GIF (.gif), WebP (.webp) and MP4 (.mp4)".
    return QCoreApplication::translate("TAnimationExport", "Only %1 animations can be written.")
        .arg(FormatList(FormatsOf(TOutputKind::Animation), TListItem::TitleAndSuffix,
                        TListWords::And));
}

QString TransparencyText()
{
    //: %1 lists the videos' formats, as in "MP4 and WebM", %2 the formats that keep
    //: transparency, as in "GIF (.gif) and WebP (.webp)".
    return QCoreApplication::translate(
               "TAnimationExport",
               "%1 videos have no transparency: only %2 animations can be transparent.")
        .arg(FormatList(FormatsOf(TOutputKind::Animation, false), TListItem::Title,
                        TListWords::AndBeforeNoun),
             FormatList(FormatsOf(TOutputKind::Animation, true), TListItem::TitleAndSuffix,
                        TListWords::And));
}

int FrameDelayMs(TFileFormat Format, std::int32_t Number, const TAnimationTiming& Timing)
{
    const TFormatRow& Row = FormatRow(Format);
    // The format's unit in milliseconds, and when frame K ends in such units, rounded up.
    const std::int64_t Unit = Row.TimeUnitMs;
    // A still's frame is not timed.
    if (Unit == 0)
        return 0;
    const auto EndOf = [&](std::int64_t K) {
        const std::int64_t Per = RefreshesPerSecond * Unit;
        return (K * Timing.RefreshesPerFrame * 1000 + Per - 1) / Per;
    };
    std::int64_t Units = EndOf(Number) - EndOf(Number - 1);
    Units = std::max<std::int64_t>(Units, Row.ShortestDelayUnits);
    const int Own = int(Units * Unit);
    return Number >= FrameCount ? std::max(Own, Timing.HoldMs) : Own;
}

TAnimationExport::TAnimationExport(const TChartModel& Shown, TRenderTarget Target)
    : m_model(std::make_unique<TChartModel>()), m_target(Target)
{
    m_model->SetSettings(Shown.Settings());
    m_model->SetLook(Shown.Look());
}

TAnimationExport::~TAnimationExport() = default;

TError TAnimationExport::Check(TFileFormat Format) const
{
    const QSize Size = FrameSize();
    const TFormatRow& Row = FormatRow(Format);
    if (Row.Kind != TOutputKind::Animation)
        return {TError::TKind::Limit, AnimationTypesText()};
    if (m_target.Transparent && Row.Transparency == TTransparency::None)
        return {TError::TKind::Limit, TransparencyText()};
    if (const TError Limit = CheckAnimationFrame(Format, Size))
        return Limit;
    // The frame drawn, and the renderer's two images of it (the walls and axes, and the frame
    // composed over them), as 32-bit pixels; then what the writer holds. The series and the
    // grid are the run's own question, asked before each frame.
    const std::uint64_t Needed =
        3 * m_target.ImageBytes() +
        AnimationWriterBytes(Format, Size, FrameCount, m_target.Transparent);
    const std::uint64_t Available = AvailableProcessMemory();
    if (Available > 0 && Needed > Available)
        return TError::OutOfMemory();
    return {};
}

TError TAnimationExport::Write(QIODevice& Device, TFileFormat Format, std::int32_t Size,
                               const TProgress& Progress)
{
    if (const TError Error = Check(Format))
        return Error;
    const std::unique_ptr<TAnimationWriter> Writer = MakeAnimationWriter(
        Format, Device, FrameSize(), m_timing.Plays, m_target.Transparent, m_quality);
    if (!Writer)
        return TError::OutOfMemory();
    std::int32_t Done = 0;
    TFrameCaptureBinding Binding(*m_model, Size, m_target, [&](const QImage& Frame) {
        ++Done;
        if (TError Error = Writer->AddFrame(Frame, FrameDelayMs(Format, Done, m_timing)))
            throw TWriteFailed{std::move(Error)};
        if (Progress && !Progress(Done))
            throw TWriteFailed{TError::Cancelled()};
    });
    // The export keeps a run state of its own, apart from the window's run.
    std::int32_t GridSize = 0;
    std::int32_t FrameNumber = 0;
    TGrid Grid;
    try {
        RunAnimation(Binding, GridSize, FrameNumber, Grid);
    } catch (const TWriteFailed& Failure) {
        return Failure.Error;
    } catch (...) {
        // The run's own errors, its memory check's among them, come from the size it drew.
        return {TError::TKind::Run, ErrorBoxText(ExceptionMessage(std::current_exception()))};
    }
    return Writer->Finish();
}

TError TAnimationExport::Save(const QString& FileName, std::int32_t Size, const TProgress& Progress)
{
    const std::optional<TFileFormat> Format = FormatOfFile(FileName, TOutputKind::Animation);
    if (!Format)
        return {TError::TKind::Limit, AnimationTypesText()};
    // A frame the format cannot hold, or one there is no memory for, is refused before the file is
    // touched.
    if (const TError Error = Check(*Format))
        return Error;
    return WriteWholeFile(
        FileName, [&](QIODevice& Device) { return Write(Device, *Format, Size, Progress); },
        [&] { return Progress && !Progress(ExportSteps); });
}
