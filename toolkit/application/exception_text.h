// SPDX-License-Identifier: GPL-3.0-or-later
// What an exception says to a user, in the error box of the window or on the error output of a
// file saved from the command line, which has no TApplication.
#pragma once

#include <QString>
#include <QStringView>

#include <exception>

// What an exception says to a user: its message, "Out of memory" for std::bad_alloc.
[[nodiscard]] QString ExceptionMessage(const std::exception_ptr& Error);

// The text an error box shows for a message: a full stop is added when it does not end in one.
[[nodiscard]] QString ErrorBoxText(QStringView Message);
