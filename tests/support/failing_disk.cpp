// SPDX-License-Identifier: GPL-3.0-or-later
// write, linkat and rename as on a failing disk (failing_disk.h).
#include "failing_disk.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> Active{false};
TDiskFault::TKind Kind = TDiskFault::TKind::Full;
std::atomic<long long> BytesLeft{0};
std::string Folder; // with a slash at its end

// Whether Path lies in the failing folder.
bool InFolder(const char* Path)
{
    return Path && std::strncmp(Path, Folder.c_str(), Folder.size()) == 0;
}

// Whether the file open as Descriptor lies in the failing folder, named or not: the kernel's
// link of the descriptor names it ("/folder/#123 (deleted)" for a file of no name yet).
bool InFolder(int Descriptor)
{
    char Link[64];
    std::snprintf(Link, sizeof Link, "/proc/self/fd/%d", Descriptor);
    char Path[PATH_MAX];
    const ssize_t Length = ::readlink(Link, Path, sizeof Path - 1);
    if (Length <= 0)
        return false;
    Path[Length] = '\0';
    return InFolder(Path);
}

template <typename TCall> TCall Next(const char* Name)
{
    return reinterpret_cast<TCall>(::dlsym(RTLD_NEXT, Name));
}

} // namespace

TFailingDisk::TFailingDisk(const QString& Path, const TDiskFault& Fault)
{
    Folder = QFile::encodeName(QDir(Path).canonicalPath()).toStdString() + '/';
    Kind = Fault.Kind;
    BytesLeft = Fault.Bytes;
    Active = true;
}

TFailingDisk::~TFailingDisk()
{
    Active = false;
}

extern "C" ssize_t write(int Descriptor, const void* Data, size_t Size)
{
    using TWrite = ssize_t (*)(int, const void*, size_t);
    static const auto Real = Next<TWrite>("write");
    if (!Active || Kind != TDiskFault::TKind::Full || !InFolder(Descriptor))
        return Real(Descriptor, Data, Size);
    const long long Left = BytesLeft;
    if (Left <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t Written = Real(Descriptor, Data, std::min<size_t>(Size, size_t(Left)));
    if (Written > 0)
        BytesLeft -= Written;
    return Written;
}

extern "C" int linkat(int FromFolder, const char* From, int ToFolder, const char* To, int Flags)
{
    using TLinkAt = int (*)(int, const char*, int, const char*, int);
    static const auto Real = Next<TLinkAt>("linkat");
    if (Active && Kind == TDiskFault::TKind::NameRefused && InFolder(To)) {
        errno = EACCES;
        return -1;
    }
    return Real(FromFolder, From, ToFolder, To, Flags);
}

extern "C" int rename(const char* From, const char* To)
{
    using TRename = int (*)(const char*, const char*);
    static const auto Real = Next<TRename>("rename");
    if (Active && Kind == TDiskFault::TKind::NameRefused && InFolder(To)) {
        errno = EACCES;
        return -1;
    }
    return Real(From, To);
}
