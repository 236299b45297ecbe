#ifndef TESTS_SUPPORT_JSON_H
#define TESTS_SUPPORT_JSON_H

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace support {

// Just enough JSON to read the tool's report back field by field in a test:
// objects, arrays, strings (with \u escapes kept as UTF-8), numbers, true,
// false and null. A text that is not JSON gives no value at all.
struct Json {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    const Json& operator[](const std::string& key) const {
        static const Json missing;
        const auto it = fields.find(key);
        return it == fields.end() ? missing : it->second;
    }
    const Json& operator[](std::size_t index) const {
        static const Json missing;
        return index < items.size() ? items[index] : missing;
    }
    bool isNull() const { return type == Type::Null; }
    long long integer() const { return static_cast<long long>(number); }
    std::size_t size() const { return type == Type::Object ? fields.size() : items.size(); }
};

std::optional<Json> parseJson(const std::string& text);

}  // namespace support

#endif
