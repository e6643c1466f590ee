#pragma once

#include <cstdint>
#include <string>

namespace eng {
class KeyValueStore;
}

namespace skr {

// Every write of the game is committed at once, so a value survives the process being killed
// right after it changed.
void save_int(eng::KeyValueStore& store, const std::string& key, int64_t value);
void save_bool(eng::KeyValueStore& store, const std::string& key, bool value);
void save_text(eng::KeyValueStore& store, const std::string& key, const std::string& value);
// Gold goes to the save as its decimal text.
void save_gold(eng::KeyValueStore& store, uint64_t gold);

}  // namespace skr
