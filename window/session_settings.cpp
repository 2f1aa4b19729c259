// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_settings.h"

#include <QSettings>

TSessionSettings::TSessionSettings()
{
    if (!m_folder.isValid())
        return;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
}

QString TSessionSettings::Folder() const
{
    return m_folder.isValid() ? m_folder.path() : QString();
}
