// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The folder of the last save, shared by every save of the session.
QString& SessionFolder()
{
    // Worked out once, at the first save. The reference returned lets Ask replace the folder for
    // the saves that follow, whichever TSaveFileDialog they use.
    static QString Folder = [] {
        const QString Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        return !Pictures.isEmpty() && QFileInfo(Pictures).isDir() ? Pictures : QDir::homePath();
    }();
    return Folder;
}

QString AskWithFileDialog(QWidget* Parent, const QString& Caption, const QString& Proposed,
                          const QString& Filters, QString* Filter)
{
    // The replace question is ours: the dialog would ask about the name as typed, before the
    // suffix is added, and so miss the file really replaced.
    return QFileDialog::getSaveFileName(Parent, Caption, Proposed, Filters, Filter,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace

// The first filter is read from m_types, since Types has already been moved from. That relies on
// m_types being declared before m_filter in the class.
TSaveFileDialog::TSaveFileDialog(QString Caption, std::vector<TSaveFileType> Types,
                                 QString BaseName)
    : m_caption(std::move(Caption)), m_types(std::move(Types)), m_baseName(std::move(BaseName)),
      m_filter(m_types.empty() ? QString() : m_types.front().Filter), m_ask(AskWithFileDialog)
{
}

QString TSaveFileDialog::Filters() const
{
    QStringList List;
    for (const TSaveFileType& Type : m_types)
        List << Type.Filter;
    return List.join(QStringLiteral(";;"));
}

const TSaveFileType* TSaveFileDialog::TypeOf(const QString& FileName) const
{
    // Only what follows the last dot counts: "chart.old.PNG" gives "PNG", which matches "png". The
    // pointer returned leads into m_types and is good only as long as this dialog.
    const QString Suffix = QFileInfo(FileName).suffix();
    for (const TSaveFileType& Type : m_types)
        if (Suffix.compare(Type.Suffix, Qt::CaseInsensitive) == 0)
            return &Type;
    return nullptr;
}

QString TSaveFileDialog::Completed(const QString& Name, const QString& Filter) const
{
    // An extension is kept even when it is not offered; Ask then refuses it through TypeOf, rather
    // than saving "chart.bmp" as "chart.bmp.png".
    if (!QFileInfo(Name).suffix().isEmpty())
        return Name;
    // Needs at least one type. The first one stands when Filter matches none, so "chart" becomes
    // "chart.png" if that type is PNG.
    const TSaveFileType* Chosen = &m_types.front();
    for (const TSaveFileType& Type : m_types)
        if (Type.Filter == Filter)
            Chosen = &Type;
    // "chart." already has its dot.
    return Name + (Name.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) +
           Chosen->Suffix;
}

QString TSaveFileDialog::Ask(QWidget* Parent)
{
    QString Proposed = QDir(SessionFolder()).filePath(m_baseName);
    for (;;) {
        // A copy, so that cancelling leaves the remembered filter alone. Once a name is given the
        // filter is kept, even if that name is then refused.
        QString Filter = m_filter;
        const QString Answer = m_ask(Parent, m_caption, Proposed, Filters(), &Filter);
        if (Answer.isEmpty())
            return {};
        m_filter = Filter;
        const QString FileName = Completed(Answer, Filter);
        // The dialog asks again with what was typed, so that a slip is mended rather than typed
        // again.
        Proposed = FileName;
        // Checked before the question about replacing, so nobody is asked to give up a file that
        // could not be written anyway.
        if (!TypeOf(FileName)) {
            QStringList Offered;
            for (const TSaveFileType& Type : m_types)
                Offered << Type.Filter;
            QMessageBox::warning(
                Parent, m_caption,
                QCoreApplication::translate("TSaveFileDialog",
                                            "%1 cannot be written: its type is not one this "
                                            "program writes.\n\nChoose one of: %2.")
                    .arg(QFileInfo(FileName).fileName(), Offered.join(QStringLiteral(", "))));
            continue;
        }
        // Tests the completed name, the one really written. No is the default button, and an
        // answer other than Yes opens the dialog again with the same name.
        if (QFileInfo::exists(FileName) &&
            QMessageBox::question(
                Parent, m_caption,
                QCoreApplication::translate("TSaveFileDialog", "%1 already exists.\nDo you want "
                                                               "to replace it?")
                    .arg(QFileInfo(FileName).fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            continue;
        // Reached only with an accepted name, so a cancelled or refused one does not move the
        // session's folder.
        SessionFolder() = QFileInfo(FileName).absolutePath();
        return FileName;
    }
}
