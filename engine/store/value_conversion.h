#pragma once

#include <cstdint>
#include <string>

#include "engine/store/kv_store.h"

namespace eng::store_detail {

// The cross-type read rules every store shares, so MemoryStore and SqliteStore cannot drift apart.
// A stored value is (type, number, text); only the member matching the type is meaningful.

// Leading decimal number of the text, as strtoll reads it: optional spaces and sign, then digits.
// No digits gives 0; a number beyond the 64-bit range saturates rather than wrapping, so an
// oversized gold text never turns into a small or negative amount.
int64_t parse_leading_int(const std::string& text);

bool read_as_bool(KeyValueStore::Type type, int64_t number, const std::string& text);
int64_t read_as_int(KeyValueStore::Type type, int64_t number, const std::string& text);
std::string read_as_text(KeyValueStore::Type type, int64_t number, const std::string& text);

}  // namespace eng::store_detail
