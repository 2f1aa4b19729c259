// SPDX-License-Identifier: GPL-3.0-or-later
#include "module_library.h"

#include <QPluginLoader>

bool LoadModule(const QString& File, QLibrary& Library, QString& Reason)
{
    QPluginLoader Checked(File);
    Checked.setLoadHints(QLibrary::PreventUnloadHint);
    if (!Checked.load()) {
        Reason = Checked.errorString();
        return false;
    }
    // The entry points are plain functions looked up by name, which QPluginLoader does not
    // offer: the same file is opened again as a library, which the checked load has mapped.
    Library.setFileName(Checked.fileName());
    Library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!Library.load()) {
        Reason = Library.errorString();
        return false;
    }
    return true;
}
