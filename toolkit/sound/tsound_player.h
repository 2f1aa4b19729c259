// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a sound (sonification.h) on the system's default output, without holding up the
// window: Play returns once the output has taken the stream (10 to 50 ms on PulseAudio, where
// Qt waits for the server to set the stream up), Qt Multimedia's sink then pulls the samples
// from the event loop 20 ms at a time, and keys and painting go on meanwhile. The output holds
// about 0.15 s ahead: should the event loop be held up longer, the sound breaks off there and
// goes on when the loop runs again. Stop ends it at any moment, mid-note if need be.
//
// Where there is no output (no sound server, no device) or the output refuses the sound,
// Play says so at once by returning false, and Status says which; nothing waits for a sound
// that cannot play.
//
// The playing itself is the sound module's (sound_module.h), loaded at the first question or
// sound: Qt Multimedia and the sound server's libraries are not loaded at start. A module that
// cannot be loaded counts as no output.
#pragma once

#include <QObject>

#include <memory>
#include <vector>

class TSoundSink;

class TSoundPlayer : public QObject {
    Q_OBJECT

public:
    // As TSoundSink's, value for value.
    enum class TStatus {
        Idle,     // nothing playing: never played, played to the end, or stopped
        Playing,  // a sound is playing
        NoOutput, // the last Play found no sound output
        Failed,   // the output refused the last sound, or failed while it played
    };

    explicit TSoundPlayer(QObject* Parent = nullptr);
    ~TSoundPlayer() override;

    // Whether the system has a default sound output now.
    [[nodiscard]] static bool HasOutput();

    // Starts playing Samples (interleaved stereo at SoundSampleRate, full scale at +-1) and
    // returns at once: true when it plays, false when there is no output or the output
    // refused it (Status says which). Whatever was playing stops first. 50 ms of silence go
    // ahead of the sound. An empty sound plays at once to its end.
    [[nodiscard]] bool Play(std::vector<float> Samples);
    // Stops the sound at once; Finished is not emitted. Nothing happens when nothing plays.
    void Stop();

    [[nodiscard]] bool Playing() const { return Status() == TStatus::Playing; }
    [[nodiscard]] TStatus Status() const;

signals:
    // The sound has played to its end, or the output failed while it played (Status is then
    // Failed). Not emitted by Stop or by a Play that replaces the sound.
    void Finished();

private:
    std::unique_ptr<TSoundSink> m_sink; // made by the module at the first sound
    TStatus m_status = TStatus::Idle;   // while there is no sink
};
