#ifndef TESTS_SUPPORT_CASE_NAME_H
#define TESTS_SUPPORT_CASE_NAME_H

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace support {

// Names a table row after its "what" field, so that a failure says which row.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& row) const {
        std::string name;
        for (const char* p = row.param.what; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    }
};

// Prints a table row as its "what" field where gtest would dump its bytes.
// Test files bring it in with a using-declaration so that lookup finds it.
template <typename Case>
auto operator<<(std::ostream& os, const Case& row) -> decltype(row.what, os) {
    return os << row.what;
}

}  // namespace support

#endif
