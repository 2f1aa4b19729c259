// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include "animation_libraries.h"
#include "braille_table.h"
#include "video_module.h"
#include "wav_file.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <QtGlobal>

namespace {

// The licence in a window of its own, in a fixed font as it is laid out, read-only.
void ShowLicence(QWidget* Parent)
{
    // Window is on the stack and owns the layout, the text and the buttons as their Qt parent, so
    // they are freed with it on return. That is sound because exec below blocks until the dialog
    // is closed.
    QDialog Window(Parent);
    Window.setWindowTitle(QCoreApplication::translate("AboutBox", "Licence"));
    auto* Layout = new QVBoxLayout(&Window);
    auto* Text = new QPlainTextEdit(LicenceText(), &Window);
    Text->setReadOnly(true);
    Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Text->setAccessibleName(QCoreApplication::translate("AboutBox", "Licence"));
    Layout->addWidget(Text);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Close, &Window);
    // A Close button has the reject role, so clicking it emits rejected; without this connection
    // it would leave the dialog open.
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Window, &QDialog::reject);
    Layout->addWidget(Buttons);
    Window.resize(640, 480);
    Window.exec();
}

} // namespace

QStringList LinkedLibraries()
{
    // qVersion gives the Qt loaded at run time, which can be newer than the one compiled against.
    QStringList Libraries{QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()))};
    Libraries << AnimationLibraries() << VideoLibraries() << SoundFileLibrary() << BrailleLibrary();
    return Libraries;
}

QString AboutText()
{
    // GAUSSBELL_VERSION has to be a string literal, since it is joined to its neighbours at
    // compile time. The arg call at the end binds to the last translated text alone, the one with
    // %1.
    return QStringLiteral("gaussbell " GAUSSBELL_VERSION "\n\n") +
           QCoreApplication::translate("AboutBox",
                                       "Animates a growing Gaussian bell as a 3-D line chart.") +
           QStringLiteral("\n\n") +
           QCoreApplication::translate(
               "AboutBox",
               "Copyright © 2026 gaussbell developers. gaussbell is free software: you can "
               "redistribute it and/or modify it under the terms of the GNU General Public "
               "License, version 3 or (at your option) any later version (GPL-3.0-or-later). It "
               "comes with no warranty.") +
           QStringLiteral("\n\n") +
           QCoreApplication::translate("AboutBox", "Built on: %1.")
               .arg(LinkedLibraries().join(u"; "));
}

QString LicenceText()
{
    QFile Licence(QStringLiteral(":/LICENSE"));
    // On failure the result is an empty string, and ShowLicence then opens with no text.
    if (!Licence.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(Licence.readAll());
}

void ShowAbout(QWidget* Parent)
{
    QMessageBox Box(Parent);
    Box.setWindowTitle(QCoreApplication::translate("AboutBox", "About gaussbell"));
    Box.setIcon(QMessageBox::Information);
    Box.setText(AboutText());
    QPushButton* Licence =
        Box.addButton(QCoreApplication::translate("AboutBox", "Licence…"), QMessageBox::HelpRole);
    Box.addButton(QMessageBox::Close);
    Box.setDefaultButton(QMessageBox::Close);
    // After the licence the box comes back, for the libraries to be read on.
    while (true) {
        Box.exec();
        // Any button ends exec, so the loop tells them apart by pointer: Licence shows the text
        // and goes round again, while Close or Escape leaves.
        if (Box.clickedButton() != Licence)
            break;
        ShowLicence(Parent);
    }
}
