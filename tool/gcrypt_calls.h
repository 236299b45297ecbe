#ifndef TOOL_GCRYPT_CALLS_H
#define TOOL_GCRYPT_CALLS_H

#include <gcrypt.h>

// The few calls of libgcrypt that the checksums need, reached through this
// table so that the library is loaded only by a run that asks for checksums:
// a run without them starts and costs exactly what it did before there were
// any. Where and how the library is found is each platform's, in
// tool/gcrypt_library_*.cpp.
struct GcryptCalls {
    const char* (*checkVersion)(const char*);
    gcry_error_t (*control)(enum gcry_ctl_cmds, ...);
    gcry_error_t (*mdOpen)(gcry_md_hd_t*, int, unsigned int);
    gcry_error_t (*mdEnable)(gcry_md_hd_t, int);
    void (*mdWrite)(gcry_md_hd_t, const void*, size_t);
    unsigned char* (*mdRead)(gcry_md_hd_t, int);
    void (*mdClose)(gcry_md_hd_t);
};

// The library's calls, the library loaded on the first call; null when it
// cannot be had.
const GcryptCalls* loadGcrypt();

#endif
