// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: the sound played through Qt Multimedia, which the program loads only when
// it first plays one (sound_module.h says why). Built as a module of its own, gaussbell-sound.
#include "sonification.h"
#include "tsound_sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QEvent>
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>
#include <QtPlugin>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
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

// Plays a sound on the default output without holding up the window: Play returns once the
// output has taken the stream (10 to 50 ms on PulseAudio, where Qt waits for the server to set
// the stream up), the sink then pulls the samples from the event loop 20 ms at a time. The
// output holds about 0.15 s ahead: should the event loop be held up longer, the sound breaks off
// there and goes on when the loop runs again.
class TMultimediaSink final : public QObject, public TSoundSink {
public:
    TMultimediaSink(void (*Finished)(void*), void* Context);
    ~TMultimediaSink() override;

    bool Play(std::vector<float> Samples) override;
    void Stop() override;
    TStatus Status() const override { return m_status; }

private:
    void SinkStateChanged(QAudioSink* Sink);
    void CheckDrained();
    // Ends the sound: the sink is stopped and let go, Status becomes Status.
    void Release(TStatus Status);
    void Finished() { m_finished(m_context); }

    void (*m_finished)(void*);
    void* m_context;
    QAudioSink* m_sink = nullptr; // owns m_source
    QBuffer* m_source = nullptr;
    TStatus m_status = TStatus::Idle;
    qint64 m_durationUs = 0;
    // Once every sample is with the output, what is still queued there plays out; these
    // watch for its end.
    QTimer m_drainTimer;
    QElapsedTimer m_drainClock;
};

TMultimediaSink::TMultimediaSink(void (*Finished)(void*), void* Context)
    : m_finished(Finished), m_context(Context)
{
    m_drainTimer.setInterval(DrainCheckMs);
    connect(&m_drainTimer, &QTimer::timeout, this, &TMultimediaSink::CheckDrained);
}

TMultimediaSink::~TMultimediaSink()
{
    Stop();
    // The outputs let go wait for their deletion in the event loop, and deleting an output runs
    // the event loop: deleted now, as this sink's children, with that deletion still waiting, an
    // output would be deleted a second time from inside its own destructor.
    for (QAudioSink* Sink : findChildren<QAudioSink*>(Qt::FindDirectChildrenOnly))
        QCoreApplication::removePostedEvents(Sink, QEvent::DeferredDelete);
}

bool TMultimediaSink::Play(std::vector<float> Samples)
{
    Stop();
    const QAudioDevice Device = QMediaDevices::defaultAudioOutput();
    if (Device.isNull()) {
        m_status = TStatus::NoOutput;
        return false;
    }
    // Whole frames only: the output takes nothing else.
    Samples.resize(Samples.size() - Samples.size() % SoundChannels);
    const auto Frames = qint64(Samples.size() / SoundChannels);
    m_durationUs = (Samples.empty() ? 0 : LeadInFrames + Frames) * 1'000'000 / SoundSampleRate;
    if (Samples.empty()) {
        // Nothing to hand over: it is over at the first look.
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
    // Pull mode: the sink reads the buffer from the event loop as the output asks for more.
    // Not yet Playing: a sink that fails to start says so while starting, and that is Play's
    // answer, not a Finished.
    Sink->start(m_source);
    if (Sink->error() != QAudio::NoError || Sink->state() == QAudio::StoppedState) {
        Release(TStatus::Failed);
        return false;
    }
    m_status = TStatus::Playing;
    return true;
}

void TMultimediaSink::Stop()
{
    if (m_status == TStatus::Playing)
        Release(TStatus::Idle);
}

void TMultimediaSink::SinkStateChanged(QAudioSink* Sink)
{
    if (Sink != m_sink || m_status != TStatus::Playing)
        return;
    switch (Sink->state()) {
    case QAudio::StoppedState:
        // Only the output stops a sound that plays: the server went away, say.
        Release(TStatus::Failed);
        Finished();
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

void TMultimediaSink::CheckDrained()
{
    const bool PlayedOut = !m_sink || m_sink->processedUSecs() >= m_durationUs;
    const bool Overdue = m_drainClock.nsecsElapsed() / 1000 > m_durationUs + DrainSlackUs;
    if (PlayedOut || Overdue) {
        Release(TStatus::Idle);
        Finished();
    }
}

void TMultimediaSink::Release(TStatus Status)
{
    m_drainTimer.stop();
    if (QAudioSink* Sink = std::exchange(m_sink, nullptr)) {
        disconnect(Sink, nullptr, this, nullptr);
        // Stopping drops what the output still has queued: the sound ends now.
        Sink->stop();
        // Later: deleting a sink runs the event loop, which must not happen inside a handler.
        Sink->deleteLater();
    }
    m_source = nullptr;
    m_status = Status;
}

} // namespace

// The module's entry points, which the program looks up by name once it has loaded the module.
extern "C" Q_DECL_EXPORT bool GaussbellSoundHasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

extern "C" Q_DECL_EXPORT TSoundSink* GaussbellMakeSoundSink(void (*Finished)(void*), void* Context)
{
    return new (std::nothrow) TMultimediaSink(Finished, Context);
}

// A Qt plugin, as the video module is, so that the program loads it through QPluginLoader,
// which reads the file against its headers first. Its object offers nothing.
class TSoundModule final : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.gaussbell.SoundModule/1")
};

#include "sound_output.moc"
