#ifndef TESTS_SUPPORT_SHIFT_JIS_H
#define TESTS_SUPPORT_SHIFT_JIS_H

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

// POSIX only: UTF-8 text as a Shift_JIS terminal shows it, in code page 932,
// converted by the C library rather than by the tool's own table.
namespace support {

inline std::string toShiftJis(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no CP932 converter";
        return "";
    }
    std::string in = utf8;
    std::string out(2 * in.size() + 16, '\0');
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    EXPECT_NE(iconv(cd, &from, &fromLeft, &to, &toLeft), static_cast<std::size_t>(-1)) << utf8;
    iconv_close(cd);
    out.resize(out.size() - toLeft);
    return out;
}

}  // namespace support

#endif
