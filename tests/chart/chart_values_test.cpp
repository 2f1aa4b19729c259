// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's values as a table for the values window: titled as the legend and the bottom
// axis title them, and kept as they were when the chart draws on.
#include "chart_test_support.h"
#include "chart_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace chart_test;

namespace {

TEST(ChartValues, RowsAreTheSeriesAsTheLegendTitlesThemColumnsThePointsAsTheAxisLabelsThem)
{
    const auto Chart = MakeChart();
    const std::vector<std::vector<double>> Lines = {{1.234, -2.5, std::nan("")}, {3}, {}};
    for (const std::vector<double>& Line : Lines) {
        TLineSeries* Series = Chart->CreateLineSeries();
        Series->SetParentChart(&Chart->Model());
        for (const double Value : Line)
            Series->AddY(Value, QString(), Red);
    }
    Chart->SeriesList()[0]->SetTitle(QStringLiteral("Alpha"));

    const TValuesTable Table = ChartValues(Chart->Snapshot());
    EXPECT_EQ(Table.RowTitles, (std::vector<QString>{"Alpha", "Series 2", "Series 3"}));
    EXPECT_EQ(Table.ColumnTitles, (std::vector<QString>{"0", "1", "2"}));
    ASSERT_EQ(Table.Values.size(), 3u);
    EXPECT_EQ(Table.Values[1], std::vector<double>{3});
    EXPECT_TRUE(Table.Values[2].empty());
    ASSERT_EQ(Table.Values[0].size(), 3u);
    EXPECT_EQ(Table.Values[0][1], -2.5);
    EXPECT_TRUE(std::isnan(Table.Values[0][2]));

    // The next frame leaves the table as it was.
    FillBell(*Chart, 20, 30);
    EXPECT_EQ(Table.Values[0][0], 1.234);
}

} // namespace
