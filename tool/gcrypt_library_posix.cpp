#include <dlfcn.h>

#include "tool/gcrypt_calls.h"

namespace {

GcryptCalls calls;
bool tried = false;
bool loaded = false;

template <typename F>
bool find(void* library, const char* name, F& out) {
    void* address = dlsym(library, name);
    out = reinterpret_cast<F>(address);
    return address != nullptr;
}

}  // namespace

const GcryptCalls* loadGcrypt() {
    if (!tried) {
        tried = true;
        // The soname of the library's stable interface, which the package
        // depends on; never unloaded, as the process may hash again.
        void* library = dlopen("libgcrypt.so.20", RTLD_NOW | RTLD_LOCAL);
        loaded = library != nullptr && find(library, "gcry_check_version", calls.checkVersion) &&
                 find(library, "gcry_control", calls.control) &&
                 find(library, "gcry_md_open", calls.mdOpen) &&
                 find(library, "gcry_md_enable", calls.mdEnable) &&
                 find(library, "gcry_md_write", calls.mdWrite) &&
                 find(library, "gcry_md_read", calls.mdRead) &&
                 find(library, "gcry_md_close", calls.mdClose);
    }
    return loaded ? &calls : nullptr;
}
