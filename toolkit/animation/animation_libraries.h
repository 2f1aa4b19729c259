// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries the animation writers are built on, with their versions, for the program's
// About box: each as the library tells it at run time where it can (libimagequant, libwebp), as
// its header gave it at build time where it cannot (giflib has no call for it).
#pragma once

#include <QStringList>

// "giflib 5.2.1", "libimagequant 2.17.0", "libwebp 1.2.4", one a library.
[[nodiscard]] QStringList AnimationLibraries();
