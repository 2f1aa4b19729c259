// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_picture_size.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QWidget>

#include <utility>

namespace {

// A side's field: whole pixels, 1 to the largest side a format takes.
QSpinBox* SideField(QWidget& Parent, int Value)
{
    auto* Field = new QSpinBox(&Parent);
    Field->setRange(1, MaxPictureSide);
    Field->setValue(Value);
    //: After the number of a picture's width or height in the size dialog.
    Field->setSuffix(QCoreApplication::translate("TPictureSizeMenu", " pixels"));
    return Field;
}

} // namespace

QString PictureSizeText(const QSize& Pixels)
{
    //: A picture's size: width × height, in pixels.
    return QCoreApplication::translate("TPictureSizeMenu", "%1 × %2")
        .arg(Pixels.width())
        .arg(Pixels.height());
}

QSize AskPictureSize(QWidget* Parent, const QSize& Proposed)
{
    QDialog Dialog(Parent);
    Dialog.setWindowTitle(QCoreApplication::translate("TPictureSizeMenu", "Picture size"));
    auto* Layout = new QFormLayout(&Dialog);
    QSpinBox* Width = SideField(Dialog, Proposed.width());
    QSpinBox* Height = SideField(Dialog, Proposed.height());
    // Labels with a buddy: a screen reader names each field by its label, and Alt with the
    // underlined letter goes to it.
    Layout->addRow(QCoreApplication::translate("TPictureSizeMenu", "&Width:"), Width);
    Layout->addRow(QCoreApplication::translate("TPictureSizeMenu", "&Height:"), Height);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    Layout->addRow(Buttons);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    // The width's digits selected, so typing replaces them.
    Width->setFocus();
    Width->selectAll();
    if (Dialog.exec() != QDialog::Accepted)
        return {};
    return {Width->value(), Height->value()};
}

TPictureSizeMenu::TPictureSizeMenu(QWidget& Chart, std::function<QSize()> Shown,
                                   std::function<void(const QSize&)> Chosen)
    : m_chart(Chart), m_shownSize(std::move(Shown)), m_tell(std::move(Chosen)),
      m_menu(new QMenu(QCoreApplication::translate("TPictureSizeMenu", "Picture size"), &Chart)),
      m_group(new QActionGroup(m_menu)), m_shown(m_menu->addAction(QString())), m_other(nullptr)
{
    m_shown->setCheckable(true);
    m_group->addAction(m_shown);
    QObject::connect(m_shown, &QAction::triggered, m_menu, [this] { Choose({}); });
    for (const QSize& Preset : PresetPictureSizes) {
        QAction* Item = m_menu->addAction(PictureSizeText(Preset));
        Item->setCheckable(true);
        Item->setData(Preset);
        m_group->addAction(Item);
        QObject::connect(Item, &QAction::triggered, m_menu, [this, Preset] { Choose(Preset); });
    }
    m_other = m_menu->addAction(QString());
    m_other->setCheckable(true);
    m_group->addAction(m_other);
    // Asked once the menu has closed: a dialog opened from inside the menu's own handling
    // would open before the window the menu goes back to, and lose the focus to it.
    QObject::connect(
        m_other, &QAction::triggered, m_menu, [this] { AskOther(); }, Qt::QueuedConnection);
    // The chart's size changes with the window's zoom: the first item names it as it is.
    QObject::connect(m_menu, &QMenu::aboutToShow, m_menu, [this] { Sync(); });
    Sync();
}

void TPictureSizeMenu::Choose(const QSize& Pixels)
{
    m_chosen = Pixels;
    Sync();
    m_tell(Pixels);
}

void TPictureSizeMenu::AskOther()
{
    const QSize Proposed = m_chosen.isEmpty() ? m_shownSize() : m_chosen;
    const QSize Typed = AskPictureSize(&m_chart, Proposed);
    if (Typed.isEmpty()) {
        Sync(); // the check goes back to the size still chosen
        return;
    }
    Choose(Typed);
}

void TPictureSizeMenu::Sync()
{
    //: The picture size item for the chart's own size on screen: "As shown (400 × 250)".
    m_shown->setText(QCoreApplication::translate("TPictureSizeMenu", "As shown (%1)")
                         .arg(PictureSizeText(m_shownSize())));
    QAction* Checked = m_chosen.isEmpty() ? m_shown : nullptr;
    for (QAction* Item : m_group->actions())
        if (!m_chosen.isEmpty() && Item->data().toSize() == m_chosen)
            Checked = Item;
    const bool Typed = Checked == nullptr;
    //: The picture size item that asks for a size; with a size typed before, it names it.
    m_other->setText(Typed ? QCoreApplication::translate("TPictureSizeMenu", "Other size (%1)…")
                                 .arg(PictureSizeText(m_chosen))
                           : QCoreApplication::translate("TPictureSizeMenu", "Other size…"));
    (Typed ? m_other : Checked)->setChecked(true);
}
