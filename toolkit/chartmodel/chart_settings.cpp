// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_settings.h"

#include <QColor>
#include <QVariant>

#include <algorithm>

// Finds the field of Settings that a stored name stands for by comparing exact, case-sensitive
// names in turn, and converts Value to that field's type. Percentages and the zoom are clamped, so
// a Zoom of 1000 is stored as 400 and a Chart3DPercent of -5 as 0, while angles, offsets and axis
// limits go in unclamped.
bool SetStoredSetting(TChartSettings& Settings, QStringView Name, const QVariant& Value)
{
    // References, so that the assignments below write into Settings itself.
    TView3DSettings& View = Settings.View;
    TAxisSettings& Axis = Settings.LeftAxis;
    if (Name == u"TitleText")
        Settings.TitleText = Value.toString();
    else if (Name == u"BackWallColor")
        Settings.BackWallColor = Value.value<QColor>();
    else if (Name == u"BackWallClear")
        Settings.BackWallClear = Value.toBool();
    else if (Name == u"LeftAxisAutomatic")
        Axis.Automatic = Value.toBool();
    else if (Name == u"LeftAxisAutomaticMaximum")
        Axis.AutomaticMaximum = Value.toBool();
    else if (Name == u"LeftAxisAutomaticMinimum")
        Axis.AutomaticMinimum = Value.toBool();
    else if (Name == u"LeftAxisMaximum")
        Axis.Maximum = Value.toDouble();
    else if (Name == u"LeftAxisMinimum")
        Axis.Minimum = Value.toDouble();
    else if (Name == u"View3D")
        View.View3D = Value.toBool();
    else if (Name == u"Chart3DPercent")
        View.Chart3DPercent = std::clamp(Value.toInt(), 0, 100);
    else if (Name == u"Orthogonal")
        View.Orthogonal = Value.toBool();
    else if (Name == u"Elevation")
        View.Elevation = Value.toInt();
    else if (Name == u"Rotation")
        View.Rotation = Value.toInt();
    else if (Name == u"Perspective")
        View.Perspective = std::clamp(Value.toInt(), 0, 100);
    else if (Name == u"Zoom")
        View.Zoom = std::clamp(Value.toInt(), TView3DSettings::MinZoom, TView3DSettings::MaxZoom);
    else if (Name == u"HorizOffset")
        View.HorizOffset = Value.toInt();
    else if (Name == u"VertOffset")
        View.VertOffset = Value.toInt();
    else
        return false;
    // Tells that the name was known, not that Value converted: toInt gives 0 for text that is no
    // number, which Zoom then clamps to 1.
    return true;
}
