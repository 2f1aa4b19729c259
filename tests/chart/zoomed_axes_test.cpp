// SPDX-License-Identifier: GPL-3.0-or-later
// Zoomed in, the axes keep their labels: the vertical one along the plot area's left
// edge for the part of the scale in view, the bottom one along the plot's bottom edge
// where its own edge has left the view. Checked on the scene's label boxes.
#include "chart_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

using namespace chart_test;

struct TZoomRow {
    const char* Name;
    TTestView View;
    bool BottomAcross; // the bottom edge runs across the screen: it keeps labels too
};

void PrintTo(const TZoomRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class ZoomedAxesTest : public testing::TestWithParam<TZoomRow> {};

// The tick labels of a scene, without the title.
std::vector<TSceneText> TickLabels(const TStaticScene& Scene)
{
    std::vector<TSceneText> Labels;
    for (const TSceneText& Label : Scene.Labels)
        if (Label.Box != Scene.Layout.Title)
            Labels.push_back(Label);
    return Labels;
}

TEST_P(ZoomedAxesTest, LabelsStayInsideTheChartAndApart)
{
    const TZoomRow& Row = GetParam();
    auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    TurnTo(*Chart, Row.View);
    const TScene S = BuildScene(*Chart, QRectF(0, 0, 400, 250));
    const TChartLayout& L = S.Static.Layout;
    const std::vector<TSceneText> Labels = TickLabels(S.Static);

    for (std::size_t I = 0; I < Labels.size(); ++I) {
        SCOPED_TRACE(Labels[I].Text.toStdString());
        EXPECT_TRUE(L.Target.contains(Labels[I].Box));
        EXPECT_FALSE(Labels[I].Box.intersects(L.Title));
        EXPECT_FALSE(Labels[I].Box.intersects(L.Legend));
        for (std::size_t J = I + 1; J < Labels.size(); ++J)
            EXPECT_FALSE(Labels[I].Box.intersects(Labels[J].Box)) << Labels[J].Text.toStdString();
    }

    // The vertical labels: left of the plot area, level with it, reading upwards.
    std::vector<TSceneText> Left;
    std::copy_if(Labels.begin(), Labels.end(), std::back_inserter(Left),
                 [&](const TSceneText& T) { return T.Box.right() <= L.Plot.left(); });
    ASSERT_GE(Left.size(), 2u);
    std::sort(Left.begin(), Left.end(), [](const TSceneText& A, const TSceneText& B) {
        return A.Box.center().y() > B.Box.center().y();
    });
    std::vector<double> Values;
    for (const TSceneText& T : Left) {
        SCOPED_TRACE(T.Text.toStdString());
        EXPECT_GE(T.Box.center().y(), L.Plot.top());
        EXPECT_LE(T.Box.center().y(), L.Plot.bottom());
        bool Ok = false;
        Values.push_back(QLocale::c().toDouble(T.Text, &Ok));
        EXPECT_TRUE(Ok);
        // Within the fixed scale of 0 ... 20.
        EXPECT_GE(Values.back(), 0);
        EXPECT_LE(Values.back(), 20);
    }
    // One step between neighbours, upwards: a scale, not a scatter of values.
    for (std::size_t I = 1; I < Values.size(); ++I)
        EXPECT_NEAR(Values[I] - Values[I - 1], Values[1] - Values[0], 1e-9) << "label " << I;
    EXPECT_GT(Values[1], Values[0]);

    if (Row.BottomAcross) {
        const auto Below = std::count_if(Labels.begin(), Labels.end(), [&](const TSceneText& T) {
            return T.Box.top() >= L.Plot.bottom();
        });
        EXPECT_GE(Below, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, ZoomedAxesTest,
    testing::Values(TZoomRow{"Stored150", {false, 345, 345, 150, {}}, true},
                    TZoomRow{"Stored250", {false, 345, 345, 250, {}}, true},
                    TZoomRow{"Stored400", {false, 345, 345, 400, {}}, true},
                    TZoomRow{"Oblique150", {true, 345, 345, 150, {}}, true},
                    TZoomRow{"Oblique400", {true, 345, 345, 400, {}}, true},
                    TZoomRow{"FromBehind250", {false, 135, 300, 250, {}}, false},
                    TZoomRow{"FromBehind400", {false, 135, 300, 400, {}}, false},
                    TZoomRow{"MovedUpAndLeft400", {false, 345, 345, 400, {-300, -200}}, true},
                    TZoomRow{"MovedDownAndRight250", {false, 345, 345, 250, {300, 200}}, false}),
    [](const testing::TestParamInfo<TZoomRow>& Info) { return std::string(Info.param.Name); });

// The whole scale fits at zoom 100 and below: the labels stay on the box's own edge, as
// every turned view has them.
TEST(ZoomedAxes, UnzoomedViewsKeepTheirLabelsOnTheBoxEdge)
{
    for (const int Zoom : {50, 100}) {
        SCOPED_TRACE(Zoom);
        auto Chart = MakeChart();
        FillBell(*Chart, 20, 30);
        Chart->SetZoom(Zoom);
        const TScene S = BuildScene(*Chart, QRectF(0, 0, 400, 250));
        EXPECT_EQ(S.Static.Layout.LeftEdgeTicks.Count, 0);
        EXPECT_EQ(S.Static.Layout.BottomEdgeTicks.Count, 0);
    }
}

} // namespace
