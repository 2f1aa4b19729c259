// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up for the chart tests: a chart configured like the program's, and data.
#pragma once

#include "chart_scene.h"
#include "tchart.h"

#include <QColor>
#include <QLocale>
#include <QPoint>

#include <cmath>
#include <memory>
#include <numbers>

namespace chart_test {

inline constexpr TColor Red = 0x0000FF; // the program's clRed: red in the low byte
inline constexpr TColor Blue = 0xFF0000;

// Fixed 0 ... 20 vertical axis, back wall clear, rotated 3-D view: the program's form.
inline std::unique_ptr<TChart> MakeChart()
{
    auto Chart = std::make_unique<TChart>();
    Chart->resize(400, 250);
    Chart->SetTitleText(QStringLiteral("f=exp((-x^2-y^2)/10)/sqrt(2*pi)"));
    Chart->SetBackWallClear(true);
    Chart->SetLeftAxisAutomatic(false);
    Chart->SetLeftAxisAutomaticMaximum(false);
    Chart->SetLeftAxisAutomaticMinimum(false);
    Chart->SetLeftAxisMaximum(20);
    Chart->SetOrthogonal(false);
    return Chart;
}

// N series of N points of a bell peaking at about 0.4 * Amplitude, all red.
inline void FillBell(TChartModel& Chart, int N, double Amplitude)
{
    Chart.SeriesList().Clear();
    for (int I = 0; I < N; ++I)
        Chart.CreateLineSeries()->SetParentChart(&Chart);
    const int Middle = (N - 1) / 2;
    for (int I = 0; I < N; ++I)
        for (int J = 0; J < N; ++J) {
            const double X = I - Middle, Y = J - Middle;
            Chart.SeriesList()[I]->AddY(Amplitude * std::exp(-(X * X + Y * Y) / 100) /
                                            std::sqrt(2 * std::numbers::pi),
                                        QString(), Red);
        }
}

inline void FillBell(TChart& Chart, int N, double Amplitude)
{
    FillBell(Chart.Model(), N, Amplitude);
}

// A view a user reaches by turning, zooming and moving the chart.
struct TTestView {
    bool Orthogonal;
    int Rotation;
    int Elevation;
    int Zoom;
    QPoint Pan;
};

inline void TurnTo(TChart& Chart, const TTestView& View)
{
    Chart.SetOrthogonal(View.Orthogonal);
    Chart.SetRotation(View.Rotation);
    Chart.SetElevation(View.Elevation);
    Chart.SetZoom(View.Zoom);
    Chart.SetHorizOffset(View.Pan.x());
    Chart.SetVertOffset(View.Pan.y());
}

// A pixel of the series' red: their lines are darker, their faces brighter.
inline bool IsRed(QRgb P)
{
    return qRed(P) > 150 && qGreen(P) < 90 && qBlue(P) < 90;
}

struct TScene {
    TStaticScene Static;
    TSeriesScene Series;
};

// The scene of Chart's snapshot in Target, with labels in Locale.
inline TScene BuildScene(const TChart& Chart, const QRectF& Target,
                         const QLocale& Locale = QLocale::c())
{
    const TChartSnapshot Snapshot = Chart.Snapshot();
    TScene S;
    const TDataSummary Data = SummarizeData(Snapshot.Series);
    BuildStaticScene(Target, Snapshot.Font, Snapshot.Palette, Snapshot.HighContrast, Locale,
                     Snapshot.Settings, Data, S.Static);
    BuildSeriesScene(Snapshot.Series, Data, S.Static.Layout, S.Static.Colours, S.Series);
    return S;
}

} // namespace chart_test
