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
    int Chart3DPercent = 15; // depth of the box, in percent of the plot's smaller side
    bool Orthogonal = true;  // oblique box; off: Rotation, Elevation and Perspective apply
    int Elevation = 345;     // degrees; 360 looks straight at the front, 345 from above
    int Rotation = 345;      // degrees; 360 looks straight at the front, 345 from the right
    int Perspective = 15;    // percent; 0 is a parallel projection
    int Zoom = 100;          // percent of the size that fits the plot area
    // Pixels the zoomed-in box is moved right and down by; only while Zoom is above 100,
    // and never so far that the box's extent uncovers part of the plot area.
    int HorizOffset = 0;
    int VertOffset = 0;

    // Zoom 100 fits the box to the plot area; zoomed in, the walls and the data are cut
    // to it, so they stay off the title, the legend and the axis labels.
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 400;

    friend bool operator==(const TView3DSettings&, const TView3DSettings&) = default;
};

struct TChartSettings {
    QString TitleText;
    QColor BackWallColor = Qt::white;
    bool BackWallClear = false;
    TAxisSettings LeftAxis;
    TView3DSettings View;

    friend bool operator==(const TChartSettings&, const TChartSettings&) = default;
};

// Sets the setting a stored form description names (TChart's property of that name) to Value,
// clamped as the chart's own setter clamps it: how an output reads the stored chart without a
// widget. False for a name that is no setting.
[[nodiscard]] bool SetStoredSetting(TChartSettings& Settings, QStringView Name,
                                    const QVariant& Value);
