// SPDX-License-Identifier: GPL-3.0-or-later
// The question where to save a file, asked the same way by every save in the program (Save
// image, Save animation):
// - the dialog proposes a name in the folder of the last save, one folder for the whole
//   session and every kind of file (the program stores no settings; the first save proposes
//   the Pictures folder, or the home folder without one);
// - a name typed without an extension gets the chosen type's suffix;
// - replacing an existing file is always asked, whichever way the name got its extension;
// - a typed extension that is not one of the types offered is refused, naming the types
//   that can be written, and the dialog opens again.
//
// Use: a TSaveFileDialog kept for the session, and Ask() on each save:
//   TSaveFileDialog Dialog(QStringLiteral("Save animation"),
//                          {{"gif", "Animated GIF (*.gif)"}, {"webp", "Animated WebP (*.webp)"}},
//                          QStringLiteral("animation"));
//   const QString FileName = Dialog.Ask(ParentWidget); // empty: nothing to save
// The name returned ends in one of the offered suffixes (any letter case), and the user has
// agreed to replace it if it exists. Write it with WriteWholeFile (whole_file.h).
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// A type of file the caller can write: its suffix without the dot, and the dialog's filter.
struct TSaveFileType {
    QString Suffix; // "png"
    QString Filter; // "PNG image (*.png)"
};

class TSaveFileDialog {
public:
    // Asks the user for a file name, as QFileDialog::getSaveFileName does: parent, caption,
    // proposed path, filters (";;"-separated) and the filter chosen (in: proposed, out:
    // chosen). Empty when cancelled.
    using TAsker =
        std::function<QString(QWidget* Parent, const QString& Caption, const QString& Proposed,
                              const QString& Filters, QString* Filter)>;

    // Caption titles the dialog and its questions; the first type is proposed first;
    // BaseName is the name proposed, without its suffix.
    TSaveFileDialog(QString Caption, std::vector<TSaveFileType> Types, QString BaseName);

    // The file to write, or empty when the user cancelled.
    [[nodiscard]] QString Ask(QWidget* Parent);

    // The type FileName's suffix names, or nullptr.
    [[nodiscard]] const TSaveFileType* TypeOf(const QString& FileName) const;

    // Tests answer the file dialog themselves (the questions after it are message boxes).
    void SetAsker(TAsker Asker) { m_ask = std::move(Asker); }

private:
    [[nodiscard]] QString Filters() const;
    // Name with the chosen filter's suffix added when it has no extension.
    [[nodiscard]] QString Completed(const QString& Name, const QString& Filter) const;

    QString m_caption;
    std::vector<TSaveFileType> m_types;
    QString m_baseName;
    QString m_filter; // the filter chosen last, proposed again
    TAsker m_ask;
};
