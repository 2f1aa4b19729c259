// SPDX-License-Identifier: GPL-3.0-or-later
// Making the application object as a command-line tool should: Qt's platform plugin aborts
// the program when it cannot open its display ("could not connect to display ... Reinstalling
// the application may fix this problem"); here that is one line on the error output and exit
// status 1. And a successful start prints nothing: Qt's note that XDG_RUNTIME_DIR is not set
// says nothing a user can act on, so it is dropped; every other message passes as before.
#pragma once

#include <memory>

class TApplication;

// The application object for main's arguments; does not return when the display cannot open.
[[nodiscard]] std::unique_ptr<TApplication> StartApplication(int& Argc, char** Argv);
