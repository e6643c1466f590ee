#pragma once

// A save in the middle of the game, past the tutorial: every hint seen, the main buttons unlocked,
// a hero who kills a monster in a handful of taps and casts fire, on stage 12 with its boss beaten,
// so the stage's pool of monsters comes one after another with coins and chests between them.

#include "engine/core/director.h"
#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/store/kv_store.h"
#include "host/headless/headless_game.h"

namespace bench_support {

inline void fill_battle_save(eng::KeyValueStore& store) {
    for (const char* seen : {"shown_t5_text", "shown_t6_text", "shown_t7_text", "shown_t8_text",
                             "tuto_step_3", "tuto_step_4"}) {
        store.set_bool(seen, true);
    }
    for (const char* kills :
         {"t1_defeat_monster_count", "t3_defeat_monster_count", "t4_defeat_monster_count"}) {
        store.set_int(kills, 10);
    }
    store.set_int("player_level", 20);
    store.set_int("player_level_weapon", 30);
    store.set_int("player_level_shield", 30);
    store.set_int("player_level_magic_fire", 20);
    store.set_int("player_magic_type", 1);
    store.set_int("player_str", 10);
    store.set_int("player_int", 10);
    store.set_int("player_dex", 10);
    store.set_int("player_stage", 12);
    store.set_int("player_stage_record", 12);
    store.set_int("stage_12_boss_clear", 1);
    store.set_string("s_player_cola", "5000");
    store.flush();
}

// Where a player taps the monster: the middle of the frame, a little above its centre.
inline eng::Vec2 monster_point(const skr::HeadlessGame& game, int frame_width, int frame_height) {
    return game.frame_to_design(0.5f * static_cast<float>(frame_width),
                                530.0f / 1136.0f * static_cast<float>(frame_height));
}

// A notice that waits for its OK (a chest's treasure, a level-up) is answered, as a player would.
// Looked for twice a second only: the search walks the whole scene.
inline void answer_notice(skr::HeadlessGame& game, long frame) {
    if (frame % 30 != 0) return;
    eng::Node* scene = game.director().scene();
    eng::Node* ok = scene ? scene->find_by_name("reward_notice_ok") : nullptr;
    if (!ok || !ok->visible_in_tree()) return;
    const eng::Size s = ok->content_size();
    game.tap(ok->to_world({s.width * 0.5f, s.height * 0.5f}));
}

// Eight taps a second on a 60 Hz frame: a tap on frames 0, 7 or 8, 15, ... of each second.
inline bool taps_on_frame(long frame) { return frame * 8 % 60 < 8; }

}  // namespace bench_support
