#pragma once
// The path the system gives for an open file (links resolved), for the libraries that inject
// a failing disk under chosen files.

#include <climits>
#include <cstdio>
#include <unistd.h>

// Puts the path of the file open as fd into path; false when the system gives none.
inline bool OpenFilePath(int fd, char (&path)[PATH_MAX])
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0)
        return false;
    path[n] = '\0';
    return true;
}
