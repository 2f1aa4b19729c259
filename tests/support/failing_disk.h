// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that fills up or refuses a finished file, for the files of one folder, without root:
// while a TFailingDisk lives, the writes into files of its folder take the bytes the disk has
// left and then fail with ENOSPC ("No space left on device"), as a disk that fills up does, or
// the finished file cannot take its name there (EACCES, "Permission denied"), as in a folder
// that refuses it. failing_disk.cpp, linked into a test binary (the library failing_disk),
// replaces the C library's write, linkat and rename, through which Qt writes a file and puts it
// in place, with ones that ask the fault of the moment first and pass every other call on. The
// writer under test is the program's own, unchanged. One at a time.
#pragma once

#include <QString>

struct TDiskFault {
    enum class TKind {
        // The folder's files take Bytes more, then every write fails: the first write past
        // them is taken in part, as on a disk that fills up.
        Full,
        // The file written cannot take its name in the folder: the commit fails.
        NameRefused,
    };
    TKind Kind = TKind::Full;
    long long Bytes = 0; // Full only
};

class TFailingDisk {
public:
    TFailingDisk(const QString& Folder, const TDiskFault& Fault);
    ~TFailingDisk();
    TFailingDisk(const TFailingDisk&) = delete;
    TFailingDisk& operator=(const TFailingDisk&) = delete;
};
