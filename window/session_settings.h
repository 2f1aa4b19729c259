// SPDX-License-Identifier: GPL-3.0-or-later
// The program stores no settings, but Qt's file dialog writes its folder history and view to
// the user's configuration (QtProject.conf) each time it closes, and has no switch to stop
// it. While a TSessionSettings lives, Qt's user settings go to a folder of its own instead,
// removed with it. Where the settings are not files (the registry on Windows, the
// preferences on macOS) Qt takes no other place for them, and they stay where Qt puts them.
#pragma once

#include <QString>
#include <QTemporaryDir>

class TSessionSettings {
public:
    TSessionSettings();
    TSessionSettings(const TSessionSettings&) = delete;
    TSessionSettings& operator=(const TSessionSettings&) = delete;

    // Where Qt's user settings go meanwhile; empty when no folder could be made, and they
    // then go where Qt puts them.
    [[nodiscard]] QString Folder() const;

private:
    QTemporaryDir m_folder;
};
