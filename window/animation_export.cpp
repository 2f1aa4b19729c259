// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_export.h"

#include "frame_capture_binding.h"
#include "tapplication.h"
#include "tchart.h"
#include "whole_file.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QMetaProperty>

#include <array>
#include <exception>

namespace {

const QString GifSuffix = QStringLiteral("gif");
const QString WebPSuffix = QStringLiteral("webp");

// Thrown from the frame step to end the run; the run passes it on untouched.
struct TCancelled {};
struct TWriteFailed {
    QString Error;
};

// 60 Hz in whole milliseconds: three frames take 50 ms.
constexpr std::array<int, 3> WebPRefreshMs = {17, 17, 16};
// Browsers draw a GIF frame of less than 2 centiseconds for a tenth of a second.
constexpr int GifRefreshMs = 20;
constexpr int LastFrameHoldMs = 2000;
constexpr int LoopForever = 0;

// Everything the chart draws from besides its series: its stored settings (all of them are
// its own properties), font, palette, locale and size.
void CopyLook(const TChart& From, TChart& To)
{
    const QMetaObject& Meta = TChart::staticMetaObject;
    for (int I = Meta.propertyOffset(); I < Meta.propertyCount(); ++I) {
        const QMetaProperty Property = Meta.property(I);
        Property.write(&To, Property.read(&From));
    }
    To.setFont(From.font());
    To.setPalette(From.palette());
    To.setLocale(From.locale());
    To.resize(From.size());
}

} // namespace

std::vector<TSaveFileType> AnimationFileTypes()
{
    return {{GifSuffix, QStringLiteral("Animated GIF (*.gif)")},
            {WebPSuffix, QStringLiteral("Animated WebP (*.webp)")}};
}

std::optional<TAnimationType> AnimationTypeOf(const QString& FileName)
{
    const QString Suffix = QFileInfo(FileName).suffix();
    if (Suffix.compare(GifSuffix, Qt::CaseInsensitive) == 0)
        return TAnimationType::Gif;
    if (Suffix.compare(WebPSuffix, Qt::CaseInsensitive) == 0)
        return TAnimationType::WebP;
    return std::nullopt;
}

QString AnimationTypesText()
{
    return QStringLiteral("Only GIF (.gif) and WebP (.webp) animations can be written.");
}

int FrameDelayMs(TAnimationType Type, std::int32_t Number)
{
    if (Number >= FrameCount)
        return LastFrameHoldMs;
    if (Type == TAnimationType::Gif)
        return GifRefreshMs;
    return WebPRefreshMs[std::size_t(Number - 1) % WebPRefreshMs.size()];
}

TAnimationExport::TAnimationExport(const TChart& Shown)
    : m_chart(std::make_unique<TChart>()), m_pixelRatio(Shown.devicePixelRatioF())
{
    CopyLook(Shown, *m_chart);
}

TAnimationExport::~TAnimationExport() = default;

TAnimationExport::TResult TAnimationExport::Write(QIODevice& Device, TAnimationType Type,
                                                  std::int32_t Size, const TProgress& Progress,
                                                  QString& Error)
{
    const std::unique_ptr<TAnimationWriter> Writer =
        MakeAnimationWriter(Type, Device, m_chart->size() * m_pixelRatio, LoopForever);
    std::int32_t Done = 0;
    TFrameCaptureBinding Binding(*m_chart, Size, m_pixelRatio, [&](const QImage& Frame) {
        ++Done;
        QString WriteError;
        if (!Writer->AddFrame(Frame, FrameDelayMs(Type, Done), WriteError))
            throw TWriteFailed{WriteError};
        if (Progress && !Progress(Done))
            throw TCancelled{};
    });
    // The export's own run state: the window's run keeps its own.
    std::int32_t GridSize = 0;
    std::int32_t FrameNumber = 0;
    TGrid Grid;
    try {
        RunAnimation(Binding, GridSize, FrameNumber, Grid);
    } catch (const TCancelled&) {
        return TResult::Cancelled;
    } catch (const TWriteFailed& Failure) {
        Error = Failure.Error;
        return TResult::WriteFailed;
    } catch (...) {
        Error = ErrorBoxText(ExceptionMessage(std::current_exception()));
        return TResult::RunFailed;
    }
    if (!Writer->Finish(Error))
        return TResult::WriteFailed;
    return TResult::Written;
}

TAnimationExport::TResult TAnimationExport::Save(const QString& FileName, std::int32_t Size,
                                                 const TProgress& Progress, QString& Error)
{
    const std::optional<TAnimationType> Type = AnimationTypeOf(FileName);
    if (!Type) {
        Error = AnimationTypesText();
        return TResult::WriteFailed;
    }
    TResult Result = TResult::WriteFailed;
    const bool Written = WriteWholeFile(
        FileName,
        [&](QIODevice& Device, QString& BodyError) {
            Result = Write(Device, *Type, Size, Progress, BodyError);
            return Result == TResult::Written;
        },
        Error);
    if (Written)
        return TResult::Written;
    // The body did its part and the file refused the rest: a write failure.
    return Result == TResult::Written ? TResult::WriteFailed : Result;
}
