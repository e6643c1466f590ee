/*
 * Converts a stored value from the type it was written with to the type the reader asks for. The
 * type decides whether `number` (bool and int) or `text` counts; the other is ignored.
 */
#include "engine/store/value_conversion.h"

#include <cstdlib>

namespace eng::store_detail {

// "12abc" gives 12, " -7" gives -7 and "abc" gives 0.
int64_t parse_leading_int(const std::string& text) {
    // strtoll already saturates at the 64-bit limits and returns 0 when no digits lead the text.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int64_t>(v);
}

bool read_as_bool(KeyValueStore::Type type, int64_t number, const std::string& text) {
    // Text goes through its number, so "2" is true, while "0" and "true" are both false.
    return read_as_int(type, number, text) != 0;
}

int64_t read_as_int(KeyValueStore::Type type, int64_t number, const std::string& text) {
    switch (type) {
        case KeyValueStore::Type::Bool:
            return number != 0 ? 1 : 0;
        case KeyValueStore::Type::Int:
            return number;
        case KeyValueStore::Type::Text:
            return parse_leading_int(text);
    }
    return 0;
}

std::string read_as_text(KeyValueStore::Type type, int64_t number, const std::string& text) {
    switch (type) {
        case KeyValueStore::Type::Bool:
            return number != 0 ? "1" : "0";
        case KeyValueStore::Type::Int:
            return std::to_string(number);
        case KeyValueStore::Type::Text:
            return text;
    }
    return text;
}

}  // namespace eng::store_detail
