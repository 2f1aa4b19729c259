// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all. Every file the program saves goes through
// WriteWholeFile: pictures now, and whatever is written later. A full disk, a broken
// medium or a folder that refuses the file never leaves a cut file behind, and never
// replaces a good file with a broken one.
#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes the file's content to Device; false with Error set when it cannot.
using TWriteBody = std::function<bool(QIODevice& Device, QString& Error)>;

// Writes FileName whole or not at all, through QSaveFile: every write must be taken in full,
// then flushed and committed; any shortfall is a failure. On failure the target is exactly as
// it was (absent, or the old file byte for byte) and Error says why in the system's words
// (e.g. "No space left on device").
//
// Why the checks: QSaveFile::commit() reports success when the last buffered write fails as
// the file is closed, and after a write the file took only in part (QSvgGenerator writes its
// whole body in one call and ignores what was not taken). Body writes to a device that
// forwards to the QSaveFile and notes any write not taken whole; the buffered rest is
// flushed and its error state read before the commit.
[[nodiscard]] bool WriteWholeFile(const QString& FileName, const TWriteBody& Body, QString& Error);
