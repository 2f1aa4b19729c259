// SPDX-License-Identifier: GPL-3.0-or-later
// The scene the painter walks: order of painting, what lies where, what the legend says.
#include "chart_raster.h"
#include "chart_scene.h"
#include "chart_test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace chart_test;

namespace {

const QRectF Target(0, 0, 400, 250);

TScene Build(const TChart& Chart)
{
    return BuildScene(Chart, Target);
}

// Box coordinates of a scene point known to lie at depth Z.
TPoint3 InBox(const TScene& S, const QPointF& P, double Z)
{
    // A point on the screen stands for a whole line of points in the box, so Z has to be the depth
    // the point was mapped from. Another Z gives other X and Y values.
    return S.Static.Layout.Projection.Unmap(P, Z);
}

// How far along the line of sight the middle of the series at Position lies: larger is
// farther.
double SlotDepth(const TChartLayout& L, int Position, int Count)
{
    // The series share the depth of the box equally, and a series fills one slot. With 20 series,
    // position 0 has its middle at 0.5 / 20 of the depth and position 19 at 19.5 / 20. Count must
    // not be zero.
    const double Slot = L.Box.Depth / Count;
    return L.Projection.ViewDepth(L.Box.Width / 2, L.Box.Height / 2, (Position + 0.5) * Slot);
}

TEST(Scene, BandsArePaintedFarToNearOnePerSeries)
{
    struct TView {
        const char* Name;
        bool Orthogonal;
        int Rotation;
        int Elevation;
        int Front; // the series painted last, nearest the eye
    };
    // In these views series 0 is in front while the rotation is within 90 degrees of 0, as at 345
    // and 60, and series 19 is in front at 120 and 180. The painting order has to turn round
    // between them.
    const TView Views[] = {
        {"oblique", true, 345, 345, 0},
        {"rotated", false, 345, 345, 0},
        {"from behind", false, 180, 345, 19},
        {"from the left", false, 60, 330, 0},
        {"from behind, left", false, 120, 330, 19},
    };
    for (const TView& View : Views) {
        SCOPED_TRACE(View.Name);
        const auto Chart = MakeChart();
        Chart->SetOrthogonal(View.Orthogonal);
        Chart->SetRotation(View.Rotation);
        Chart->SetElevation(View.Elevation);
        FillBell(*Chart, 20, 30);
        const TScene S = Build(*Chart);
        const TChartLayout& L = S.Static.Layout;
        // The painter paints the bands in their order: each series once, the far ones first.
        ASSERT_EQ(S.Series.BandCount, 20);
        // One flag per position. With exactly 20 bands and no position seen twice, every series
        // has its band, so no separate check for missing ones is needed.
        std::vector<bool> Seen(20);
        for (int I = 0; I < S.Series.BandCount; ++I) {
            const int Position = S.Series.Bands[std::size_t(I)].Position;
            EXPECT_FALSE(Seen[std::size_t(Position)]) << "series " << Position << " twice";
            Seen[std::size_t(Position)] = true;
            if (I > 0) {
                // Depth may stay equal from one band to the next but must not grow, or a far band
                // would be painted over a nearer one.
                EXPECT_GE(SlotDepth(L, S.Series.Bands[std::size_t(I - 1)].Position, 20),
                          SlotDepth(L, Position, 20))
                    << "band " << I;
            }
        }
        EXPECT_EQ(S.Series.Bands[std::size_t(S.Series.BandCount - 1)].Position, View.Front);
        // The first band painted is the one at the other end of the list: 19 when series 0 is in
        // front, 0 when series 19 is.
        EXPECT_EQ(S.Series.Bands.front().Position, 19 - View.Front);
    }
}

// A scene built for the painting into pixels leaves out the backs of bands whose faces are too
// thin to be painted. What is left out is made later as a whole build makes it, bit for bit;
// bands whose faces show keep their backs; and the pixels are those of the whole scene, at
// the scales desktops offer, seen from the stored view, from behind, from a side and zoomed in.
TEST(Scene, BacksLeftOutAreThoseNoPaintingReadsAndAreMadeAsAWholeBuildMakesThem)
{
    struct TCase {
        const char* Name;
        int Size;
        int Rotation;
        int Elevation;
        int Zoom;
        bool SomeLeftOut; // at this size and view, some faces are thin enough
        bool SomeKept;    // and some thick enough to be painted
    };
    const TCase Cases[] = {
        {"20 series: every face is painted", 20, 345, 345, 100, false, true},
        {"38 series: the nearer faces are a little thicker", 38, 345, 345, 100, true, true},
        {"40 series", 40, 345, 345, 100, true, false},
        {"100 series", 100, 345, 345, 100, true, false},
        {"40 series zoomed in: thicker faces", 40, 345, 345, 400, false, true},
        {"60 series seen from a side", 60, 90, 330, 100, false, true},
        {"100 series from behind", 100, 180, 345, 100, true, false},
        {"150 series from behind and the left", 150, 120, 330, 100, true, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Chart = MakeChart();
        Chart->SetRotation(Case.Rotation);
        Chart->SetElevation(Case.Elevation);
        Chart->SetZoom(Case.Zoom);
        FillBell(*Chart, Case.Size, 30);
        const TScene Whole = Build(*Chart);
        const TChartSnapshot Snapshot = Chart->Snapshot();
        TSeriesScene Thin;
        BuildSeriesScene(Snapshot.Series, SummarizeData(Snapshot.Series), Whole.Static.Layout,
                         Whole.Static.Colours, Thin, TSceneBacks::WhereFacesShow);
        ASSERT_EQ(Thin.BandCount, Whole.Series.BandCount);

        // The pixels, with the backs left out and once they are made.
        const auto Paint = [&](const TSeriesScene& Scene, double Scale) {
            QImage Image((Target.size() * Scale).toSize(), QImage::Format_ARGB32_Premultiplied);
            Image.fill(Qt::white);
            TSeriesRasterizer().Paint(Image, Scene, QPointF(), Scale);
            return Image;
        };
        for (const double Scale : {1.0, 1.25, 1.5, 2.0})
            EXPECT_EQ(Paint(Thin, Scale), Paint(Whole.Series, Scale)) << "at scale " << Scale;

        int LeftOut = 0, Kept = 0;
        for (int I = 0; I < Thin.BandCount; ++I) {
            const TSceneBand& Band = Thin.Bands[std::size_t(I)];
            EXPECT_EQ(Band.Front, Whole.Series.Bands[std::size_t(I)].Front) << "band " << I;
            EXPECT_EQ(Band.Back.empty(), Band.BackLeftOut) << "band " << I;
            (Band.BackLeftOut ? LeftOut : Kept) += 1;
        }
        EXPECT_EQ(LeftOut > 0, Case.SomeLeftOut);
        EXPECT_EQ(Kept > 0, Case.SomeKept);
        EXPECT_EQ(Thin.BacksLeftOut, LeftOut > 0);

        CompleteBacks(Snapshot.Series, Whole.Static.Layout, Thin);
        EXPECT_FALSE(Thin.BacksLeftOut);
        for (int I = 0; I < Thin.BandCount; ++I) {
            const TSceneBand &Band = Thin.Bands[std::size_t(I)],
                             &Want = Whole.Series.Bands[std::size_t(I)];
            EXPECT_FALSE(Band.BackLeftOut);
            ASSERT_EQ(Band.Back.size(), Want.Back.size()) << "band " << I;
            for (std::size_t K = 0; K < Want.Back.size(); ++K) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(Band.Back[K].x()),
                          std::bit_cast<std::uint64_t>(Want.Back[K].x()))
                    << "band " << I << ", point " << K;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(Band.Back[K].y()),
                          std::bit_cast<std::uint64_t>(Want.Back[K].y()))
                    << "band " << I << ", point " << K;
            }
        }
    }
}

// A line without a face is painted from the scene's corners as they are read, a band in the
// look by height from its corners converted first: one colour for every segment gives the same
// pixels both ways, with many corners to a column, corners on and a hair off the columns'
// edges, either way across, at the scales a screen has, and with the rows the scene lies in
// known or not.
TEST(Scene, ALineReadFromTheScenePaintsAsFromItsConvertedCorners)
{
    const QRgb Ink = qRgb(150, 20, 20);
    std::vector<QPointF> Corners;
    for (int K = 0; K < 6000; ++K) {
        double X = 10 + K * 0.047;
        // Every so often a corner on a column's edge, or a hair to either side of it.
        if (K % 97 == 0)
            X = std::round(X);
        else if (K % 89 == 0)
            X = std::round(X) + (K % 2 == 0 ? 1e-9 : -1e-9);
        Corners.emplace_back(X, 120 + 60 * std::sin(K * 0.013) + 3 * std::sin(K * 1.7));
    }
    for (const bool Backwards : {false, true}) {
        for (const bool RowsKnown : {false, true}) {
            for (const double Scale : {1.0, 1.25, 1.5, 2.0}) {
                for (const QPointF& Origin : {QPointF(), QPointF(0.3, -0.45)}) {
                    SCOPED_TRACE(testing::Message()
                                 << (Backwards ? "right to left" : "left to right") << ", rows "
                                 << (RowsKnown ? "known" : "unknown") << ", scale " << Scale
                                 << ", origin " << Origin.x() << ", " << Origin.y());
                    const auto Paint = [&](bool ColourEachSegment) {
                        TSeriesScene Scene;
                        TSceneBand& Band = Scene.Bands.emplace_back();
                        Band.Front = Corners;
                        if (Backwards)
                            std::reverse(Band.Front.begin(), Band.Front.end());
                        Band.Back = Band.Front; // no face
                        Band.Fill = QColor(Ink);
                        Band.Stroke = QColor(Ink);
                        if (ColourEachSegment) {
                            Band.SegmentFills.assign(Band.Front.size() - 1, Ink);
                            Band.SegmentStrokes.assign(Band.Front.size() - 1, Ink);
                        }
                        Scene.BandCount = 1;
                        if (RowsKnown)
                            Scene.Reach = QRectF(0, 50, 400, 150);
                        QImage Image((Target.size() * Scale).toSize(),
                                     QImage::Format_ARGB32_Premultiplied);
                        Image.fill(Qt::white);
                        TSeriesRasterizer().Paint(Image, Scene, Origin, Scale);
                        return Image;
                    };
                    const QImage FromScene = Paint(false);
                    EXPECT_EQ(FromScene, Paint(true));
                    // The line was painted at all.
                    int Inked = 0;
                    for (int Y = 0; Y < FromScene.height(); ++Y)
                        for (int X = 0; X < FromScene.width(); ++X)
                            Inked += FromScene.pixel(X, Y) != qRgb(255, 255, 255);
                    EXPECT_GT(Inked, 1000);
                }
            }
        }
    }
}

TEST(Scene, WallsLieBehindAndBelowTheData)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TScene S = Build(*Chart);
    const TChartLayout& L = S.Static.Layout;
    // The walls are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(S.Static.Walls.size(), 3u);
    // The back wall comes first and lies at the box's far end, beyond every band.
    const double BackWall = L.Projection.ViewDepth(L.Box.Width / 2, L.Box.Height / 2, L.Box.Depth);
    for (int I = 0; I < S.Series.BandCount; ++I)
        EXPECT_LT(SlotDepth(L, S.Series.Bands[std::size_t(I)].Position, 20), BackWall);
    for (const QPointF& Corner : S.Static.Walls[0].Corners) {
        // The back wall lies at the full depth of the box, so its corners are taken back at that
        // depth. Each must then sit at an end of the width and at an end of the height.
        const TPoint3 P = InBox(S, Corner, L.Box.Depth);
        // Tolerance: the round trip through Map and Unmap.
        EXPECT_TRUE(std::abs(P.X) < 1e-6 || std::abs(P.X - L.Box.Width) < 1e-6) << P.X;
        EXPECT_TRUE(std::abs(P.Y) < 1e-6 || std::abs(P.Y - L.Box.Height) < 1e-6) << P.Y;
    }
    // A QColor that is not valid stands for no fill at all.
    EXPECT_FALSE(S.Static.Walls[0].Fill.isValid()) << "the back wall is clear";
    EXPECT_TRUE(S.Static.Walls[1].Fill.isValid());
    EXPECT_TRUE(S.Static.Walls[2].Fill.isValid());
}

TEST(Scene, BandsFollowTheDataInsideTheBox)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TScene S = Build(*Chart);
    const TChartLayout& L = S.Static.Layout;
    const double Slot = L.Box.Depth / 20;
    for (int I = 0; I < S.Series.BandCount; ++I) {
        const TSceneBand& Band = S.Series.Bands[std::size_t(I)];
        const TLineSeries& Series = *Chart->SeriesList()[Band.Position];
        // One point in the band for each value holds only while a series makes a single band. A
        // change of colour, a missing value or a value off the scale would split it, as the tests
        // below show.
        ASSERT_EQ(int(Band.Front.size()), Series.Count());
        ASSERT_EQ(Band.Back.size(), Band.Front.size());
        for (int K = 0; K < Series.Count(); ++K) {
            // The front edge of a band lies where its slot begins, half a slot nearer than the
            // middle that SlotDepth measures. Position 3 of 20 starts at 3 / 20 of the depth.
            const TPoint3 P = InBox(S, Band.Front[std::size_t(K)], Band.Position * Slot);
            // Tolerance: the round trip through Map and Unmap.
            EXPECT_NEAR(P.X, BoxX(L, K), 1e-6);
            EXPECT_NEAR(P.Y, BoxY(L, Series.YValue(K)), 1e-6);
            EXPECT_TRUE(
                L.Plot.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(Band.Front[std::size_t(K)]));
        }
    }
}

TEST(Scene, ValuesBeyondTheFixedScaleAreCutAtTheBox)
{
    const auto Chart = MakeChart();
    TLineSeries* Series = Chart->CreateLineSeries();
    Series->SetParentChart(&Chart->Model());
    // On the scale from 0 to 20, the way from 5 to 30 is cut at 20, 30 to 35 lies wholly outside,
    // 35 to 5 comes in again at 20 and runs on to the floor at 0, and -10 to 5 makes the third
    // band.
    for (const double V : {5.0, 30.0, 35.0, 5.0, -10.0, 5.0})
        Series->AddY(V, QString(), Red);
    const TScene S = Build(*Chart);
    // Up to 20, over the top (cut), back down, under the floor (cut), back up.
    ASSERT_EQ(S.Series.BandCount, 3);
    for (int I = 0; I < S.Series.BandCount; ++I)
        for (const QPointF& P : S.Series.Bands[std::size_t(I)].Front) {
            // The only series has position 0, so the front edge of its bands lies at depth 0.
            const double Y = InBox(S, P, 0).Y;
            EXPECT_GE(Y, -1e-6);
            EXPECT_LE(Y, S.Static.Layout.Box.Height + 1e-6);
        }
}

TEST(Scene, EachSegmentTakesTheColourOfItsEndPoint)
{
    const auto Chart = MakeChart();
    TLineSeries* Series = Chart->CreateLineSeries();
    Series->SetParentChart(&Chart->Model());
    // Five points make four segments, coloured red, blue, blue and red by their end points. Equal
    // neighbours join into one band, and the point where the colour changes belongs to both bands,
    // so the three bands hold 2 + 3 + 2 points.
    const TColor Colors[] = {Red, Red, Blue, Blue, Red};
    for (const TColor C : Colors)
        Series->AddY(3, QString(), C);
    const TScene S = Build(*Chart);
    ASSERT_EQ(S.Series.BandCount, 3);
    EXPECT_EQ(S.Series.Bands[0].Fill, BandFill(Red));
    EXPECT_EQ(S.Series.Bands[0].Front.size(), 2u); // points 0 and 1
    EXPECT_EQ(S.Series.Bands[1].Fill, BandFill(Blue));
    EXPECT_EQ(S.Series.Bands[1].Front.size(), 3u); // points 1 to 3
    EXPECT_EQ(S.Series.Bands[2].Fill, BandFill(Red));
    EXPECT_EQ(S.Series.Bands[2].Front.size(), 2u); // points 3 and 4
}

TEST(Scene, MissingValuesLeaveAGapAndALonePointStillShows)
{
    const auto Chart = MakeChart();
    TLineSeries* Gappy = Chart->CreateLineSeries();
    Gappy->SetParentChart(&Chart->Model());
    // The missing value parts the 1 from the rest. The 1 then has no neighbour to form a segment
    // with and gets no band, while 2, 3 and 4 make one band of three points.
    for (const double V : {1.0, std::numeric_limits<double>::quiet_NaN(), 2.0, 3.0, 4.0})
        Gappy->AddY(V, QString(), Red);
    TLineSeries* Lone = Chart->CreateLineSeries();
    Lone->SetParentChart(&Chart->Model());
    Lone->AddY(7, QString(), Red);
    const TScene S = Build(*Chart);
    ASSERT_EQ(S.Series.BandCount, 2);
    // Position 1 is farther from the eye and comes first. Its series has a single point, and its
    // band keeps that point.
    EXPECT_EQ(S.Series.Bands[0].Position, 1);
    EXPECT_EQ(S.Series.Bands[0].Front.size(), 1u);
    EXPECT_EQ(S.Series.Bands[1].Front.size(), 3u);
}

TEST(Scene, TheAxesSpanTheFixedScaleAndThePoints)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TChartLayout L = Build(*Chart).Static.Layout;
    EXPECT_EQ(L.LeftTicks.Minimum, 0);
    EXPECT_EQ(L.LeftTicks.Maximum, 20);
    EXPECT_EQ(L.LeftTicks.Value(0), 0);
    EXPECT_EQ(L.LeftTicks.Value(L.LeftTicks.Count - 1), 20);
    EXPECT_EQ(L.BottomTicks.Minimum, 0);
    // Points are numbered from 0, so 20 points end at 19.
    EXPECT_EQ(L.BottomTicks.Maximum, 19);
    EXPECT_GE(L.BottomTicks.Count, 3);
}

TEST(Scene, AnAutomaticAxisScalesToTheData)
{
    const auto Chart = MakeChart();
    Chart->SetLeftAxisAutomatic(true);
    FillBell(*Chart, 20, 30);
    const TChartLayout L = Build(*Chart).Static.Layout;
    EXPECT_LE(L.LeftTicks.Minimum, 0.0);
    EXPECT_GE(L.LeftTicks.Maximum, 11.9);
    // The maximum has to reach the data and yet stay below 20, the end of the fixed scale, which
    // shows that the fixed scale is no longer in use.
    EXPECT_LT(L.LeftTicks.Maximum, 20);
}

TEST(Scene, ALongLegendShowsWhatFitsAndCountsTheRest)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 100, 30);
    const TScene S = Build(*Chart);
    const TChartLayout& L = S.Static.Layout;
    EXPECT_GT(L.LegendRows, 3);
    // The line that counts the rest is not itself one of LegendRows: with 12 rows shown, 88 would
    // be hidden and the last text would read "+ 88 more".
    EXPECT_EQ(L.LegendRows + L.LegendHidden, 100);
    EXPECT_TRUE(Target.contains(L.Legend));
    EXPECT_GE(L.Legend.left(), L.Plot.right()) << "the legend overlaps the plot";
    EXPECT_EQ(S.Static.LegendTexts.back().Text, QStringLiteral("+ %1 more").arg(L.LegendHidden));
    for (const TSceneText& Text : S.Static.LegendTexts)
        EXPECT_TRUE(L.Legend.contains(Text.Box)) << Text.Text.toStdString();
}

TEST(Scene, AShortLegendListsEverySeries)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 3, 30);
    // Only the middle series gets a title. The others fall back on their place in the list,
    // counted from 1, so index 0 reads "Series 1".
    Chart->SeriesList()[1]->SetTitle(QStringLiteral("middle"));
    const TScene S = Build(*Chart);
    ASSERT_EQ(S.Static.LegendTexts.size(), 3u);
    EXPECT_EQ(S.Static.LegendTexts[0].Text, "Series 1");
    EXPECT_EQ(S.Static.LegendTexts[1].Text, "middle");
    EXPECT_EQ(S.Static.Swatches[2].Fill, BandFill(Red)) << "the legend shows the drawn colour";
}

TEST(Scene, AnEmptyChartHasWallsAndAxesButNoLegend)
{
    const auto Chart = MakeChart();
    const TScene S = Build(*Chart);
    EXPECT_EQ(S.Series.BandCount, 0);
    EXPECT_EQ(S.Static.Walls.size(), 3u);
    EXPECT_TRUE(S.Static.LegendFrame.isEmpty());
    // The left axis takes its fixed scale from the settings and needs no data, whereas the bottom
    // axis has no points to number.
    EXPECT_EQ(S.Static.Layout.LeftTicks.Value(S.Static.Layout.LeftTicks.Count - 1), 20);
    EXPECT_EQ(S.Static.Layout.BottomTicks.Count, 0);
}

} // namespace
