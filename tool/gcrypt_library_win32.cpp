#include "tool/gcrypt_calls.h"

// The Windows program carries its own copy of the library, linked in
// statically, so that it needs no DLL beside it.
namespace {
const GcryptCalls calls{gcry_check_version, gcry_control, gcry_md_open, gcry_md_enable,
                        gcry_md_write,      gcry_md_read, gcry_md_close};
}  // namespace

const GcryptCalls* loadGcrypt() {
    return &calls;
}
