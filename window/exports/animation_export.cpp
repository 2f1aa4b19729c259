// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_export.h"

#include "available_memory.h"
#include "frame_capture_binding.h"
#include "run_playback.h"
#include "tanimation_writer.h"
#include "tapplication.h"
#include "tchart_model.h"
#include "whole_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

const QString GifSuffix = QStringLiteral("gif");
const QString WebPSuffix = QStringLiteral("webp");
const QString Mp4Suffix = QStringLiteral("mp4");
const QString WebMSuffix = QStringLiteral("webm");

// Thrown from the frame step to end the run with the writer's error or the user's Cancel; the
// run passes it on untouched.
struct TWriteFailed {
    TError Error;
};

constexpr int RefreshesPerSecond = 60;
// Browsers draw a GIF frame of less than 2 centiseconds for a tenth of a second.
constexpr int GifShortestCs = 2;

} // namespace

std::vector<TSaveFileType> AnimationFileTypes()
{
    return {{GifSuffix, QCoreApplication::translate("TAnimationExport", "Animated GIF (*.gif)")},
            {WebPSuffix, QCoreApplication::translate("TAnimationExport", "Animated WebP (*.webp)")},
            {Mp4Suffix, QCoreApplication::translate("TAnimationExport", "MP4 video (*.mp4)")},
            {WebMSuffix, QCoreApplication::translate("TAnimationExport", "WebM video (*.webm)")}};
}

std::optional<TAnimationType> AnimationTypeOf(const QString& FileName)
{
    const QString Suffix = QFileInfo(FileName).suffix();
    if (Suffix.compare(GifSuffix, Qt::CaseInsensitive) == 0)
        return TAnimationType::Gif;
    if (Suffix.compare(WebPSuffix, Qt::CaseInsensitive) == 0)
        return TAnimationType::WebP;
    if (Suffix.compare(Mp4Suffix, Qt::CaseInsensitive) == 0)
        return TAnimationType::Mp4;
    if (Suffix.compare(WebMSuffix, Qt::CaseInsensitive) == 0)
        return TAnimationType::WebM;
    return std::nullopt;
}

QString AnimationTypesText()
{
    return QCoreApplication::translate(
        "TAnimationExport",
        "Only GIF (.gif), WebP (.webp), MP4 (.mp4) and WebM (.webm) animations can be "
        "written.");
}

QString TransparencyText()
{
    return QCoreApplication::translate("TAnimationExport",
                                       "MP4 and WebM videos have no transparency: only GIF (.gif) "
                                       "and WebP (.webp) animations can be transparent.");
}

int FrameDelayMs(TAnimationType Type, std::int32_t Number, const TAnimationTiming& Timing)
{
    const bool Gif = Type == TAnimationType::Gif;
    // The file's unit in milliseconds, and when frame K ends in such units, rounded up.
    const std::int64_t Unit = Gif ? 10 : 1;
    const auto EndOf = [&](std::int64_t K) {
        const std::int64_t Per = RefreshesPerSecond * Unit;
        return (K * Timing.RefreshesPerFrame * 1000 + Per - 1) / Per;
    };
    std::int64_t Units = EndOf(Number) - EndOf(Number - 1);
    if (Gif)
        Units = std::max<std::int64_t>(Units, GifShortestCs);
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

TError TAnimationExport::Check(TAnimationType Type) const
{
    const QSize Size = FrameSize();
    if (m_target.Transparent && !AnimationWriterSupportsTransparency(Type))
        return {TError::TKind::Limit, TransparencyText()};
    if (const TError Limit = CheckAnimationFrame(Type, Size))
        return Limit;
    // The frame drawn, and the renderer's two images of it (the walls and axes, and the frame
    // composed over them), as 32-bit pixels; then what the writer holds. The series and the
    // grid are the run's own question, asked before each frame.
    const std::uint64_t Needed = 3 * m_target.ImageBytes() +
                                 AnimationWriterBytes(Type, Size, FrameCount, m_target.Transparent);
    const std::uint64_t Available = AvailableProcessMemory();
    if (Available > 0 && Needed > Available)
        return TError::OutOfMemory();
    return {};
}

TError TAnimationExport::Write(QIODevice& Device, TAnimationType Type, std::int32_t Size,
                               const TProgress& Progress)
{
    if (const TError Error = Check(Type))
        return Error;
    const std::unique_ptr<TAnimationWriter> Writer =
        MakeAnimationWriter(Type, Device, FrameSize(), m_timing.Plays, m_target.Transparent);
    if (!Writer)
        return TError::OutOfMemory();
    std::int32_t Done = 0;
    TFrameCaptureBinding Binding(*m_model, Size, m_target, [&](const QImage& Frame) {
        ++Done;
        if (TError Error = Writer->AddFrame(Frame, FrameDelayMs(Type, Done, m_timing)))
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
    const std::optional<TAnimationType> Type = AnimationTypeOf(FileName);
    if (!Type)
        return {TError::TKind::Limit, AnimationTypesText()};
    // A frame the format cannot hold, or one there is no memory for, is refused before the file is
    // touched.
    if (const TError Error = Check(*Type))
        return Error;
    return WriteWholeFile(
        FileName, [&](QIODevice& Device) { return Write(Device, *Type, Size, Progress); },
        [&] { return Progress && !Progress(ExportSteps); });
}
