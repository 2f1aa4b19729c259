// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_keys.h"

#include <QCoreApplication>

// Looks the text up in the "ChartKeys" translation context at each call, so a text kept by a
// caller stays in the language it was fetched in. The keys are written out by hand: a shortcut
// changed in chart_menu.cpp, such as D or Ctrl+T, has to be changed here too.
QString ChartKeysTip()
{
    // Nothing else on screen says that the chart turns and zooms.
    return QCoreApplication::translate(
        "ChartKeys",
        "Drag to turn the chart, use the wheel to zoom, double-click to restore the view.\n"
        "Zoomed in, Shift+drag or a middle drag moves it. Right-click to copy or save the "
        "image.\nBy keyboard, with the focus on the chart: arrow keys turn, + and - zoom, D and "
        "Shift+D make the box deeper and shallower, Home restores, Shift+F10 or the Menu key "
        "opens the menu, Ctrl+C copies, Ctrl+S saves, Ctrl+T "
        "shows the values.\nReturn explores the values point by point: arrow keys, Home, End, Page "
        "Up and Page Down move, P goes to the highest point, S plays the line from the point to "
        "its end and Shift+S to its start, C across the lines, G the point's growth; H says the "
        "exploring keys; Escape stops.");
}
