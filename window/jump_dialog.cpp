// SPDX-License-Identifier: GPL-3.0-or-later
#include "jump_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

// Asks for a frame, a series and an X in three spin boxes. Prepare has to run before the dialog is
// shown, as it sets the ranges and the starting values; Place reads the answers back. The form
// must stay the layout's first item, because Prepare finds it there by index.
TJumpDialog::TJumpDialog(QWidget* Parent)
    : QDialog(Parent), m_frame(new QSpinBox(this)), m_series(new QSpinBox(this)),
      m_point(new QSpinBox(this))
{
    setWindowTitle(tr("Go to"));
    auto* Fields = new QFormLayout;
    Fields->addRow(tr("&Frame:"), m_frame);
    Fields->addRow(tr("&Series:"), m_series);
    Fields->addRow(tr("&X:"), m_point);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Fields);
    Layout->addWidget(Buttons);
}

void TJumpDialog::Prepare(TJumpPlace From, std::int32_t Frames, int Series, int Points)
{
    // A field without a choice is left out, its label with it.
    auto* Fields = static_cast<QFormLayout*>(layout()->itemAt(0)->layout());
    m_hasFrame = Frames > 0;
    Fields->setRowVisible(m_frame, m_hasFrame);
    // Range before value, here and below: a spin box clamps a value to the range it has at that
    // moment.
    m_frame->setRange(1, std::max(Frames, 1));
    m_frame->setValue(From.Frame);
    m_series->setRange(1, std::max(Series, 1));
    // Counted from 0 in TJumpPlace, from 1 in the field: series 2 shows as 3, and Place takes the
    // 1 off again.
    m_series->setValue(From.Series + 1);
    m_point->setRange(0, std::max(Points - 1, 0));
    m_point->setValue(From.Point);
}

void TJumpDialog::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    QSpinBox* First = m_hasFrame ? m_frame : m_series;
    First->setFocus(Qt::OtherFocusReason);
    First->selectAll();
}

TJumpPlace TJumpDialog::Place() const
{
    // A hidden frame field still holds at least 1, so the 0 for no frame is put in here.
    return {m_hasFrame ? m_frame->value() : 0, m_series->value() - 1, m_point->value()};
}
