// SPDX-License-Identifier: GPL-3.0-or-later
// What a user sees: the chart rendered into images and on screen. Pixels are counted by
// kind (red data, dark text), never compared with a reference picture.
#include "chart_painter.h"
#include "chart_raster.h"
#include "chart_renderer.h"
#include "chart_scene.h"
#include "chart_test_support.h"
#include "machine.h"
#include "resident_memory.h"
#include "sanitizers.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace chart_test;

namespace {

const QColor Untouched(255, 0, 255);

bool IsDark(QRgb P)
{
    return qGray(P) < 110;
}

// ImageSize device-independent pixels at Scale, rounded to whole device pixels.
QImage BlankImage(QSize ImageSize, double Scale)
{
    QImage Image(ImageSize * Scale, QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Scale);
    Image.fill(Untouched);
    return Image;
}

// Draw(Painter) into a fresh image of ImageSize at device pixel ratio Scale.
template <class TDraw>
QImage RenderImage(QSize ImageSize, double Scale, const QTransform& Extra, TDraw Draw)
{
    QImage Image = BlankImage(ImageSize, Scale);
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setTransform(Extra);
    Draw(Painter);
    return Image;
}

QImage Render(TChart& Chart, QSize ImageSize, const QRectF& Target, double Scale = 1,
              const QTransform& Extra = QTransform())
{
    return RenderImage(ImageSize, Scale, Extra,
                       [&](QPainter& Painter) { Chart.Render(Painter, Target); });
}

TChartLayout LayoutOf(const TChart& Chart, const QRectF& Target)
{
    return ComputeLayout(Target, Chart.font(), QLocale::c(), Chart.Settings(),
                         SummarizeData(Chart.Snapshot().Series));
}

// Device pixels of Image for which Test holds, inside or outside Area (device pixels).
template <class TTest> int Count(const QImage& Image, const QRect& Area, bool Inside, TTest Test)
{
    int N = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Area.contains(X, Y) == Inside && Test(Image.pixel(X, Y)))
                ++N;
    return N;
}

// The highest a value can appear anywhere in the box's depth, in device pixels.
double TopOfLevel(const TChartLayout& L, double Value)
{
    double Top = INFINITY;
    for (const double X : {0.0, L.Box.Width})
        for (const double Z : {0.0, L.Box.Depth})
            Top = std::min(Top, L.Projection.Map(X, BoxY(L, Value), Z).y());
    return Top;
}

TEST(Render, TheBellIsRedInsideThePlotAndBelowItsHeight)
{
    for (const double Scale : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "device pixel ratio " << Scale);
        const auto Chart = MakeChart();
        FillBell(*Chart, 20, 30); // peak about 12 on the 0 ... 20 scale
        const QRectF Target(0, 0, 400, 250);
        const QImage Image = Render(*Chart, {400, 250}, Target, Scale);
        const TChartLayout L = LayoutOf(*Chart, Target);
        const QRect Plot = QRectF(L.Plot.topLeft() * Scale, L.Plot.bottomRight() * Scale)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
        // The legend's swatches are red too: look left of the legend only.
        const QImage Left = Image.copy(0, 0, int(L.Legend.left() * Scale), Image.height());
        EXPECT_GT(Count(Left, Plot, true, IsRed), 1500 * Scale * Scale);
        EXPECT_EQ(Count(Left, Plot, false, IsRed), 0);
        // Nothing red above the level of 13: the peak is 11.97.
        const QRect AboveThirteen(0, 0, Left.width(), int(TopOfLevel(L, 13) * Scale));
        EXPECT_EQ(Count(Left, AboveThirteen, true, IsRed), 0);
        // But something red above the level of 10.
        const QRect AboveTen(0, 0, Left.width(), int(TopOfLevel(L, 10) * Scale));
        EXPECT_GT(Count(Left, AboveTen, true, IsRed), 0);
    }
}

TEST(Render, ANarrowPeakKeepsItsTip)
{
    // 300 points on about 250 pixel columns: the peak's two segments are steep and the
    // peak itself falls between the places a column is sampled.
    const auto Chart = MakeChart();
    TLineSeries* Series = Chart->CreateLineSeries();
    Series->SetParentChart(&Chart->Model());
    for (int I = 0; I < 300; ++I)
        Series->AddY(I == 150 ? 18 : 0, QString(), Red);
    const QRectF Target(0, 0, 400, 250);
    const QImage Image = Render(*Chart, {400, 250}, Target);
    const TChartLayout L = LayoutOf(*Chart, Target);
    const QImage Left = Image.copy(0, 0, int(L.Legend.left()), Image.height());
    const QRect AboveSeventeen(0, 0, Left.width(), int(TopOfLevel(L, 17)));
    EXPECT_GT(Count(Left, AboveSeventeen, true, IsRed), 0);
    const QRect AboveNineteen(0, 0, Left.width(), int(TopOfLevel(L, 19)));
    EXPECT_EQ(Count(Left, AboveNineteen, true, IsRed), 0);
}

TEST(Render, TheTitleIsDarkTextAtTheTop)
{
    const auto Chart = MakeChart();
    const QRectF Target(0, 0, 400, 250);
    const QImage Image = Render(*Chart, {400, 250}, Target);
    const QRect Title = LayoutOf(*Chart, Target).Title.toAlignedRect();
    ASSERT_FALSE(Title.isEmpty());
    EXPECT_GT(Count(Image, Title, true, IsDark), 40);
    // Centred: about as much ink on either half.
    const QRect LeftHalf(Title.left(), Title.top(), Title.width() / 2, Title.height());
    const int Left = Count(Image, LeftHalf, true, IsDark);
    const int All = Count(Image, Title, true, IsDark);
    EXPECT_NEAR(double(Left) / All, 0.5, 0.2);
}

TEST(Render, NothingIsPaintedOutsideTheTarget)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    // The renderer draws what it is given: a zoom the chart's setter would not take lets
    // the box reach far beyond the plot area.
    TChartSnapshot Snapshot = Chart->Snapshot();
    Snapshot.Settings.View.Zoom = 300;
    const QRectF Target(50, 60, 400, 250);
    struct TCase {
        double Scale;
        QTransform Extra;
    };
    // Fractional scales and offsets cut pixels at the target's edges.
    const TCase Cases[] = {{1, QTransform()},
                           {1, QTransform::fromTranslate(0.5, 0.25)},
                           {1.25, QTransform()},
                           {1.75, QTransform::fromTranslate(0.3, 0.1)}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "scale " << Case.Scale << ", offset " << Case.Extra.dx()
                                        << ", " << Case.Extra.dy());
        TChartRenderer Renderer;
        const QImage Image =
            RenderImage({600, 400}, Case.Scale, Case.Extra,
                        [&](QPainter& Painter) { Renderer.Render(Painter, Target, Snapshot); });
        const QTransform Device = Case.Extra * QTransform::fromScale(Case.Scale, Case.Scale);
        const QRect Covered = Device.mapRect(Target).toAlignedRect();
        EXPECT_EQ(Count(Image, Covered, false, [](QRgb P) { return P != Untouched.rgba(); }), 0);
        EXPECT_EQ(Count(Image, Covered.adjusted(1, 1, -1, -1), true,
                        [](QRgb P) { return P == Untouched.rgba(); }),
                  0)
            << "the background must cover the whole target";
    }
}

// The chart drawn with QPainter alone, as Render draws it where there are no raster
// pixels (a printer, a picture) or the painter turns the chart: built scene, painted.
QImage RenderWithQPainter(TChart& Chart, QSize ImageSize, const QRectF& Target, double Scale,
                          const QTransform& Extra)
{
    return RenderImage(ImageSize, Scale, Extra, [&](QPainter& Painter) {
        Painter.setClipRect(Target);
        const TScene S = BuildScene(Chart, Target, Chart.locale());
        PaintStaticScene(Painter, S.Static);
        PaintSeriesScene(Painter, S.Series);
    });
}

// Device pixels whose colours differ by more than Tolerance in some channel.
int Differences(const QImage& A, const QImage& B, int Tolerance)
{
    int N = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X) {
            const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
            N += std::max({std::abs(qRed(P) - qRed(Q)), std::abs(qGreen(P) - qGreen(Q)),
                           std::abs(qBlue(P) - qBlue(Q)), std::abs(qAlpha(P) - qAlpha(Q))}) >
                 Tolerance;
        }
    return N;
}

TEST(Render, TheImagePathDrawsWhatQPainterDrawsAtEveryScale)
{
    // The image path composes the frame in whole device pixels, also where a fractional
    // scale or offset leaves the target's edges inside pixels (250 x 1.25 = 312.5).
    // Walls, axes, text and legend are QPainter's own there, so they must come out pixel
    // for pixel the same; the series are drawn by the image path's own sweep, which
    // shades line edges a little differently but must put every line in its place.
    const auto Chart = MakeChart();
    const QRectF Target(0, 0, 400, 250);
    struct TCase {
        double Scale;
        QTransform Extra;
    };
    const TCase Cases[] = {{1, QTransform()},    {1, QTransform::fromTranslate(0.5, 0.25)},
                           {1.25, QTransform()}, {1.5, QTransform()},
                           {1.75, QTransform()}, {1.75, QTransform::fromTranslate(0.3, 0.1)},
                           {2, QTransform()}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "scale " << Case.Scale << ", offset " << Case.Extra.dx()
                                        << ", " << Case.Extra.dy());
        Chart->SeriesList().Clear();
        EXPECT_EQ(
            Differences(Render(*Chart, {401, 251}, Target, Case.Scale, Case.Extra),
                        RenderWithQPainter(*Chart, {401, 251}, Target, Case.Scale, Case.Extra), 16),
            0)
            << "the chart without series";

        FillBell(*Chart, 20, 30);
        const QImage Fast = Render(*Chart, {401, 251}, Target, Case.Scale, Case.Extra);
        const QImage Direct =
            RenderWithQPainter(*Chart, {401, 251}, Target, Case.Scale, Case.Extra);
        const int DirectRed = Count(Direct, Direct.rect(), true, IsRed);
        EXPECT_GT(DirectRed, 1500 * Case.Scale * Case.Scale);
        EXPECT_NEAR(double(Count(Fast, Fast.rect(), true, IsRed)) / DirectRed, 1.0, 0.1);
        // A series line one pixel off would change most of its pixels.
        EXPECT_LT(Differences(Fast, Direct, 48), 0.06 * DirectRed);
    }
}

// Where the painter turns the chart, the renderer draws with QPainter, which fills every face:
// after frames drawn into pixels without the thin faces' backs, the turned drawing is the
// whole scene's, pixel for pixel.
TEST(Render, ATurnedPainterAfterAnImageDrawsEveryFace)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 60, 30);
    const QRectF Target(0, 0, 400, 250);
    const QTransform Turned = QTransform().translate(250, 0).rotate(90);
    // A frame into pixels first, which leaves the backs out.
    Render(*Chart, {400, 250}, Target);
    const QImage Drawn = Render(*Chart, {250, 400}, Target, 1, Turned);
    EXPECT_EQ(Drawn, RenderWithQPainter(*Chart, {250, 400}, Target, 1, Turned));
    EXPECT_GT(Count(Drawn, Drawn.rect(), true, IsRed), 1500);
}

// A frame is appended a row at a time (TLineSeries::AddValues); the same values appended one
// at a time (AddY) draw the same pixels, into the image and with QPainter, at sizes where the
// lines' faces show and where they hide, with a peak beyond the vertical scale, turned, and
// with the colours by height.
TEST(Render, ARowAppendedWholeDrawsAsItsValuesAppendedOneByOne)
{
    struct TCase {
        const char* Name;
        int Size;
        double Amplitude;
        TTestView View;
        bool ByHeight;
    };
    const TCase Cases[] = {
        {"20, the stored view", 20, 30, {false, 345, 345, 100, {}}, false},
        {"100, the stored view", 100, 30, {false, 345, 345, 100, {}}, false},
        {"250, from behind", 250, 30, {false, 180, 345, 100, {}}, false},
        {"60, a peak beyond the scale, zoomed in", 60, 60, {false, 135, 300, 400, {}}, false},
        {"60, by height", 60, 30, {false, 345, 345, 100, {}}, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto ByValue = MakeChart(), ByRow = MakeChart();
        FillBell(*ByValue, Case.Size, Case.Amplitude);
        ByRow->SeriesList().Clear();
        for (int I = 0; I < Case.Size; ++I) {
            TLineSeries* Series = ByRow->CreateLineSeries();
            Series->SetParentChart(&ByRow->Model());
            const TLineSeries& Want = *ByValue->SeriesList()[I];
            std::vector<double> Row;
            for (int J = 0; J < Want.Count(); ++J)
                Row.push_back(Want.YValue(J));
            Series->AddValues(Row, Red);
        }
        for (TChart* Chart : {ByValue.get(), ByRow.get()}) {
            TurnTo(*Chart, Case.View);
            if (Case.ByHeight)
                Chart->SetColours(TColourLook::Height);
        }
        const QRectF Target(0, 0, 400, 250);
        for (const double Scale : {1.0, 1.5}) {
            SCOPED_TRACE(testing::Message() << "scale " << Scale);
            const QImage Drawn = Render(*ByRow, {400, 250}, Target, Scale);
            EXPECT_EQ(Drawn, Render(*ByValue, {400, 250}, Target, Scale));
            if (!Case.ByHeight) {
                EXPECT_GT(Count(Drawn, Drawn.rect(), true, IsRed), 1000 * Scale * Scale);
            }
        }
        // A turned painter draws with QPainter.
        const QTransform Turned = QTransform().translate(250, 0).rotate(90);
        EXPECT_EQ(Render(*ByRow, {250, 400}, Target, 1, Turned),
                  Render(*ByValue, {250, 400}, Target, 1, Turned));
    }
}

TEST(Render, SeenEndOnASeriesStillFillsItsColumns)
{
    // Seen from a side, the series in line with the eye has a front edge that stands
    // still on screen while its back edge runs the other way; its face must still fill
    // every column it spans, as QPainter fills it.
    for (const int N : {40, 41})
        for (const int Rotation : {90, 270}) {
            SCOPED_TRACE(testing::Message() << N << " series, rotation " << Rotation);
            const auto Chart = MakeChart();
            FillBell(*Chart, N, 30);
            Chart->SetOrthogonal(false);
            Chart->SetRotation(Rotation);
            Chart->SetElevation(330);
            const QRectF Target(0, 0, 400, 250);
            const QImage Fast = Render(*Chart, {400, 250}, Target);
            const QImage Direct = RenderWithQPainter(*Chart, {400, 250}, Target, 1, QTransform());
            std::vector<int> Want(std::size_t(Fast.width())), Got(Want.size());
            for (int Y = 0; Y < Fast.height(); ++Y)
                for (int X = 0; X < Fast.width(); ++X) {
                    Want[std::size_t(X)] += IsRed(Direct.pixel(X, Y));
                    Got[std::size_t(X)] += IsRed(Fast.pixel(X, Y));
                }
            for (std::size_t X = 0; X < Want.size(); ++X) {
                if (Want[X] >= 20) {
                    EXPECT_GE(Got[X], Want[X] / 2) << "column " << X;
                }
            }
        }
}

TEST(Render, TheImagePathLeavesOutOnlyWhatItsClipCutsAway)
{
    // Zoomed in, most of each band lies outside the plot area, and the image path does not
    // sweep those columns. Inside its clip, the picture must be the one sweeping every
    // column gives: here the bands are painted once clipped, once whole into an image
    // that holds all of them.
    const auto Chart = MakeChart();
    FillBell(*Chart, 40, 30);
    Chart->SetOrthogonal(false);
    const QRectF Target(0, 0, 400, 250);
    struct TView {
        int Rotation;
        int Elevation;
        int Zoom;
        double Scale;
    };
    const TView Views[] = {{135, 300, 400, 1},
                           {345, 345, 400, 1.25},
                           {60, 285, 250, 1},
                           {250, 330, 180, 1.75},
                           {20, 359, 400, 1}};
    for (const TView& View : Views) {
        SCOPED_TRACE(testing::Message()
                     << "rotation " << View.Rotation << ", elevation " << View.Elevation
                     << ", zoom " << View.Zoom << ", scale " << View.Scale);
        Chart->SetRotation(View.Rotation);
        Chart->SetElevation(View.Elevation);
        Chart->SetZoom(View.Zoom);
        TScene S = BuildScene(*Chart, Target);
        QRectF Reach = S.Series.Clip;
        for (int I = 0; I < S.Series.BandCount; ++I)
            for (const auto* Edge : {&S.Series.Bands[I].Front, &S.Series.Bands[I].Back})
                for (const QPointF& P : *Edge)
                    Reach |= QRectF(P, QSizeF(1, 1));
        const QPointF Origin = Reach.topLeft() - QPointF(2, 2);
        const QSize Size = ((Reach.size() + QSizeF(4, 4)) * View.Scale).toSize();
        const auto Paint = [&](const TSeriesScene& Scene) {
            QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
            Image.fill(Untouched);
            TSeriesRasterizer().Paint(Image, Scene, Origin, View.Scale);
            return Image;
        };
        const QImage Clipped = Paint(S.Series);
        const QRect Clip = QRectF((S.Series.Clip.topLeft() - Origin) * View.Scale,
                                  S.Series.Clip.size() * View.Scale)
                               .toAlignedRect();
        S.Series.Clip = QRectF();
        const QImage Whole = Paint(S.Series);
        EXPECT_GT(Count(Whole, Clip, true, IsRed), 2000);
        EXPECT_GT(Count(Whole, Clip, false, IsRed), 5000) << "the bands must reach beyond the clip";
        int Different = 0;
        for (int Y = 0; Y < Clipped.height(); ++Y)
            for (int X = 0; X < Clipped.width(); ++X)
                Different += Clipped.pixel(X, Y) !=
                             (Clip.contains(X, Y) ? Whole.pixel(X, Y) : Untouched.rgba());
        EXPECT_EQ(Different, 0);
    }
}

TEST(Render, ClearingTheListLeavesAChartWithoutData)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const QRectF Target(0, 0, 400, 250);
    ASSERT_GT(Count(Render(*Chart, {400, 250}, Target), QRect(0, 0, 400, 250), true, IsRed), 0);
    Chart->SeriesList().Clear();
    const QImage Image = Render(*Chart, {400, 250}, Target);
    EXPECT_EQ(Count(Image, QRect(0, 0, 400, 250), true, IsRed), 0);
    EXPECT_GT(Count(Image, QRect(0, 0, 400, 250), true, IsDark), 100) << "axes and title stay";
}

// What Renderer draws of Snapshot in a 400 x 250 image.
QImage RenderSnapshot(TChartRenderer& Renderer, const TChartSnapshot& Snapshot)
{
    return RenderImage({400, 250}, 1, QTransform(), [&](QPainter& Painter) {
        Renderer.Render(Painter, QRectF(0, 0, 400, 250), Snapshot);
    });
}

TEST(Render, ASnapshotMadeWithoutAChartDrawsLikeTheChart)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const QImage FromChart = Render(*Chart, {400, 250}, QRectF(0, 0, 400, 250));

    // The same settings and values, held here.
    TChartSnapshot Snapshot;
    Snapshot.Settings = Chart->Settings();
    Snapshot.Font = QApplication::font();
    Snapshot.Palette = QApplication::palette();
    std::vector<std::vector<double>> Rows(20);
    for (int I = 0; I < 20; ++I) {
        const TLineSeries& Series = *Chart->SeriesList()[I];
        for (int J = 0; J < Series.Count(); ++J)
            Rows[std::size_t(I)].push_back(Series.YValue(J));
        Snapshot.Series.push_back({Rows[std::size_t(I)], {}, Red, Red, QString(), {}, false});
    }
    TChartRenderer Renderer;
    const QImage FromValues = RenderSnapshot(Renderer, Snapshot);
    EXPECT_GT(Count(FromValues, FromValues.rect(), true, IsRed), 1500);
    EXPECT_EQ(FromValues, FromChart);
}

TEST(Render, EachChangeInTheSnapshotIsDrawnAsAFreshRendererWouldDrawIt)
{
    struct TChange {
        const char* Name;
        std::function<void(TChartSnapshot&, std::vector<double>&)> Apply;
    };
    const std::vector<TChange> Changes = {
        {"title", [](TChartSnapshot& S, auto&) { S.Settings.TitleText = "Other"; }},
        {"vertical scale", [](TChartSnapshot& S, auto&) { S.Settings.LeftAxis.Maximum = 10; }},
        {"rotation", [](TChartSnapshot& S, auto&) { S.Settings.View.Rotation = 320; }},
        {"font", [](TChartSnapshot& S, auto&) { S.Font.setPointSizeF(S.Font.pointSizeF() * 2); }},
        {"palette",
         [](TChartSnapshot& S, auto&) { S.Palette.setColor(QPalette::Window, Qt::darkGreen); }},
        {"locale (other digits)",
         [](TChartSnapshot& S, auto&) { S.Locale = QLocale(QLocale::Arabic, QLocale::Egypt); }},
        {"values, with a new revision",
         [](TChartSnapshot& S, std::vector<double>& Values) {
             for (double& V : Values)
                 V /= 2;
             ++S.DataRevision;
         }},
        {"series colour, with a new revision",
         [](TChartSnapshot& S, auto&) {
             S.Series.front().PointColor = Blue;
             ++S.DataRevision;
         }},
    };
    for (const TChange& Change : Changes) {
        SCOPED_TRACE(Change.Name);
        std::vector<double> Values;
        for (int J = 0; J < 30; ++J)
            Values.push_back(15 * std::exp(-(J - 15) * (J - 15) / 40.0));
        TChartSnapshot Snapshot;
        Snapshot.Settings = MakeChart()->Settings();
        Snapshot.Settings.LeftAxis.Minimum = 0;
        Snapshot.Locale = QLocale::c();
        Snapshot.Series.push_back({Values, {}, Red, Red, QString(), {}, false});
        TChartRenderer Renderer;
        const QImage Before = RenderSnapshot(Renderer, Snapshot);

        Change.Apply(Snapshot, Values);
        const QImage After = RenderSnapshot(Renderer, Snapshot);
        TChartRenderer Fresh;
        EXPECT_NE(After, Before);
        EXPECT_EQ(After, RenderSnapshot(Fresh, Snapshot));
    }
}

TEST(Render, AMoveByPartOfAPixelRedrawsTheWholeFrame)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TChartSnapshot Snapshot = Chart->Snapshot();
    const QRectF Target(0, 0, 400, 250);
    const auto Draw = [&](TChartRenderer& Renderer, double Shift) {
        return RenderImage({402, 252}, 1, QTransform::fromTranslate(Shift, Shift),
                           [&](QPainter& Painter) { Renderer.Render(Painter, Target, Snapshot); });
    };
    // Both shifts cover the same whole pixels, so the cached images keep their size: only
    // the shift says they are stale, for the walls and the series alike.
    TChartRenderer Renderer;
    const QImage Before = Draw(Renderer, 0.25);
    const QImage After = Draw(Renderer, 0.5);
    TChartRenderer Fresh;
    EXPECT_NE(After, Before);
    EXPECT_EQ(After, Draw(Fresh, 0.5));
}

TEST(Render, TheWidgetPaintsTheSameOnScreen)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Chart.get()));
    QApplication::processEvents();
    const QImage Shown = Chart->grab().toImage();
    const QImage Rendered = Render(*Chart, Chart->size(), QRectF(Chart->rect()));
    ASSERT_EQ(Shown.size(), Rendered.size());
    // Every pixel the same: the widget paints through the same renderer, into the whole of
    // itself, on screen (its frame put straight into the window's pixels) as into a pixmap.
    EXPECT_EQ(Differences(Shown, Rendered, 0), 0);
    const QImage Window = Chart->screen()->grabWindow(Chart->winId()).toImage();
    ASSERT_EQ(Window.size(), Rendered.size());
    EXPECT_EQ(Differences(Window, Rendered, 0), 0);
    EXPECT_GT(Count(Shown, Shown.rect(), true, IsRed), 1000);
}

// A target to draw into, and whether the renderer may put a new frame straight into its pixels.
struct TTargetCase {
    const char* Name;
    QImage::Format Format;
    QSize Size; // in device-independent pixels
    double Ratio;
    QTransform Extra;
    QRectF Clip; // none when not valid
    double Opacity;
    TChartBackground Background;
    bool Straight;
    QSizeF Chart = QSizeF(400, 250); // the target's size
};

// What Renderer draws of Snapshot into a fresh target of Case, its pixels made comparable
// across formats.
QImage DrawInto(TChartRenderer& Renderer, const TChartSnapshot& Snapshot, const TTargetCase& Case)
{
    QImage Image(Case.Size * Case.Ratio, Case.Format);
    Image.setDevicePixelRatio(Case.Ratio);
    Image.fill(Untouched);
    {
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setTransform(Case.Extra);
        if (Case.Clip.isValid())
            Painter.setClipRect(Case.Clip);
        Painter.setOpacity(Case.Opacity);
        Renderer.Render(Painter, QRectF(QPointF(), Case.Chart), Snapshot, Case.Background);
    }
    return Image.convertToFormat(QImage::Format_ARGB32);
}

TEST(Render, AFrameDrawnStraightIntoItsTargetIsTheFrameImagesPicture)
{
    // A new frame goes straight into the target's pixels where that gives the picture the
    // frame image gives; a second paint of the same frame composes the frame image and draws
    // that. Both must be the same pixel for pixel, into every target, and the straight way
    // must be taken only where it can be.
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TChartSnapshot Snapshot = Chart->Snapshot();
    const auto Window = TChartBackground::Window;
    const QSize Frame(400, 250);
    const TTargetCase Cases[] = {
        {"the frame's size and format",
         QImage::Format_ARGB32_Premultiplied,
         Frame,
         1,
         {},
         {},
         1,
         Window,
         true},
        {"opaque pixels, as a window's", QImage::Format_RGB32, Frame, 1, {}, {}, 1, Window, true},
        {"a larger image, the chart moved by whole pixels",
         QImage::Format_ARGB32_Premultiplied,
         {407, 263},
         1,
         QTransform::fromTranslate(3, 9),
         {},
         1,
         Window,
         true},
        {"twice the pixels",
         QImage::Format_ARGB32_Premultiplied,
         Frame,
         2,
         {},
         {},
         1,
         Window,
         true},
        {"a painter scaled to twice the size",
         QImage::Format_RGB32,
         Frame * 2,
         1,
         QTransform::fromScale(2, 2),
         {},
         1,
         Window,
         true},
        {"pixels not premultiplied", QImage::Format_ARGB32, Frame, 1, {}, {}, 1, Window, false},
        {"an image smaller than the chart",
         QImage::Format_ARGB32_Premultiplied,
         {300, 200},
         1,
         {},
         {},
         1,
         Window,
         false},
        {"16 bits a pixel", QImage::Format_RGB16, Frame, 1, {}, {}, 1, Window, false},
        {"a clipped painter",
         QImage::Format_ARGB32_Premultiplied,
         Frame,
         1,
         {},
         QRectF(50, 40, 200, 100),
         1,
         Window,
         false},
        {"moved by part of a pixel",
         QImage::Format_ARGB32_Premultiplied,
         {401, 251},
         1,
         QTransform::fromTranslate(0.5, 0.25),
         {},
         1,
         Window,
         false},
        // The background then covers every pixel the target touches, but the edge pixels only
        // in part.
        {"edges inside pixels, the chart a fraction of a pixel larger",
         QImage::Format_ARGB32_Premultiplied,
         {402, 252},
         1,
         QTransform::fromTranslate(0.3, 0.3),
         {},
         1,
         Window,
         false,
         {400.4, 250.4}},
        {"a fractional scale",
         QImage::Format_ARGB32_Premultiplied,
         Frame,
         1.25,
         {},
         {},
         1,
         Window,
         false},
        {"a faded painter",
         QImage::Format_ARGB32_Premultiplied,
         Frame,
         1,
         {},
         {},
         0.5,
         Window,
         false},
        {"no background",
         QImage::Format_ARGB32_Premultiplied,
         Frame,
         1,
         {},
         {},
         1,
         TChartBackground::None,
         false},
    };
    for (const TTargetCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TChartRenderer Renderer;
        const QImage First = DrawInto(Renderer, Snapshot, Case);
        EXPECT_EQ(Renderer.DrewStraight(), Case.Straight);
        const QImage Again = DrawInto(Renderer, Snapshot, Case);
        EXPECT_FALSE(Renderer.DrewStraight()) << "a second paint copies the frame image";
        // Red over what the target held, also where the painter fades it.
        EXPECT_GT(Count(First, First.rect(), true,
                        [](QRgb P) { return qRed(P) > qGreen(P) + 40 && qRed(P) > qBlue(P) + 40; }),
                  1000);
        EXPECT_EQ(Differences(First, Again, 0), 0);
    }
}

TEST(Render, AWidgetRenderedInPartLeavesTheRestOfTheImage)
{
    // The widget drawn for part of itself (as a paint event for part of it is) may change
    // only that part of the image: the frame is not put straight into the rest of it.
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const QRect Part(0, 0, 200, 250);
    QImage Image(400, 250, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Untouched);
    Chart->render(&Image, QPoint(), QRegion(Part));
    EXPECT_EQ(Count(Image, Part, false, [](QRgb P) { return P != Untouched.rgba(); }), 0);
    EXPECT_GT(Count(Image, Part, true, IsRed), 500);
}

// In a process of its own, whose address space is cut to what it has mapped and a little
// more: the renderer's two images of a large target (40 MB each) cannot be had, the target
// itself was made before. Ends with 0 when the bell was drawn all the same; a wait that never
// ends is ended by the alarm, which fails the test as well.
[[noreturn]] void RenderWithoutMemoryForImages()
{
    alarm(ChildBoundSeconds);
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    QImage Target(4000, 2500, QImage::Format_ARGB32_Premultiplied);
    Target.fill(Qt::white);
    rlimit Limit{};
    Limit.rlim_cur = MappedBytes() + (24u << 20);
    Limit.rlim_max = RLIM_INFINITY;
    if (Target.isNull() || setrlimit(RLIMIT_AS, &Limit) != 0)
        std::_Exit(2);
    {
        QPainter Painter(&Target);
        Painter.scale(10, 10);
        Chart->Render(Painter, QRectF(0, 0, 400, 250));
    }
    std::_Exit(Count(Target, Target.rect(), true, IsRed) > 100000 ? 0 : 3);
}

// On one core, two and all of them: the child, started again from the beginning, makes its
// worker threads for the cores it may use.
class TRenderOnCores : public testing::TestWithParam<TCores> {};

TEST_P(TRenderOnCores, WithoutMemoryForItsImagesItDrawsStraightOntoThePainter)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer maps far beyond any address-space limit";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TCoresScope Cores(GetParam());
    EXPECT_EXIT(RenderWithoutMemoryForImages(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Cores, TRenderOnCores,
                         testing::Values(TCores::One, TCores::Two, TCores::All), CoresRowName);

} // namespace
