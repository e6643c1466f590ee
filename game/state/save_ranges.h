#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {
class KeyValueStore;
}

namespace skr {

// The bounds of what the game itself can make of each saved number. A value outside them was
// edited or damaged; used as it is it would overflow derived stats and prices or leave the game
// stuck (a dead hero at start, a weapon dealing nothing, a stage with no world).
inline constexpr int32_t kMaxPlayerLevel = 100;
inline constexpr int32_t kMaxUpgradeLevel = 100;  // weapon, shield, fire, ice, thunder
inline constexpr int32_t kMaxMeteorLevel = 10;
inline constexpr int32_t kMaxMagicType = 4;
// One point per level beyond the first: no stat nor unspent pool can pass what level 100 gives.
inline constexpr int32_t kMaxStatPoints = kMaxPlayerLevel - 1;

struct SaveCorrection {
    std::string key;
    int64_t stored = 0;
    int64_t corrected = 0;
};

// Reads saved numbers, bringing each into its range and noting what had to change.
class RangedReader {
  public:
    explicit RangedReader(eng::KeyValueStore& store) : store_(store) {}
    // The stored value clamped into [lo, hi]; a missing key gives def unchecked.
    int32_t read(const std::string& key, int32_t def, int64_t lo, int64_t hi);
    // One of the 35 stage ids, else def.
    int32_t read_stage(const std::string& key, int32_t def);
    const std::vector<SaveCorrection>& corrections() const { return corrections_; }

  private:
    eng::KeyValueStore& store_;
    std::vector<SaveCorrection> corrections_;
};

// Writes the corrected values back in one commit and names each on `log`, one line a key.
void write_back_corrections(eng::KeyValueStore& store, const std::vector<SaveCorrection>& fixes,
                            std::ostream& log);

}  // namespace skr
