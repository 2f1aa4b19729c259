// The GoogleTest main of a widget test binary: one application object for all its tests.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

#include <gtest/gtest.h>

template <class TApp> int RunWidgetTests(int Argc, char** Argv)
{
    // Test discovery runs the binary at build time without the test's environment:
    // default to offscreen, but never override a platform the caller chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // Number formatting must not depend on the machine's language.
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&Argc, Argv);
    TApp App(Argc, Argv);
    return RUN_ALL_TESTS();
}
