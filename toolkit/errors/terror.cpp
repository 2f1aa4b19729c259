// SPDX-License-Identifier: GPL-3.0-or-later
#include "terror.h"

#include <QCoreApplication>

// Pairs the OutOfMemory kind with a reason translated at each call.
TError TError::OutOfMemory()
{
    return {TKind::OutOfMemory, QCoreApplication::translate("TError", "Out of memory.")};
}
