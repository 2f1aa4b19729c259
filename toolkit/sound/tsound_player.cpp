// SPDX-License-Identifier: GPL-3.0-or-later
#include "tsound_player.h"

#include "sound_module.h"
#include "tsound_sink.h"

#include <utility>

// Forwards playback to a sink that the sound module makes at the first Play and later calls reuse;
// until one exists, m_status answers for it.
TSoundPlayer::TSoundPlayer(QObject* Parent) : QObject(Parent) {}

TSoundPlayer::~TSoundPlayer() = default;

bool TSoundPlayer::HasOutput()
{
    const TSoundHasOutput Ask = SoundModuleHasOutput();
    return Ask && Ask();
}

bool TSoundPlayer::Play(std::vector<float> Samples)
{
    if (!m_sink) {
        const TSoundMakeSink Make = SoundModuleMakeSink();
        // The lambda captures nothing, so it converts to the plain function pointer the module
        // takes; this travels as its Context.
        if (Make)
            m_sink.reset(Make(
                [](void* Player) { emit static_cast<TSoundPlayer*>(Player)->Finished(); }, this));
        if (!m_sink) {
            m_status = TStatus::NoOutput;
            return false;
        }
    }
    return m_sink->Play(std::move(Samples));
}

void TSoundPlayer::Stop()
{
    if (m_sink)
        m_sink->Stop();
    else if (m_status == TStatus::Playing)
        m_status = TStatus::Idle;
}

TSoundPlayer::TStatus TSoundPlayer::Status() const
{
    // The cast holds only while both enums keep the same order.
    return m_sink ? static_cast<TStatus>(m_sink->Status()) : m_status;
}
