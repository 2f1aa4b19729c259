// SPDX-License-Identifier: GPL-3.0-or-later
// The program stores no settings, but Qt's file dialog writes its folder history and view to
// the user's configuration (QtProject.conf) each time it closes, and has no switch to stop
// it. So Qt's user settings are pointed where no file can ever be made: beneath /dev/null,
// which is no folder. The dialog then writes nothing anywhere, not even to a temporary folder
// that a crash or a kill would leave behind; what it would have kept, the folder of the last
// save, the program keeps itself for the session (save_file_dialog.h). Where the settings
// are not files (the registry on Windows, the preferences on macOS) Qt takes no other place
// for them, and they stay where Qt puts them.
#pragma once

#include <QString>

// Call before the application object is made.
void StoreNoQtSettings();

// Where Qt's user settings would go now: beneath a path that cannot hold a folder.
[[nodiscard]] QString QtSettingsPath();
