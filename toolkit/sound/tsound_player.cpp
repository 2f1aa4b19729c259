// SPDX-License-Identifier: GPL-3.0-or-later
#include "tsound_player.h"

#include "sonification.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// How often the end of a drained sound is looked for: the sink's own period.
constexpr int DrainCheckMs = 20;
// Should the output's clock stall, a drained sound is over at the latest this long after its
// last sample was handed over: the queue cannot hold more than the whole sound.
constexpr qint64 DrainSlackUs = 500'000;

QAudioFormat SoundFormat(QAudioFormat::SampleFormat SampleFormat)
{
    QAudioFormat Format;
    Format.setSampleRate(SoundSampleRate);
    Format.setChannelCount(SoundChannels);
    Format.setSampleFormat(SampleFormat);
    return Format;
}

// Silence ahead of every sound. A sound server mixing a new stream into what it has already
// rendered, or an output waking from idle, can lose the first milliseconds of a stream (a null
// sink's monitor lost up to 20 ms here, with paplay as well): a first note cut into mid-rise
// would start with a click.
constexpr qint64 LeadInFrames = SoundSampleRate / 20;

// The samples as the output takes them, after the lead-in: floats as they are, or 16-bit
// integers for an output that has no float format.
QByteArray SampleBytes(const std::vector<float>& Samples, QAudioFormat::SampleFormat Format)
{
    const auto Lead = qsizetype(LeadInFrames * SoundChannels);
    const auto Count = qsizetype(Samples.size());
    if (Format == QAudioFormat::Float) {
        QByteArray Bytes(qsizetype(sizeof(float)) * (Lead + Count), '\0');
        std::memcpy(Bytes.data() + sizeof(float) * Lead, Samples.data(), sizeof(float) * Count);
        return Bytes;
    }
    QByteArray Bytes(qsizetype(sizeof(std::int16_t)) * (Lead + Count), '\0');
    auto* Out = reinterpret_cast<std::int16_t*>(Bytes.data()) + Lead;
    for (const float Sample : Samples)
        *Out++ = std::int16_t(std::lrint(std::clamp(Sample, -1.0f, 1.0f) * 32767.0f));
    return Bytes;
}

} // namespace

TSoundPlayer::TSoundPlayer(QObject* Parent) : QObject(Parent)
{
    m_drainTimer.setInterval(DrainCheckMs);
    connect(&m_drainTimer, &QTimer::timeout, this, &TSoundPlayer::CheckDrained);
}

TSoundPlayer::~TSoundPlayer()
{
    Stop();
}

bool TSoundPlayer::HasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool TSoundPlayer::Play(std::vector<float> Samples)
{
    Stop();
    const QAudioDevice Device = QMediaDevices::defaultAudioOutput();
    if (Device.isNull()) {
        m_status = TStatus::NoOutput;
        return false;
    }
    // Only whole frames are handed over: the output takes nothing else.
    Samples.resize(Samples.size() - Samples.size() % SoundChannels);
    const auto Frames = qint64(Samples.size() / SoundChannels);
    m_durationUs = (Samples.empty() ? 0 : LeadInFrames + Frames) * 1'000'000 / SoundSampleRate;
    if (Samples.empty()) {
        // With nothing to hand over, the sound is over at the first look.
        m_status = TStatus::Playing;
        m_drainClock.start();
        m_drainTimer.start();
        return true;
    }

    QAudioFormat Format = SoundFormat(QAudioFormat::Float);
    if (!Device.isFormatSupported(Format))
        Format = SoundFormat(QAudioFormat::Int16);
    if (!Device.isFormatSupported(Format)) {
        m_status = TStatus::Failed;
        return false;
    }
    auto* Sink = new QAudioSink(Device, Format, this);
    m_source = new QBuffer(Sink);
    m_source->setData(SampleBytes(Samples, Format.sampleFormat()));
    m_source->open(QIODevice::ReadOnly);
    m_sink = Sink;
    // The output's own thread reports some changes: they arrive queued, and may be stale by
    // then, so the handler reads the sink's state as it is.
    connect(Sink, &QAudioSink::stateChanged, this, [this, Sink] { SinkStateChanged(Sink); });
    // Pull mode: the sink reads the buffer from the event loop as the output asks for more. The
    // status is not Playing yet while the sink starts, so a sink that fails to start says so as
    // Play's answer, not as a Finished.
    Sink->start(m_source);
    if (Sink->error() != QAudio::NoError || Sink->state() == QAudio::StoppedState) {
        Release(TStatus::Failed);
        return false;
    }
    m_status = TStatus::Playing;
    return true;
}

void TSoundPlayer::Stop()
{
    if (m_status == TStatus::Playing)
        Release(TStatus::Idle);
}

void TSoundPlayer::SinkStateChanged(QAudioSink* Sink)
{
    if (Sink != m_sink || m_status != TStatus::Playing)
        return;
    switch (Sink->state()) {
    case QAudio::StoppedState:
        // Only the output stops a sound that plays: the server went away, say.
        Release(TStatus::Failed);
        emit Finished();
        break;
    case QAudio::IdleState:
        // Idle also after an underrun (the event loop was held up); only an exhausted buffer
        // means every sample has been handed over. What the output has queued still plays.
        if (m_source->atEnd() && !m_drainTimer.isActive()) {
            m_drainClock.start();
            m_drainTimer.start();
        }
        break;
    default:
        break;
    }
}

void TSoundPlayer::CheckDrained()
{
    const bool PlayedOut = !m_sink || m_sink->processedUSecs() >= m_durationUs;
    const bool Overdue = m_drainClock.nsecsElapsed() / 1000 > m_durationUs + DrainSlackUs;
    if (PlayedOut || Overdue) {
        Release(TStatus::Idle);
        emit Finished();
    }
}

void TSoundPlayer::Release(TStatus Status)
{
    m_drainTimer.stop();
    if (QAudioSink* Sink = std::exchange(m_sink, nullptr)) {
        disconnect(Sink, nullptr, this, nullptr);
        // Stopping drops what the output still has queued: the sound ends now.
        Sink->stop();
        // The sink is deleted later: deleting it runs the event loop, which must not happen inside
        // a handler.
        Sink->deleteLater();
    }
    m_source = nullptr;
    m_status = Status;
}
