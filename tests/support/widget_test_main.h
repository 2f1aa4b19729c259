// SPDX-License-Identifier: GPL-3.0-or-later
// The GoogleTest main of a widget test binary: one application object for all its tests.
#pragma once

#include "worker_threads.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace widget_test {

inline QtMessageHandler PreviousHandler = nullptr;

// Qt's AT-SPI bridge warns "Accessible invalid" when a screen reader is handed an accessible
// object whose widget is gone: a fault of ours wherever it shows up, so it fails the test.
inline void FailOnInvalidAccessible(QtMsgType Type, const QMessageLogContext& Context,
                                    const QString& Message)
{
    if (Message.contains(QLatin1StringView("Accessible invalid")))
        ADD_FAILURE() << Message.toStdString();
    if (PreviousHandler)
        PreviousHandler(Type, Context, Message);
}

// The desktop the tests run on must not change what the chart draws (toolkit/desktop): no GTK
// theme named, no GTK settings file in the configuration folders, no session bus whose
// settings portal could ask for a dark scheme or high contrast. The tests of following the
// desktop set up what they follow themselves.
inline void UseNeutralDesktop(const QTemporaryDir& EmptyConfig)
{
    qunsetenv("GTK_THEME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(EmptyConfig.path()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(EmptyConfig.path()));
    // An address with nothing behind it: the bus is not there, and nothing launches one.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QFile::encodeName(QStringLiteral("unix:path=%1/no-bus").arg(EmptyConfig.path())));
}

} // namespace widget_test

template <class TApp> int RunWidgetTests(int Argc, char** Argv)
{
    // Test discovery runs the binary at build time without the test's environment:
    // default to offscreen, but never override a platform the caller chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // Number formatting must not depend on the machine's language, nor colours on its desktop.
    QLocale::setDefault(QLocale::c());
    const QTemporaryDir EmptyConfig;
    widget_test::UseNeutralDesktop(EmptyConfig);
    widget_test::PreviousHandler = qInstallMessageHandler(&widget_test::FailOnInvalidAccessible);
    ::testing::InitGoogleTest(&Argc, Argv);
    TApp App(Argc, Argv);
    // The threads Qt draws with, as the program makes them.
    PrepareWorkerThreads();
    return RUN_ALL_TESTS();
}
