// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_settings.h"

#include <QSettings>

namespace {

// Points Qt's user settings, native and INI alike, beneath a path that is no folder; on systems
// other than Unix nothing changes.
const QString Nowhere = QStringLiteral("/dev/null");

} // namespace

void StoreNoQtSettings()
{
#ifdef Q_OS_UNIX
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Nowhere);
#endif
}

QString QtSettingsPath()
{
    return Nowhere;
}
