// SPDX-License-Identifier: GPL-3.0-or-later
#include "terror.h"

TError TError::OutOfMemory()
{
    return {TKind::OutOfMemory, QStringLiteral("Out of memory.")};
}
