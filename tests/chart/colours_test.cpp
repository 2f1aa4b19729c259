// SPDX-License-Identifier: GPL-3.0-or-later
// Contrast in every look: WCAG's relative luminance and contrast ratio, colours moved until they
// have 3:1, and what the renderer chooses and paints for the lines, the focus mark and the data
// cursor's mark in the light palette, dark palettes and high contrast. The stored look's colours
// stay the stored ones.
#include "chart_colours.h"
#include "chart_pick.h"
#include "chart_renderer.h"
#include "chart_test_support.h"
#include "menu_keys.h"
#include "shown_chart.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace chart_test;

namespace {

// ---- The contrast ratio ---------------------------------------------------------------------

struct TRatioRow {
    const char* Name;
    QColor A;
    QColor B;
    double Ratio;
};

// The figures WCAG's own examples and contrast checkers give, to their two decimals.
const TRatioRow RatioRows[] = {
    {"BlackOnWhite", Qt::black, Qt::white, 21.0},
    {"TheSameColour", QColor(0x80, 0x40, 0x20), QColor(0x80, 0x40, 0x20), 1.0},
    {"TheGreyThatPassesAATextOnWhite", QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
    {"PureRedOnWhite", Qt::red, Qt::white, 4.00},
    {"TheStoredLinesOnTheLightWindow", QColor(0xbd, 0, 0), QColor(0xef, 0xef, 0xef), 5.77},
    {"TheStoredLinesOnADarkWindow", QColor(0xbd, 0, 0), QColor(0x35, 0x35, 0x35), 1.85},
    // A channel below sRGB's linear threshold: 10/255 is taken as it is, over 12.92.
    {"NearBlack", QColor(10, 10, 10), Qt::black, 1.06},
};

class TContrastRatio : public ::testing::TestWithParam<TRatioRow> {};

TEST_P(TContrastRatio, IsWcagsInEitherOrder)
{
    const TRatioRow& Row = GetParam();
    // The ratios are given to two decimals.
    EXPECT_NEAR(ContrastRatio(Row.A, Row.B), Row.Ratio, 0.005);
    EXPECT_DOUBLE_EQ(ContrastRatio(Row.A, Row.B), ContrastRatio(Row.B, Row.A));
}

INSTANTIATE_TEST_SUITE_P(Rows, TContrastRatio, ::testing::ValuesIn(RatioRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RelativeLuminance, RunsFromBlackToWhiteWithGreenTheBrightest)
{
    EXPECT_DOUBLE_EQ(RelativeLuminance(Qt::black), 0.0);
    EXPECT_NEAR(RelativeLuminance(Qt::white), 1.0, 1e-12);
    // The coefficients of the three primaries.
    EXPECT_NEAR(RelativeLuminance(Qt::red), 0.2126, 1e-12);
    EXPECT_NEAR(RelativeLuminance(Qt::green), 0.7152, 1e-12);
    EXPECT_NEAR(RelativeLuminance(Qt::blue), 0.0722, 1e-12);
    // Alpha is not a colour.
    EXPECT_DOUBLE_EQ(RelativeLuminance(QColor(200, 100, 50, 10)),
                     RelativeLuminance(QColor(200, 100, 50)));
}

// ---- Moving a colour until it has the contrast ------------------------------------------------

double Least(const QColor& Colour, const std::vector<QColor>& Against)
{
    double Least = 100;
    for (const QColor& Other : Against)
        Least = std::min(Least, ContrastRatio(Colour, Other));
    return Least;
}

struct TMoveRow {
    const char* Name;
    QColor Colour;
    std::vector<QColor> Against;
    TLightness Way;
    bool Unchanged; // it has the ratio already
    bool Reachable; // some lightness of its hue has it
};

const TMoveRow MoveRows[] = {
    {"AlreadyEnough",
     QColor(0xbd, 0, 0),
     {QColor(0xef, 0xef, 0xef)},
     TLightness::Either,
     true,
     true},
    {"DarkRedOnDarkGrey",
     QColor(0xbd, 0, 0),
     {QColor(0x35, 0x35, 0x35)},
     TLightness::Either,
     false,
     true},
    {"BlueOnGreyAndItsWalls",
     QColor(0x15, 0x53, 0x9e),
     {QColor(0x35, 0x35, 0x35), QColor(0x33, 0x33, 0x33), QColor(0x30, 0x30, 0x30)},
     TLightness::Either,
     false,
     true},
    {"GreyWithoutHue",
     QColor(0x90, 0x90, 0x90),
     {QColor(0xa0, 0xa0, 0xa0)},
     TLightness::Either,
     false,
     true},
    {"OnlyDarker",
     QColor(0xff, 0xe0, 0),
     {QColor(0xef, 0xef, 0xef)},
     TLightness::Darker,
     false,
     true},
    // 3:1 against a mid grey takes a colour near black or near white, and neither has it
    // against the other.
    {"NoneAgainstBlackGreyAndWhite",
     Qt::red,
     {Qt::black, QColor(0x77, 0x77, 0x77), Qt::white},
     TLightness::Either,
     false,
     false},
};

class TWithContrast : public ::testing::TestWithParam<TMoveRow> {};

TEST_P(TWithContrast, MovesTheLightnessOnlyAsFarAsNeeded)
{
    const TMoveRow& Row = GetParam();
    const QColor Moved = WithContrast(Row.Colour, Row.Against, GraphicsContrast, Row.Way);
    if (Row.Unchanged) {
        EXPECT_EQ(Moved, Row.Colour);
        return;
    }
    EXPECT_NE(Moved, Row.Colour);
    if (!Row.Reachable) {
        EXPECT_TRUE(Moved == QColor(Qt::white) || Moved == QColor(Qt::black))
            << Moved.name().toStdString();
        return;
    }
    EXPECT_GE(Least(Moved, Row.Against), GraphicsContrast) << Moved.name().toStdString();
    // The hue stays: a red stays red.
    if (Row.Colour.hsvHue() >= 0) {
        EXPECT_NEAR(Moved.hslHue(), Row.Colour.hslHue(), 2) << Moved.name().toStdString();
    }
    const double Before = Row.Colour.lightnessF(), After = Moved.lightnessF();
    if (Row.Way == TLightness::Darker) {
        EXPECT_LT(After, Before);
    }
    // The nearest: a step less of the change would not do.
    const double Less = After + (Before - After) * 0.02 / std::abs(Before - After);
    const QColor Short = QColor::fromHslF(Moved.hslHueF(), Moved.hslSaturationF(), float(Less));
    EXPECT_LT(Least(Short, Row.Against), GraphicsContrast) << Short.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, TWithContrast, ::testing::ValuesIn(MoveRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- What each look chooses on each palette ---------------------------------------------------

// A dark palette darker than the program's own: its window nearly black.
QPalette DarkerPalette()
{
    QPalette P = DarkPalette();
    for (const QPalette::ColorRole Role : {QPalette::Window, QPalette::Button, QPalette::Base})
        P.setColor(Role, QColor(0x1e, 0x1e, 0x1e));
    return P;
}

struct TLookRow {
    const char* Name;
    QPalette (*Palette)();
    bool DesktopHighContrast;
    TColourLook Look;
    bool BackWallClear = true; // as the program's form has it
};

const TLookRow LookRows[] = {
    {"LightSeries", &LightPalette, false, TColourLook::Series},
    {"DarkSeries", &DarkPalette, false, TColourLook::Series},
    {"DarkerSeries", &DarkerPalette, false, TColourLook::Series},
    {"LightHighContrast", &LightPalette, false, TColourLook::HighContrast},
    {"DarkHighContrast", &DarkPalette, false, TColourLook::HighContrast},
    {"DesktopAsksForHighContrast", &LightPalette, true, TColourLook::Series},
    {"LightByHeight", &LightPalette, false, TColourLook::Height},
    {"DarkByHeight", &DarkPalette, false, TColourLook::Height},
    // The stored white back wall behind the lines of a dark palette: 4.5:1 against both it and
    // the background cannot be had, 3:1 can.
    {"DarkBeforeAWhiteBackWall", &DarkPalette, false, TColourLook::Series, false},
};

class TLookColours : public ::testing::TestWithParam<TLookRow> {};

// The cursor's mark on Line: its ring against the halo and the line through the point, and
// one of the two against the face beside the line and against the background.
void ExpectMarkStandsOut(const TMarkColours& Mark, const TLineColours& Line,
                         const QColor& Background)
{
    EXPECT_GE(ContrastRatio(Mark.Ring, Line.Stroke), GraphicsContrast);
    EXPECT_GE(ContrastRatio(Mark.Ring, Mark.Halo), GraphicsContrast);
    for (const QColor& Behind : {Line.Fill, Background})
        EXPECT_GE(std::max(ContrastRatio(Mark.Halo, Behind), ContrastRatio(Mark.Ring, Behind)),
                  GraphicsContrast)
            << Behind.name().toStdString();
}

TEST_P(TLookColours, LinesAndMarksHaveThreeToOneAgainstWhatLiesBehind)
{
    const TLookRow& Row = GetParam();
    TChartSettings Settings;
    Settings.BackWallClear = Row.BackWallClear;
    Settings.Colours = Row.Look;
    const TSceneColours C = ChooseColours(Row.Palette(), Row.DesktopHighContrast, Settings);
    ASSERT_FALSE(C.Behind().empty());
    EXPECT_EQ(C.Behind().front(), C.Background);
    std::vector<TLineColours> Lines;
    if (C.Look == TColourLook::Height)
        for (int I = 0; I < ViridisSize; I += 15)
            Lines.push_back(C.AtHeight(I));
    else
        Lines.push_back(C.Line(Red));
    for (const TLineColours& Line : Lines) {
        SCOPED_TRACE(Line.Stroke.name().toStdString());
        for (const QColor& Behind : C.Behind())
            EXPECT_GE(ContrastRatio(Line.Stroke, Behind), GraphicsContrast)
                << Behind.name().toStdString();
        ExpectMarkStandsOut(C.Mark(Line), Line, C.Background);
    }
    EXPECT_GE(ContrastRatio(C.Focus, C.Background), GraphicsContrast);
    EXPECT_GE(ContrastRatio(C.Text, C.Background), 4.5); // text, as WCAG asks of it
    if (C.Look == TColourLook::HighContrast) {
        EXPECT_EQ(ContrastRatio(C.Text, C.Background), 21.0);
        EXPECT_GT(C.LineWidth, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TLookColours, ::testing::ValuesIn(LookRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(LookColours, TheStoredLookKeepsItsColours)
{
    const QPalette Palette = LightPalette();
    TChartSettings Settings;
    Settings.BackWallClear = true;
    const TSceneColours C = ChooseColours(Palette, false, Settings);
    EXPECT_EQ(C.Look, TColourLook::Series);
    // The stored face, and the stored line a shade darker, exactly (its 16-bit channels too).
    EXPECT_EQ(C.Line(Red), (TLineColours{QColor(0xff, 0, 0), QColor(0xff, 0, 0).darker(135)}));
    EXPECT_EQ(C.Line(Red).Stroke.rgb(), QColor(0xbd, 0, 0).rgb());
    EXPECT_EQ(C.Background, Palette.color(QPalette::Window));
    EXPECT_EQ(C.Text, Palette.color(QPalette::WindowText));
    EXPECT_EQ(C.SideWall, Palette.color(QPalette::Button).darker(104));
    EXPECT_EQ(C.LineWidth, 1);
    EXPECT_FALSE(C.BackWall.isValid());
}

TEST(LookColours, TheSeedsRedStaysRedOnADarkBackground)
{
    TChartSettings Settings;
    Settings.BackWallClear = true; // as the program's form has it
    const TSceneColours C = ChooseColours(DarkPalette(), false, Settings);
    const TLineColours Line = C.Line(Red);
    // Lighter than the stored line, and red.
    EXPECT_GT(RelativeLuminance(Line.Stroke), RelativeLuminance(QColor(0xbd, 0, 0)));
    EXPECT_TRUE(Line.Stroke.hslHue() <= 2 || Line.Stroke.hslHue() >= 358)
        << Line.Stroke.name().toStdString();
    EXPECT_GT(Line.Stroke.hslSaturationF(), 0.9);
    // The face keeps between the background and its line.
    EXPECT_LT(RelativeLuminance(Line.Fill), RelativeLuminance(Line.Stroke));
    EXPECT_GT(RelativeLuminance(Line.Fill), RelativeLuminance(C.Background));
}

TEST(LookColours, TheDarkAndLightPalettesAreWhatTheySay)
{
    EXPECT_TRUE(IsDarkPalette(DarkPalette()));
    EXPECT_FALSE(IsDarkPalette(LightPalette()));
    EXPECT_GE(ContrastRatio(DarkPalette().color(QPalette::WindowText),
                            DarkPalette().color(QPalette::Window)),
              7.0);
}

TEST(Viridis, RunsFromDarkPurpleToYellowRisingInLightness)
{
    EXPECT_EQ(ViridisColour(0), QColor(0x44, 0x01, 0x54));
    EXPECT_EQ(ViridisColour(ViridisSize - 1), QColor(0xfd, 0xe7, 0x25));
    // Lighter all along, so the map reads in grey: the map rises evenly in its own lightness
    // scale, and its 8-bit entries in luminance too, up to a rounding's worth from one to the
    // next, and clearly over any eight.
    for (int I = 1; I < ViridisSize; ++I)
        EXPECT_GT(RelativeLuminance(ViridisColour(I)),
                  RelativeLuminance(ViridisColour(I - 1)) - 0.001)
            << I;
    for (int I = 8; I < ViridisSize; ++I)
        EXPECT_GT(RelativeLuminance(ViridisColour(I)), RelativeLuminance(ViridisColour(I - 8)))
            << I;
    EXPECT_EQ(ViridisIndex(0), 0);
    EXPECT_EQ(ViridisIndex(-1), 0);
    EXPECT_EQ(ViridisIndex(std::nan("")), 0);
    EXPECT_EQ(ViridisIndex(1), ViridisSize - 1);
    EXPECT_EQ(ViridisIndex(7), ViridisSize - 1);
    EXPECT_EQ(ViridisIndex(0.5), 128);
}

// ---- What the renderer paints -----------------------------------------------------------------

// The chart of Row's palette and look rendered into an image of its size.
QImage RenderLook(TChart& Chart, const QPalette& Palette, bool HighContrast, TColourLook Look)
{
    TChartModel& Model = Chart.Model();
    TChartLook ChartLook = Model.Look();
    ChartLook.Palette = Palette;
    ChartLook.HighContrast = HighContrast;
    Model.SetLook(ChartLook);
    Chart.SetColours(Look);
    QImage Image(Chart.size(), QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::magenta);
    QPainter Painter(&Image);
    Chart.Render(Painter, QRectF(Chart.rect()));
    return Image;
}

TEST_P(TLookColours, TheRenderedLinesHaveTheChosenContrast)
{
    const TLookRow& Row = GetParam();
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->SetBackWallClear(Row.BackWallClear);
    const QImage Image = RenderLook(*Chart, Row.Palette(), Row.DesktopHighContrast, Row.Look);
    // The background as painted, at a corner, and the lines as painted, where the scene has
    // their corners.
    const QColor Ground = Image.pixelColor(1, Image.height() - 2);
    TChartSettings Settings = Chart->Settings();
    const TSceneColours C = ChooseColours(Row.Palette(), Row.DesktopHighContrast, Settings);
    EXPECT_EQ(Ground, C.Background);
    const TScene S = BuildScene(*Chart, QRectF(Chart->rect()));
    // A hair line covers a pixel whole only where it runs through its middle; elsewhere its
    // pixels are blends, and nearer lines cross farther ones. Of the pixels at the lines'
    // corners, many are painted in a line's chosen colour (by height, either segment's beside
    // the corner), exactly, and those stand out from the background.
    const auto Same = [](const QColor& A, const QColor& B) {
        return std::abs(A.red() - B.red()) <= 2 && std::abs(A.green() - B.green()) <= 2 &&
               std::abs(A.blue() - B.blue()) <= 2;
    };
    int Corners = 0, Painted = 0;
    double Least = INFINITY;
    for (int I = 0; I < S.Series.BandCount; ++I) {
        const TSceneBand& Band = S.Series.Bands[std::size_t(I)];
        const std::vector<QRgb>& Own = Band.SegmentStrokes;
        for (std::size_t K = 0; K < Band.Front.size(); ++K) {
            ++Corners;
            const QColor Pixel = Image.pixelColor(Band.Front[K].toPoint());
            const bool InItsColour =
                Own.empty() ? Same(Pixel, Band.Stroke)
                            : (K < Own.size() && Same(Pixel, QColor::fromRgb(Own[K]))) ||
                                  (K > 0 && Same(Pixel, QColor::fromRgb(Own[K - 1])));
            if (InItsColour) {
                ++Painted;
                Least = std::min(Least, ContrastRatio(Pixel, Ground));
            }
        }
    }
    ASSERT_GT(Corners, 300);
    EXPECT_GT(Painted, Corners / 20) << Painted << " of " << Corners;
    // Within 2 of 255 a channel's colour may lie a hair below the chosen one's ratio.
    EXPECT_GE(Least, GraphicsContrast - 0.05);
}

// ---- The marks on screen ---------------------------------------------------------------------

// The focus mark's colour as painted along the chart's left edge, and the background beside it.
struct TEdge {
    QColor Mark;
    QColor Ground;
};

TEdge FocusEdge(TChart& Chart)
{
    const QImage Image = Chart.grab().toImage();
    const int Y = Image.height() / 2;
    return {Image.pixelColor(0, Y), Image.pixelColor(3, Y)};
}

TEST(FocusMark, StandsOutThreeToOneInEveryPalette)
{
    for (const auto& [Name, Palette] :
         {std::pair{"light", LightPalette()}, std::pair{"dark", DarkPalette()},
          std::pair{"darker", DarkerPalette()}}) {
        SCOPED_TRACE(Name);
        QWidget Window;
        QLineEdit Before(&Window);
        auto* Chart = new TChart(&Window);
        Chart->setGeometry(0, 30, 400, 250);
        Chart->setPalette(Palette);
        FillBell(*Chart, 20, 30);
        Window.resize(400, 290);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Window.activateWindow();
        Before.setFocus(Qt::OtherFocusReason);
        // By keyboard, as the style shows its mark.
        QTest::keyClick(&Before, Qt::Key_Tab);
        ASSERT_TRUE(Chart->hasFocus());
        const TEdge Edge = FocusEdge(*Chart);
        EXPECT_EQ(Edge.Ground, Palette.color(QPalette::Window));
        EXPECT_GE(ContrastRatio(Edge.Mark, Edge.Ground), GraphicsContrast)
            << Edge.Mark.name().toStdString();
    }
}

TEST(FocusMark, AsTheStylesOwnItShowsOnlyAfterTheFocusCameByKeyboard)
{
    const auto Chart = ShownChart();
    QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
    ASSERT_TRUE(Chart->hasFocus());
    const TEdge Edge = FocusEdge(*Chart);
    EXPECT_EQ(Edge.Mark, Edge.Ground);
}

TEST(CursorMark, ItsRingStandsOutFromTheLineAndItsHaloFromTheBackground)
{
    for (const auto& [Name, Palette] :
         {std::pair{"light", LightPalette()}, std::pair{"dark", DarkPalette()}}) {
        SCOPED_TRACE(Name);
        const auto Chart = ShownChart();
        Chart->setPalette(Palette);
        Chart->setFocus();
        QTest::keyClick(Chart.get(), Qt::Key_Return); // on the highest point
        const QImage Image = Chart->grab().toImage();
        const std::optional<TCursorPosition> At = Chart->Explorer().Position();
        ASSERT_TRUE(At.has_value());
        const TChartSnapshot Snapshot = Chart->Snapshot();
        const TSceneColours C = ChooseColours(Palette, false, Chart->Settings());
        const TLineColours Line = C.Line(Snapshot.Series[std::size_t(At->Series)].DrawColor(0));
        const TMarkColours Mark = C.Mark(Line);
        // The ring is 2 pixels wide at radius 5, on a halo 4 wide: up the pixel column through
        // the point, the painted pixels nearest each chosen colour.
        const TScene S = BuildScene(*Chart, QRectF(Chart->rect()));
        const QPointF On =
            DrawnPoint(S.Static.Layout, int(Snapshot.Series.size()), At->Series, At->Point,
                       Snapshot.Series[std::size_t(At->Series)].Values[std::size_t(At->Point)]);
        // Round the point, at radii across the halo and the ring, the painted pixel nearest a
        // colour: antialiased, a 1-pixel band of the halo is seldom a whole pixel's.
        const auto Nearest = [&](const QColor& Wanted) {
            QColor Best;
            for (int Degrees = 0; Degrees < 360; Degrees += 10)
                for (double Radius = 2.5; Radius <= 8; Radius += 0.25) {
                    const double Angle = Degrees * std::numbers::pi / 180;
                    const QPointF P = On + Radius * QPointF(std::cos(Angle), std::sin(Angle));
                    const QColor Painted =
                        Image.pixelColor(int(std::floor(P.x())), int(std::floor(P.y())));
                    if (!Best.isValid() ||
                        ContrastRatio(Painted, Wanted) < ContrastRatio(Best, Wanted))
                        Best = Painted;
                }
            return Best;
        };
        const QColor Ring = Nearest(Mark.Ring), Halo = Nearest(Mark.Halo);
        // Antialiased, the pixels of a 2-pixel ring are seldom wholly its own.
        EXPECT_LT(ContrastRatio(Ring, Mark.Ring), 1.15) << Ring.name().toStdString();
        EXPECT_LT(ContrastRatio(Halo, Mark.Halo), 1.15) << Halo.name().toStdString();
        ExpectMarkStandsOut({Ring, Halo}, Line, C.Background);
    }
}

TEST(ColoursMenu, TheLooksAreChosenByKeyboardInTheChartsMenuAndTold)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    const struct {
        const char* Item;
        TColourLook Look;
        const char* Told;
    } Choices[] = {
        {"High contrast", TColourLook::HighContrast, "High contrast, with heavier lines."},
        {"Colours by height", TColourLook::Height,
         "Colours by height, with their scale beside the plot."},
        {"Series colours", TColourLook::Series, "The series in their own colours."},
    };
    for (const auto& Choice : Choices) {
        SCOPED_TRACE(Choice.Item);
        Told.clear();
        QMenu* Colours = OpenSubmenu(*Chart, QStringLiteral("Colours"));
        ASSERT_NE(Colours, nullptr);
        // The look in use is the one checked.
        const std::vector<QAction*>& Items = Chart->Menu().ColourChoices();
        ASSERT_EQ(Items.size(), 3u);
        for (std::size_t I = 0; I < Items.size(); ++I)
            EXPECT_EQ(Items[I]->isChecked(), int(I) == int(Chart->Colours()));
        ASSERT_TRUE(Choose(*Chart, *Colours, QString::fromUtf8(Choice.Item)));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(Chart->Colours(), Choice.Look);
        ASSERT_EQ(Told.size(), 1);
        EXPECT_EQ(Told.at(0).at(0).toString(), QString::fromUtf8(Choice.Told));
        // What the menu chose is what is drawn.
        QApplication::processEvents();
        Chart->repaint();
        EXPECT_EQ(Chart->Snapshot().Settings.Colours, Choice.Look);
    }
}

TEST(ColoursByHeight, AChartTooSmallForItsScaleDrawsWithout)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->SetColours(TColourLook::Height);
    for (double Height = 250; Height >= 12; Height -= Height > 100 ? 50 : 1) {
        SCOPED_TRACE(Height);
        const TScene S = BuildScene(*Chart, QRectF(0, 0, 400, Height));
        // A bar taller than a line of text, within the chart, or none.
        const QRectF& Bar = S.Static.ColourBar;
        EXPECT_TRUE(Bar.isEmpty() || (Bar.height() > QFontMetricsF(Chart->font()).height() &&
                                      S.Static.Layout.Target.contains(Bar)));
        if (Height == 250) {
            EXPECT_FALSE(Bar.isEmpty());
        } else if (Height == 12) {
            EXPECT_TRUE(Bar.isEmpty());
        }
    }
}

TEST(ColoursByHeight, TheLinesTakeTheMapsColourOfTheirHeightAndTheScaleShowsTheMap)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->SetColours(TColourLook::Height);
    const TScene S = BuildScene(*Chart, QRectF(Chart->rect()));
    const TChartLayout& L = S.Static.Layout;
    // The colour scale takes the legend's place, with the vertical axis's ticks.
    EXPECT_TRUE(L.Legend.isEmpty());
    ASSERT_FALSE(S.Static.ColourBar.isEmpty());
    EXPECT_EQ(L.ColourTicks.Step, L.LeftTicks.Step);
    EXPECT_EQ(L.ColourTicks.Count, L.LeftTicks.Count);
    EXPECT_GT(S.Static.ColourBar.left(), L.Plot.right());
    // A colour each segment, from the map at its height: the lowest segments take the map's
    // low end, the highest near the peak's 12 of 20.
    const TSceneColours& C = S.Static.Colours;
    QRgb Lowest = 0, Highest = 0;
    double Low = INFINITY, High = -INFINITY;
    const TChartSnapshot Snapshot = Chart->Snapshot();
    for (int I = 0; I < S.Series.BandCount; ++I) {
        const TSceneBand& Band = S.Series.Bands[std::size_t(I)];
        ASSERT_EQ(Band.SegmentFills.size() + 1, Band.Front.size());
        const std::span<const double> V = Snapshot.Series[std::size_t(Band.Position)].Values;
        for (std::size_t K = 0; K + 1 < V.size(); ++K) {
            const double Mean = (V[K] + V[K + 1]) / 2;
            EXPECT_EQ(Band.SegmentFills[K], C.AtHeight(ViridisIndex(Mean / 20)).Fill.rgb());
            if (Mean < Low)
                Low = Mean, Lowest = Band.SegmentFills[K];
            if (Mean > High)
                High = Mean, Highest = Band.SegmentFills[K];
        }
    }
    EXPECT_LT(RelativeLuminance(QColor::fromRgb(Lowest)),
              RelativeLuminance(QColor::fromRgb(Highest)));
    EXPECT_EQ(QColor::fromRgb(Highest), ViridisColour(ViridisIndex(High / 20)));
}

} // namespace
