// SPDX-License-Identifier: GPL-3.0-or-later
// A file system without files of no name, as NFS and older kernels' file systems are: where
// Linux's O_TMPFILE is refused, QSaveFile names its temporary file beside the target, and what
// is left of that name after a forced end can be seen. no_unnamed_files.cpp replaces open64,
// the call through which Qt opens files, with one that fails such an open with EOPNOTSUPP as
// those file systems do, and passes every other open on. Linked into a test binary it refuses
// while a TUnnamedFilesRefused lives; preloaded into the program (LD_PRELOAD, the module
// no_unnamed_files), always.
#pragma once

#include <atomic>

extern std::atomic<bool> UnnamedFilesRefused;

class TUnnamedFilesRefused {
public:
    explicit TUnnamedFilesRefused(bool Refused = true) { UnnamedFilesRefused = Refused; }
    ~TUnnamedFilesRefused() { UnnamedFilesRefused = false; }
    TUnnamedFilesRefused(const TUnnamedFilesRefused&) = delete;
    TUnnamedFilesRefused& operator=(const TUnnamedFilesRefused&) = delete;
};
