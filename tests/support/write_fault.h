#pragma once
// A disk that fills up, or fails to sync, under chosen files: every write(), pwrite(),
// fsync() and fdatasync() of the process passes through this library, which makes those on
// the files whose path begins with a chosen prefix fail as a failing disk does. For the tests
// of what a full disk does to the working database and the corrected file. Linked into a
// test binary, before the C library, where the test arms and disarms it.
//
// The prefix is compared with the path the system gives for the open file (links resolved).
// A folder's path ending in "/" takes every file in it, the unnamed ones a file is first
// written into before it gets its name (shown as "<folder>/#<number> (deleted)") included.

#ifdef __cplusplus
extern "C" {
#endif

// Writes to the chosen files fail with ENOSPC once `after` bytes have been written to them
// since arming (a write that crosses that count writes what still fits first).
void kn_disk_full_arm(const char* prefix, long long after);
// Syncs (fsync, fdatasync) of the chosen files fail with EIO; their writes pass.
void kn_sync_fault_arm(const char* prefix);
void kn_write_fault_disarm(void);
// How many calls it has failed since it was armed.
int kn_write_fault_failures(void);
// How many write calls reached the chosen files since it was armed (the failed ones too).
int kn_write_fault_writes(void);

#ifdef __cplusplus
}
#endif
