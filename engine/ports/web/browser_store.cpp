/*
 * Fills a memory store from the browser's saved entries, then sends later writes back in batches.
 * The constructor reads a JSON list of [key, type, value] string triples. After that each setter
 * updates the memory store and notes the write in pending_, which commit() hands over in the same
 * form.
 */
#include "engine/ports/web/browser_store.h"

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/ports/web/js_bindings.h"
#include "engine/store/value_conversion.h"

namespace eng {

BrowserStore::BrowserStore() {
    char* raw = skr_store_load();
    // With exceptions off, malformed text gives a discarded value that is no array, so the store
    // starts empty.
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
        if (type == "bool") {
            // The base setters are named outright because the overrides would note each loaded
            // entry as a new write.
            MemoryStore::set_bool(key, value != "0");
        } else if (type == "int") {
            MemoryStore::set_int(key, store_detail::parse_leading_int(value));
        } else if (type == "text") {
            MemoryStore::set_string(key, value);
        } else {
            ++skipped_;
        }
    }
    MemoryStore::commit();
}

void BrowserStore::note(const std::string& key, const char* type, const std::string& value) {
    // A second write to a key replaces the first, so a batch carries only its latest value and
    // type.
    pending_[key] = {type, value};
}

void BrowserStore::commit() {
    MemoryStore::commit();
    if (pending_.empty()) return;
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [key, typed] : pending_) entries.push_back({key, typed.first, typed.second});
    const bool kept = skr_store_commit(entries.dump().c_str()) != 0;
    set_saving_works(kept);
    if (kept) {
        pending_.clear();
        reported_refusal_ = false;
        return;
    }
    if (reported_refusal_) return;
    reported_refusal_ = true;
    std::cerr << "skorrath: the browser refuses to keep the save (its storage for this site is "
                 "full or switched off); the game keeps trying\n";
}

void BrowserStore::set_bool(const std::string& key, bool v) {
    MemoryStore::set_bool(key, v);
    note(key, "bool", v ? "1" : "0");
}

void BrowserStore::set_int(const std::string& key, int64_t v) {
    MemoryStore::set_int(key, v);
    note(key, "int", std::to_string(v));
}

void BrowserStore::set_string(const std::string& key, const std::string& v) {
    MemoryStore::set_string(key, v);
    note(key, "text", v);
}

}  // namespace eng
