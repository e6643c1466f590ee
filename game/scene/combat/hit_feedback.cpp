#include "game/scene/combat/hit_feedback.h"

#include <array>

#include "engine/actions/action.h"
#include "engine/core/sprite.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"

namespace skr {

namespace {

constexpr float kSparkSeconds = 0.22f;
constexpr float kBurstSeconds = 0.5f;
constexpr float kBossBurstSeconds = 0.8f;

// Where auto-tap's blows land, in turn, as shares of the monster's width and height from its
// middle: a fixed round instead of random places, so no random number is drawn.
constexpr std::array<eng::Vec2, 5> kAutoTapSpots = {
    {{-0.12f, 0.10f}, {0.14f, -0.04f}, {-0.04f, -0.14f}, {0.08f, 0.16f}, {0.0f, 0.0f}}};

eng::Vec2 middle_of(const eng::Sprite& monster) {
    const eng::Size s = monster.content_size();
    return {monster.position().x, monster.position().y + s.height * 0.5f};
}

// A picture that grows from `from` to `to` times its size while it fades, then goes.
void flash(eng::Node& scene, const char* picture, const char* name, eng::Vec2 at, float from,
           float to, float seconds) {
    auto sprite = eng::Sprite::create(picture);
    sprite->set_name(name);
    sprite->set_position(at.x, at.y);
    sprite->set_scale(from);
    eng::Node* node = scene.add_child(sprite, kHitFeedbackZ);
    node->run_action(eng::act::seq(
        eng::act::par(eng::act::scale_to(seconds, to, to), eng::act::fade_out(seconds)),
        eng::act::call([node] { node->remove_from_parent(); })));
}

}  // namespace

void HitFeedback::show_hit_spark() {
    const eng::Sprite* monster = monster_nodes_.monster_sprite;
    if (!monster) return;
    const unsigned n = sparks_++;
    eng::Vec2 at = tap_point_;
    if (!has_tap_point_) {
        const eng::Vec2 spot = kAutoTapSpots[n % kAutoTapSpots.size()];
        const eng::Vec2 mid = middle_of(*monster);
        const eng::Size s = monster->content_size();
        at = {mid.x + spot.x * s.width, mid.y + spot.y * s.height};
    }
    const float scale = flags_.last_tap_critical ? 1.5f : 1.0f;
    flash(layer_, "hit_spark.png", "hit_spark", at, 0.5f * scale, 1.2f * scale, kSparkSeconds);
}

void HitFeedback::show_kill_burst(bool boss) {
    const eng::Sprite* monster = monster_nodes_.monster_sprite;
    if (!monster) return;
    const eng::Vec2 mid = middle_of(*monster);
    if (boss) {
        flash(layer_, "boss_burst.png", "boss_burst", mid, 0.3f, 1.9f, kBossBurstSeconds);
        flash(layer_, "kill_burst.png", "boss_burst_ring", mid, 0.6f, 2.6f, kBossBurstSeconds);
    } else {
        flash(layer_, "kill_burst.png", "kill_burst", mid, 0.5f, 1.7f, kBurstSeconds);
    }
}

}  // namespace skr
