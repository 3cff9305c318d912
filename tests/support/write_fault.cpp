// See write_fault.h.
#include "write_fault.h"

#include "open_file_path.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
// None passes every call, Full counts the bytes of chosen files against g_room, and Sync fails
// only their syncs.
enum class Fault { None, Full, Sync };

// Compared over its own length with strncmp, so a folder path ending in "/" takes every file below
// it.
char g_prefix[PATH_MAX];
std::atomic<Fault> g_fault{Fault::None};
std::mutex g_counting;        // the bytes written so far, shared by every thread
long long g_room = 0;         // bytes the chosen files may still take (Full)
std::atomic<int> g_failures{0};
std::atomic<int> g_writes{0};

bool isChosen(int fd)
{
    char target[PATH_MAX];
    return OpenFilePath(fd, target) && std::strncmp(target, g_prefix, std::strlen(g_prefix)) == 0;
}

void arm(Fault fault, const char* prefix, long long room)
{
    // As in the read fault, the mode goes to None while prefix, room and counters are reset, and
    // is set last.
    g_fault = Fault::None;
    std::snprintf(g_prefix, sizeof g_prefix, "%s", prefix);
    {
        const std::lock_guard<std::mutex> lock(g_counting);
        g_room = room;
    }
    g_failures = 0;
    g_writes = 0;
    g_fault = fault;
}

// How many of count bytes a write to fd may pass: count when fd is not chosen, fewer or none
// (-1, errno set) when the disk is full.
long long allowed(int fd, size_t count)
{
    // The mode is read once so one call keeps one mode even if another thread rearms meanwhile.
    const Fault fault = g_fault;
    if (fault == Fault::None || !isChosen(fd))
        return (long long)count;
    // Counted in Sync mode as well, and before the room check, so writes refused in Full mode
    // count too.
    ++g_writes;
    if (fault != Fault::Full)
        return (long long)count;
    const std::lock_guard<std::mutex> lock(g_counting);
    // A write of zero bytes passes even when no room is left.
    if (g_room <= 0 && count > 0) {
        ++g_failures;
        errno = ENOSPC;
        return -1;
    }
    // Example: room 100 and count 512 pass 100 bytes and leave room 0, so the next non-empty write
    // fails with ENOSPC.
    const long long passed = (long long)count < g_room ? (long long)count : g_room;
    g_room -= passed;
    return passed;
}

int syncUnlessFailing(int fd, long number)
{
    // In Sync mode a chosen file's sync fails with EIO without reaching the system; all other
    // syncs reach it.
    if (g_fault == Fault::Sync && isChosen(fd)) {
        ++g_failures;
        errno = EIO;
        return -1;
    }
    return (int)syscall(number, fd);
}
} // namespace

extern "C" {

void kn_disk_full_arm(const char* prefix, long long after)
{
    // The `after` bytes become the room the chosen files may still take.
    arm(Fault::Full, prefix, after);
}

void kn_sync_fault_arm(const char* prefix)
{
    // The room is not consulted in Sync mode, so 0 is passed.
    arm(Fault::Sync, prefix, 0);
}

void kn_write_fault_disarm(void)
{
    g_fault = Fault::None;
}

int kn_write_fault_failures(void)
{
    return g_failures;
}

int kn_write_fault_writes(void)
{
    return g_writes;
}

ssize_t write(int fd, const void* buffer, size_t count)
{
    const long long n = allowed(fd, count);
    if (n < 0)
        return -1;
    return syscall(SYS_write, fd, buffer, (size_t)n);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
    const long long n = allowed(fd, count);
    if (n < 0)
        return -1;
    // pwrite and pwrite64 both go to the same system call with the offset unchanged.
    return syscall(SYS_pwrite64, fd, buffer, (size_t)n, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset)
{
    const long long n = allowed(fd, count);
    if (n < 0)
        return -1;
    return syscall(SYS_pwrite64, fd, buffer, (size_t)n, offset);
}

int fsync(int fd)
{
    return syncUnlessFailing(fd, SYS_fsync);
}

int fdatasync(int fd)
{
    return syncUnlessFailing(fd, SYS_fdatasync);
}

} // extern "C"
