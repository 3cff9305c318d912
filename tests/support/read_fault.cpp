// See read_fault.h.
#include "read_fault.h"

#include "open_file_path.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
// The path whose reads fail, as the system names the open file; it is compared only while g_armed
// is true.
char g_path[PATH_MAX];
long long g_after = 0;
std::atomic<bool> g_armed{false};
std::atomic<int> g_failures{0};

bool isTarget(int fd)
{
    char target[PATH_MAX];
    return OpenFilePath(fd, target) && std::strcmp(target, g_path) == 0;
}

// Runs when the library is loaded, before main, so an LD_PRELOAD run is armed from its first read;
// both variables must be non-empty, and atoll gives 0 for text that is no number, which fails
// every read.
__attribute__((constructor)) void armFromEnvironment()
{
    const char* path = std::getenv("KN_READ_FAULT_PATH");
    const char* after = std::getenv("KN_READ_FAULT_AFTER");
    if (path && *path && after && *after)
        kn_read_fault_arm(path, std::atoll(after));
}
} // namespace

extern "C" {

void kn_read_fault_arm(const char* path, long long after)
{
    // Disarming first lets reads in other threads pass untouched while the path and offset are
    // rewritten; arming again last makes them see the new pair.
    g_armed = false;
    std::snprintf(g_path, sizeof g_path, "%s", path);
    g_after = after;
    g_failures = 0;
    g_armed = true;
}

void kn_read_fault_disarm(void)
{
    g_armed = false;
}

int kn_read_fault_failures(void)
{
    return g_failures;
}

ssize_t read(int fd, void* buffer, size_t count)
{
    if (g_armed && isTarget(fd)) {
        // The cut is judged by the descriptor's current offset; where lseek fails, as on a pipe,
        // the read passes whole.
        const off_t at = lseek(fd, 0, SEEK_CUR);
        if (at >= 0) {
            if (at >= g_after) {
                ++g_failures;
                errno = EIO;
                return -1;
            }
            // Example: after 4096, offset 4000, count 512 gives count 96, so this read returns the
            // 96 bytes before the cut and the next, at 4096, fails.
            if ((long long)count > g_after - at)
                count = (size_t)(g_after - at);
        }
    }
    // The system call is made directly, since this read stands in for the C library's own.
    return syscall(SYS_read, fd, buffer, count);
}

} // extern "C"
