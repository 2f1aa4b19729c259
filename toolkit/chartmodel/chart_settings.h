// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's stored settings, as plain values that paint nothing.
#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

class QVariant;

struct TAxisSettings {
    bool Automatic = true;
    bool AutomaticMaximum = true;
    bool AutomaticMinimum = true;
    double Maximum = 0;
    double Minimum = 0;

    // Automatic scales both ends; otherwise each end follows its own switch.
    [[nodiscard]] bool AutoMaximum() const { return Automatic || AutomaticMaximum; }
    [[nodiscard]] bool AutoMinimum() const { return Automatic || AutomaticMinimum; }

    friend bool operator==(const TAxisSettings&, const TAxisSettings&) = default;
};

struct TView3DSettings {
    bool View3D = true;
    // The depth of the box, in percent. Up to FlatDepth the box is a strip behind the plot's
    // front, as stored: stretched to fill the plot area, its depth that share of the plot's
    // smaller side. Deeper, the box keeps its own proportions, its depth that share of its
    // width (MaxDepth: a square floor, on which a round bell looks round from above), and the
    // depth gets a scale of its own.
    int Chart3DPercent = 15;
    bool Orthogonal = true; // oblique box; off: Rotation, Elevation and Perspective apply
    int Elevation = 345;    // degrees; 360 looks straight at the front, 345 from above
    int Rotation = 345;     // degrees; 360 looks straight at the front, 345 from the right
    int Perspective = 15;   // percent; 0 is a parallel projection
    int Zoom = 100;         // percent of the size that fits the plot area
    // Pixels the zoomed-in box is moved right and down by; only while Zoom is above 100,
    // and never so far that the box's extent uncovers part of the plot area.
    int HorizOffset = 0;
    int VertOffset = 0;

    // Zoom 100 fits the box to the plot area; zoomed in, the walls and the data are cut
    // to it, so they stay off the title, the legend and the axis labels.
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 400;
    static constexpr int FlatDepth = 15;
    static constexpr int MaxDepth = 100;

    // Whether the box is deeper than a strip: then it keeps its proportions and its depth
    // has a scale.
    [[nodiscard]] bool DepthScaled() const { return View3D && Chart3DPercent > FlatDepth; }

    friend bool operator==(const TView3DSettings&, const TView3DSettings&) = default;
};

// How the chart is coloured: the series in their own colours on the palette (as stored), in
// a high-contrast look (black on white or white on black, heavier lines), or the lines by
// their height on a colour-blind-safe map, with the map's scale beside the plot.
enum class TColourLook { Series, HighContrast, Height };

struct TChartSettings {
    QString TitleText;
    QColor BackWallColor = Qt::white;
    bool BackWallClear = false;
    TAxisSettings LeftAxis;
    TView3DSettings View;
    TColourLook Colours = TColourLook::Series;

    friend bool operator==(const TChartSettings&, const TChartSettings&) = default;
};

// Sets the setting a stored form description names (TChart's property of that name) to Value,
// clamped as the chart's own setter clamps it: how an output reads the stored chart without a
// widget. False for a name that is no setting.
[[nodiscard]] bool SetStoredSetting(TChartSettings& Settings, QStringView Name,
                                    const QVariant& Value);
