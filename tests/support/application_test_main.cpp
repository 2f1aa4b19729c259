// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapplication.h"
#include "widget_test_main.h"

int main(int Argc, char** Argv)
{
    // The program's own application object: its forms, error box and message handling.
    return RunWidgetTests<TApplication>(Argc, Argv);
}
