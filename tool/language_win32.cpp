#include <windows.h>

#include "words/language.h"

namespace language::platform {

texts::Language userLanguage() {
    // The language the user reads Windows in, whatever the format of
    // numbers and dates or the code page.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? texts::Language::Japanese
                                                                      : texts::Language::English;
}

}  // namespace language::platform
