/*
 * Builds a running game on an in-memory save and gives tests the moves a player makes around a
 * boss: kill it, tap a node by name, read a label. The constructor writes the save, hands it to
 * the game and steps until the first monster can be fought. From then on each helper acts on the
 * live scene and steps the clock a little, so its effects are there when it returns.
 */
#pragma once

// A headless game started on stage 12, whose first monster is the stage's boss, with a data
// folder of its own so a share picture can be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/label.h"
#include "engine/core/node.h"
#include "engine/ports/null/memory_store.h"
#include "engine/store/kv_store.h"
#include "game/app/app_delegate.h"
#include "game/scene/hello_world.h"
#include "host/headless/headless_game.h"
#include "host/headless/scripted_services.h"
#include "support/binary_run.h"

namespace skr::testing {

class ShareGame {
  public:
    // `prepare` may fill the save before the game starts.
    template <class Prepare>
    ShareGame(bool with_folder, Prepare prepare) {
        auto store = std::make_unique<eng::MemoryStore>();
        store->set_int("player_stage", 12);
        // Runs after the stage is written, so a test can replace 12 with another stage.
        prepare(*store);
        // Taken before config carries the ownership away; store() is valid only while the game
        // lives.
        store_ = store.get();
        HeadlessGameConfig config;
        config.asset_dir = SKORRATH_ASSET_DIR;
        config.seed = 7;
        config.store = std::move(store);
        if (with_folder) config.settings.data_folder = folder_.path().string();
        // A static, shared by every game in the process: without the reset, one test's share
        // result would reach the next.
        HelloWorld::share_succeed = 0;
        game_ = std::make_unique<HeadlessGame>(std::move(config));
        game_->step(3.5);
    }
    explicit ShareGame(bool with_folder = true)
        : ShareGame(with_folder, [](eng::MemoryStore&) {}) {}
    ~ShareGame() { game_.reset(); }

    HelloWorld& scene() { return *game_->app().scene(); }
    HeadlessGame& game() { return *game_; }
    eng::MemoryStore& store() { return *store_; }
    const std::filesystem::path& folder() const { return folder_.path(); }
    eng::Node* node(const std::string& name) { return scene().find_by_name(name); }
    std::string text_of(const std::string& name) {
        auto* label = dynamic_cast<eng::Label*>(node(name));
        // A missing label yields a text naming it, so a comparison fails readably instead of
        // dereferencing null.
        return label ? label->text() : "<no label " + name + ">";
    }

    // The boss falls; its rewards run and the share menu opens.
    void kill_boss() {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(scene().monster.monster_kind, kMonsterKindBoss);
        scene().monster.monster_hp = 0;
        scene().monster_life.monster_death();
        game_->step(0.7);
        ASSERT_NE(scene().child_by_tag(4), nullptr);
    }
    void tap_node(const std::string& name) {
        eng::Node* n = node(name);
        ASSERT_NE(n, nullptr) << name;
        const eng::Size s = n->content_size();
        // Taps the middle of the node: a 40 by 20 node is hit at (20, 10), converted from its own
        // coordinates to the world's.
        game_->tap(n->to_world({s.width * 0.5f, s.height * 0.5f}));
        game_->step(0.05);
    }
    int share_calls() {
        int n = 0;
        for (const auto& call : game_->platform().calls()) n += call.what == "share" ? 1 : 0;
        return n;
    }

  private:
    // Declared before game_, so it is destroyed after it and the folder outlasts the game.
    testing_support::TestDir folder_{"skr_rewards"};
    eng::MemoryStore* store_ = nullptr;
    std::unique_ptr<HeadlessGame> game_;
};

}  // namespace skr::testing
