#include "widget_test_main.h"

#include <QApplication>

int main(int Argc, char** Argv)
{
    return RunWidgetTests<QApplication>(Argc, Argv);
}
