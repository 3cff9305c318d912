#pragma once
// A read error injected into one file: every read() of the process passes through this
// library, which fails with EIO the reads of the file at path from byte `after` on (a read
// that crosses that byte returns what lies before it first). For the tests of what a failing
// disk does to a load. It works in two ways:
// - linked into a test binary, before the C library, where the test arms and disarms it;
// - loaded into another program with LD_PRELOAD, armed from the environment:
//   KN_READ_FAULT_PATH=<absolute path> KN_READ_FAULT_AFTER=<bytes>.
// The path is compared with the one the system gives for the open file (links resolved).

#ifdef __cplusplus
extern "C" {
#endif

void kn_read_fault_arm(const char* path, long long after);
void kn_read_fault_disarm(void);
// How many reads it has failed since it was armed.
int kn_read_fault_failures(void);

#ifdef __cplusplus
}
#endif
