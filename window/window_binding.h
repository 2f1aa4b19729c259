// SPDX-License-Identifier: GPL-3.0-or-later
// The binding of the run Start draws: the run's operations on the model Chart1 shows
// (model_binding.h), with the size read from the form's size field and the application's
// events handled between frames, paced, and through the run player when there is one.
#pragma once

#include "model_binding.h"

class TChart;
class TFramePacer;
class TRunPlayer;
class TSpinEdit;

class TWindowBinding final : public TModelBinding {
public:
    // The pending events are handled as Pacer paces the frames; with a Player, each frame is
    // handed to it, which keeps it, paces it at its speed and holds the run while paused.
    TWindowBinding(TChart& Chart, TSpinEdit& SizeControl, TFramePacer& Pacer,
                   TRunPlayer* Player = nullptr);

    std::int32_t ReadSize() override;
    void FrameDrawn(std::int32_t N, std::int32_t A, const TGrid& Grid) override;
    void HandlePendingEvents() override;

private:
    TSpinEdit& m_sizeControl;
    TFramePacer& m_pacer;
    TRunPlayer* m_player;
};
