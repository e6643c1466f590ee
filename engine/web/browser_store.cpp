/*
 * Fills the in-memory store from the browser's entries once, at construction, and afterwards
 * mirrors each write back. Setters update memory first, so reads see the new value even when the
 * browser refuses it. An entry is a JSON array of three strings: key, type and value.
 */
#include "engine/web/browser_store.h"

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/store/value_conversion.h"
#include "engine/web/js_bindings.h"

namespace eng {

BrowserStore::BrowserStore() {
    char* raw = skr_store_load();
    // No text counts as an empty list, and malformed JSON gives a non-array value instead of an
    // exception, so both leave the store empty.
    const nlohmann::json entries =
        nlohmann::json::parse(raw ? raw : "[]", nullptr, /*allow_exceptions=*/false);
    std::free(raw);
    if (!entries.is_array()) return;
    for (const auto& e : entries) {
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string() ||
            !e[2].is_string()) {
            ++skipped_;
            continue;
        }
        const std::string key = e[0], type = e[1], value = e[2];
        // Calls the base setters by name, because the overrides would write each entry straight
        // back to the browser.
        if (type == "bool") {
            MemoryStore::set_bool(key, value != "0");
        } else if (type == "int") {
            MemoryStore::set_int(key, store_detail::parse_leading_int(value));
        } else if (type == "text") {
            MemoryStore::set_string(key, value);
        } else {
            ++skipped_;
        }
    }
    MemoryStore::flush();
}

void BrowserStore::keep(const std::string& key, const char* type, const std::string& value) {
    // Later writes are still tried after a refusal; the flag only limits the message to one.
    if (skr_store_put(key.c_str(), type, value.c_str()) || reported_refusal_) return;
    reported_refusal_ = true;
    std::cerr << "skorrath: the browser refuses to keep the save (storage full or switched off);"
                 " progress from now on will not last\n";
}

void BrowserStore::set_bool(const std::string& key, bool v) {
    MemoryStore::set_bool(key, v);
    keep(key, "bool", v ? "1" : "0");
}

void BrowserStore::set_int(const std::string& key, int64_t v) {
    MemoryStore::set_int(key, v);
    keep(key, "int", std::to_string(v));
}

void BrowserStore::set_string(const std::string& key, const std::string& v) {
    MemoryStore::set_string(key, v);
    keep(key, "text", v);
}

}  // namespace eng
