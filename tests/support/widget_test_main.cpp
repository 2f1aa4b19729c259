// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget_test_main.h"

#include <QApplication>

// Runs the binary's tests under a plain QApplication, constructed only after platform and locale
// are set.
int main(int Argc, char** Argv)
{
    return RunWidgetTests<QApplication>(Argc, Argv);
}
