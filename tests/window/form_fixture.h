// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh main form per test, shown and active, with the animation state as at program start.
// Its runs are paced on simulated time, so they take no real time.
#pragma once

#include "notices_at_once.h"
#include "simulated_frame_source.h"
#include "tform1.h"
#include "unit1.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

class TFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GridSize = 0;
        FrameNumber = 0;
        FinalizeUnit1();
        Form = std::make_unique<TForm1>();
        auto Source = std::make_unique<TSimulatedFrameSource>();
        Frames = Source.get();
        Form->SetFrameSource(std::move(Source));
        Form->show();
        // Focus changes, and so the size control's clamping, need an active window.
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void TearDown() override
    {
        Form.reset();
        FinalizeUnit1();
    }

    const TNoticesAtOnce AtOnce;
    std::unique_ptr<TForm1> Form;
    // The form's frame source.
    TSimulatedFrameSource* Frames = nullptr;
};
