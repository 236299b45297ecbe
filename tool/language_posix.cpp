#include <cstdlib>

#include "words/language.h"

namespace language::platform {

texts::Language userLanguage() {
    // The order the C library takes the messages' locale in; the locale is
    // never set for this, so nothing else the process prints changes.
    const char* const variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* variable : variables) {
        const char* name = std::getenv(variable);
        if (name == nullptr || name[0] == '\0') {
            continue;
        }
        // language[_territory][.codeset][@modifier]: only the language
        // counts, and it is the whole of "ja", not the start of a longer
        // code.
        const bool japanese =
            name[0] == 'j' && name[1] == 'a' &&
            (name[2] == '\0' || name[2] == '_' || name[2] == '.' || name[2] == '@');
        return japanese ? texts::Language::Japanese : texts::Language::English;
    }
    return texts::Language::English;
}

}  // namespace language::platform
