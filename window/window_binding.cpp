// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_binding.h"

#include "frame_pacer.h"
#include "run_player.h"
#include "tchart.h"
#include "tspinedit.h"

// Forwards a run's size reads, drawn frames and event handling to objects it borrows and never
// deletes, so they must outlive it; a null player is allowed.
TWindowBinding::TWindowBinding(TChart& Chart, TSpinEdit& SizeControl, TFramePacer& Pacer,
                               TRunPlayer* Player)
    : TModelBinding(Chart.Model()), m_sizeControl(SizeControl), m_pacer(Pacer), m_player(Player)
{
}

std::int32_t TWindowBinding::ReadSize()
{
    return m_sizeControl.Value();
}

void TWindowBinding::FrameDrawn(std::int32_t N, std::int32_t A, const TGrid& Grid)
{
    if (m_player)
        m_player->FrameDrawn(N, A, Grid);
}

void TWindowBinding::HandlePendingEvents()
{
    // With a player, the pacer is passed on instead of called here, leaving the player to decide
    // when it runs.
    if (m_player)
        m_player->FramePaced(m_pacer);
    else
        m_pacer.HandlePendingEvents();
}
