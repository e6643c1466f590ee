#pragma once

// Helpers for the hero's defeat: steering getRandom through the entropy seam and bringing the
// monster to the point where it strikes.

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/services.h"
#include "engine/platform/entropy.h"
#include "game/scene/core/random_numbers.h"
#include "game_shell/scene_fixture.h"

namespace skr::testing {

// Hands getRandom the queued seeds in order, then keeps drawing from a seeded stream.
class QueuedEntropy : public eng::Entropy {
  public:
    explicit QueuedEntropy(uint64_t seed = 7) : fallback_(eng::make_seeded_entropy(seed)) {}
    void push(uint32_t seed) { seeds_.push_back(seed); }
    uint32_t random_device() override {
        if (seeds_.empty()) return fallback_->random_device();
        const uint32_t s = seeds_.front();
        seeds_.pop_front();
        return s;
    }
    long lrand48() override { return fallback_->lrand48(); }
    bool all_used() const { return seeds_.empty(); }

  private:
    std::deque<uint32_t> seeds_;
    std::unique_ptr<eng::Entropy> fallback_;
};

// A random-device seed for which getRandom(a, b) gives `value`, found with the game's own draw.
inline uint32_t seed_for(int a, int b, int value) {
    const eng::Services before = eng::services();
    for (uint32_t seed = 0;; ++seed) {
        QueuedEntropy probe;
        probe.push(seed);
        eng::Services s = before;
        s.entropy = &probe;
        eng::set_services(s);
        const int drawn = getRandom(a, b);
        eng::set_services(before);
        if (drawn == value) return seed;
    }
}

// Installs `entropy` as the scene's randomness for the rest of the test (the fixture restores the
// services in force before it when it goes).
inline void use_entropy(eng::Entropy& entropy) {
    eng::Services s = eng::services();
    s.entropy = &entropy;
    eng::set_services(s);
}

// The monster has appeared, been hit once and is alive: its next strike lands.
inline void engage(HelloWorld& scene) {
    scene.flags.monster_attack_able = true;
    scene.flags.awaiting_first_tap = false;
    if (scene.monster.monster_max_hp < 2) scene.monster.monster_max_hp = 2;
    scene.monster.monster_hp = scene.monster.monster_max_hp - 1;
}

// One strike that takes the hero's last HP, and the half second its effect lasts.
inline void kill_hero(SceneFixture& f) {
    HelloWorld& scene = f.scene();
    engage(scene);
    scene.player.player_hp = scene.monster.monster_damage > 0 ? scene.monster.monster_damage : 1;
    scene.monster.monster_damage = scene.player.player_hp;
    scene.monster_attacks.monster_attack(3.0f);
    f.step(0.5);
}

}  // namespace skr::testing
