// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all. Every file the program saves goes through
// WriteWholeFile: pictures, animations, and whatever is written later. A full disk, a broken
// medium or a folder that refuses the file never leaves a cut file behind, and never
// replaces a good file with a broken one.
#pragma once

#include "terror.h"

#include <QString>

#include <functional>

class QIODevice;

// Writes the file's content to Device; an error when it cannot.
using TWriteBody = std::function<TError(QIODevice& Device)>;
// Asked after the body and once more just before the file takes the target's place: true
// when the user has cancelled meanwhile.
using TCancelled = std::function<bool()>;

// Writes FileName whole or not at all, through QSaveFile: every write must be taken in full,
// then flushed and committed; any shortfall is a failure. On failure, or when Cancelled says
// so before the commit, the target is exactly as it was (absent, or the old file byte for
// byte) and the error gives the system's reason (e.g. "No space left on device"). A file
// replaced keeps its permissions.
//
// A target that exists and is not a regular file (a FIFO, a terminal, a device, a socket,
// directly or through a symbolic link) cannot be replaced, and is not: the content is
// written into it in place, as a stream, and a failure there is reported the same way.
//
// Why the checks: QSaveFile::commit() reports success when the last buffered write fails as
// the file is closed, and after a write the file took only in part (QSvgGenerator writes its
// whole body in one call and ignores what was not taken). Body writes to a device that
// forwards to the file and notes any write not taken whole; the buffered rest is flushed and
// its error state read before the commit.
[[nodiscard]] TError WriteWholeFile(const QString& FileName, const TWriteBody& Body,
                                    const TCancelled& Cancelled = {});

// For a process that is ended at once, from a signal handler (async-signal-safe): removes the
// temporary file a WriteWholeFile in progress writes, so that an unfinished file leaves nothing
// behind. The target is not touched: it is still the old file, or absent. Where the system
// can, QSaveFile's temporary file has no name until the commit (Linux's O_TMPFILE) and goes
// with the process anyway; where it cannot, it lies beside the target under a name of its own,
// which WriteWholeFile notes (on Linux) when it opens it and forgets once it is done.
void RemoveUnfinishedFile();

// Writes the content into the process's standard output, as into a stream above: a pipe, or a
// file the shell opened, in place. Every write must be taken whole, and the rest is flushed
// and checked; a failure gives the system's reason ("Broken pipe", "No space left on
// device"). What was written before a failure stays written: there is nothing to put back.
[[nodiscard]] TError WriteStandardOutput(const TWriteBody& Body);
