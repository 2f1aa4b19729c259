// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_keys.h"

#include <QCoreApplication>

QString DescribeKeys()
{
    return QCoreApplication::translate(
        "ChartKeys", "Keys: arrow keys turn the chart, plus and minus zoom, Home restores the "
                     "view, Shift+F10 or the Menu key opens the menu, Ctrl+C copies the "
                     "image, Ctrl+S saves it.");
}

QString ChartKeysTip()
{
    // Nothing else on screen says that the chart turns and zooms.
    return QCoreApplication::translate(
        "ChartKeys",
        "Drag to turn the chart, use the wheel to zoom, double-click to restore the view.\n"
        "Zoomed in, Shift+drag or a middle drag moves it. Right-click to copy or save the "
        "image.\nBy keyboard, with the focus on the chart: arrow keys turn, + and - zoom, Home "
        "restores, Shift+F10 or the Menu key opens the menu, Ctrl+C copies, Ctrl+S saves.");
}
