// SPDX-License-Identifier: GPL-3.0-or-later
// A chart on screen as the program shows it, for the tests that drive it as a user.
#pragma once

#include "chart_test_support.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace chart_test {

// The form's chart with a bell of 20 rows, shown with the stored view and active.
inline std::unique_ptr<TChart> ShownChart()
{
    auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->show();
    Chart->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Chart.get()));
    return Chart;
}

} // namespace chart_test
