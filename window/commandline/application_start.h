// SPDX-License-Identifier: GPL-3.0-or-later
// Making the application object as a command-line tool should: Qt's platform plugin aborts
// the program when it cannot open its display ("could not connect to display ... Reinstalling
// the application may fix this problem"); here that is one line on the error output and exit
// status 1. And the program prints only what a user can act on: three notes of Qt's are
// dropped for the program's life, that XDG_RUNTIME_DIR is not set (a successful start prints
// nothing), "QImage: out of memory, returning null image" (the program checks every image it
// makes and says "Out of memory." itself, once) and a screen reader's late answer to a key
// (QSpiApplication::keyEventError with NoReply: Qt delivers the key anyway, and a screen reader
// busy speaking is late dozens of times a minute). A runtime folder (XDG_RUNTIME_DIR) that
// others may read is Qt's to warn of, not a failure of the program: that warning is dropped too.
// Every other message passes as before. A thread the platform could not start (the X
// connection's reader) leaves a window that never hears of its input: that too is one line and
// exit status 1.
//
// Before the application object is made, the display scale the environment asks for
// (QT_SCALE_FACTOR) is weighed: one that makes no sense is one line, not frames of no pixels or
// of billions.
#pragma once

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

// Whether Message is one of the notes above.
[[nodiscard]] bool IsDroppedNote(const QString& Message);

// The reason given when the system starts no thread for the program: "The system would not
// start a thread to draw with."
[[nodiscard]] QString NoThreadText();

// What is wrong with QT_SCALE_FACTOR, read as Qt reads it, for a chart of ChartSize (its
// stored size, in the chart's own pixels): a number that is not finite, is 0 or less, or that
// makes the chart less than one pixel or more than Qt's largest widget (QWIDGETSIZE_MAX) on a
// side. None when it is unset, when Qt would not read it as a number (it then ignores it), and
// when it makes sense.
[[nodiscard]] std::optional<QString> DisplayScaleProblem(QSize ChartSize);

// Around the making of the application object: the platform's messages held, then passed on,
// or the one line and the exit when it could not start. StartApplication calls them.
void HoldStartMessages();
void ReleaseStartMessages();

// The application object for main's arguments: a TApplication for the window, a plain
// QGuiApplication for a file, which needs no widget. Does not return when the display cannot
// open.
template <class TApplicationType>
[[nodiscard]] std::unique_ptr<TApplicationType> StartApplication(int& Argc, char** Argv)
{
    HoldStartMessages();
    auto Application = std::make_unique<TApplicationType>(Argc, Argv);
    ReleaseStartMessages();
    return Application;
}
