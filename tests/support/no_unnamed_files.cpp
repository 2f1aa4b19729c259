// SPDX-License-Identifier: GPL-3.0-or-later
// open64 as on a file system without files of no name (no_unnamed_files.h).
#undef _FORTIFY_SOURCE // its inline open64 would stand beside this one
#include "no_unnamed_files.h"

#include <cerrno>
#include <cstdarg>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#ifdef GAUSSBELL_REFUSE_ALWAYS
std::atomic<bool> UnnamedFilesRefused{true};
#else
std::atomic<bool> UnnamedFilesRefused{false};
#endif

extern "C" int open64(const char* Path, int Flags, ...)
{
    mode_t Mode = 0;
    const bool Unnamed = (Flags & O_TMPFILE) == O_TMPFILE;
    // The mode comes only with the opens that may make a file.
    if ((Flags & O_CREAT) != 0 || Unnamed) {
        va_list Rest;
        va_start(Rest, Flags);
        Mode = mode_t(va_arg(Rest, int));
        va_end(Rest);
    }
    if (Unnamed && UnnamedFilesRefused) {
        errno = EOPNOTSUPP;
        return -1;
    }
    using TOpen = int (*)(const char*, int, ...);
    static const auto Next = reinterpret_cast<TOpen>(::dlsym(RTLD_NEXT, "open64"));
    if (!Next) {
        errno = ENOSYS;
        return -1;
    }
    return Next(Path, Flags, Mode);
}
