// SPDX-License-Identifier: GPL-3.0-or-later
// Where the size control draws a part of itself (an arrow, the text field), found
// through its style as the control hit-tests it, so clicks land as a user's would.
#pragma once

#include "tspinedit.h"

#include <QRect>
#include <QStyle>
#include <QStyleOptionSpinBox>

[[nodiscard]] inline QRect SpinPartRect(const TSpinEdit& Spin, QStyle::SubControl Part)
{
    QStyleOptionSpinBox Option;
    Option.initFrom(&Spin);
    Option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                         QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    Option.buttonSymbols = Spin.buttonSymbols();
    Option.frame = Spin.hasFrame();
    return Spin.style()->subControlRect(QStyle::CC_SpinBox, &Option, Part, &Spin);
}
