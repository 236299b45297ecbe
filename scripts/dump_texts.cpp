// For scripts/make-texts.sh: writes each text's name, one a line, to
// DIR/names, and its Japanese form to DIR/N (N from 0, in the catalogue's
// order), exactly as the catalogue holds it.
#include <cstdio>
#include <cstring>

#include "words/texts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    char path[4096];
    std::snprintf(path, sizeof path, "%s/names", argv[1]);
    std::FILE* names = std::fopen(path, "w");
    if (names == nullptr) {
        return 1;
    }
    for (int i = 0; i < texts::kCount; ++i) {
        const texts::Entry& e = texts::entry(static_cast<texts::Id>(i));
        std::fprintf(names, "%s\n", e.name);
        std::snprintf(path, sizeof path, "%s/%d", argv[1], i);
        std::FILE* form = std::fopen(path, "wb");
        if (form == nullptr ||
            std::fwrite(e.japanese, 1, std::strlen(e.japanese), form) != std::strlen(e.japanese)) {
            return 1;
        }
        std::fclose(form);
    }
    return std::fclose(names) == 0 ? 0 : 1;
}
