/*
 * Keeps typed values in a map and can play out a process death at a chosen write. Each setter asks
 * write_allowed() first, then replaces the value, type included, and counts it as unflushed.
 * Getters convert from whatever type was stored last.
 */
#include "engine/ports/null/memory_store.h"

#include "engine/store/value_conversion.h"

namespace eng {

using store_detail::read_as_bool;
using store_detail::read_as_int;
using store_detail::read_as_text;

bool MemoryStore::get_bool(const std::string& key, bool def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    return read_as_bool(it->second.type, it->second.i, it->second.s);
}

int64_t MemoryStore::get_int(const std::string& key, int64_t def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    return read_as_int(it->second.type, it->second.i, it->second.s);
}

std::string MemoryStore::get_string(const std::string& key, const std::string& def) {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    return read_as_text(it->second.type, it->second.i, it->second.s);
}

// A negative count means no death is planned. With 2 set, the first write lowers it to 1 and
// passes; the second lowers it to 0 and is refused, as are later ones while it stays 0.
bool MemoryStore::write_allowed() {
    if (writes_until_death_ < 0) return true;
    if (writes_until_death_ > 0) --writes_until_death_;
    return writes_until_death_ > 0;
}

void MemoryStore::set_bool(const std::string& key, bool v) {
    if (!write_allowed()) return;
    values_[key] = Value{Type::Bool, v ? 1 : 0, {}};
    ++unflushed_;
}

void MemoryStore::set_int(const std::string& key, int64_t v) {
    if (!write_allowed()) return;
    values_[key] = Value{Type::Int, v, {}};
    ++unflushed_;
}

void MemoryStore::set_string(const std::string& key, const std::string& v) {
    if (!write_allowed()) return;
    values_[key] = Value{Type::Text, 0, v};
    ++unflushed_;
}

bool MemoryStore::has(const std::string& key) { return values_.count(key) != 0; }

void MemoryStore::commit() {
    if (dead()) return;
    // With no death planned the copy is skipped, since die_at_write() takes its own snapshot.
    if (writes_until_death_ > 0) committed_ = values_;
    ++flushes_;
    unflushed_ = 0;
}

}  // namespace eng
