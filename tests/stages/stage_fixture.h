#pragma once

// A started game past the tutorial, with the world map and its stage buttons at hand.

#include <string>

#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "fight/fight_fixture.h"

namespace skr::testing {

class StageFixture : public FightFixture {
  public:
    using FightFixture::FightFixture;

    // A save beyond the tutorial on `stage`, with `record` as the furthest beaten boss.
    void prepare_save(int stage, int record) {
        store.set_int("player_level", 20);
        store.set_bool("shown_t5_text", true);
        store.set_bool("shown_t6_text", true);
        store.set_int("player_stage", stage);
        store.set_int("player_stage_record", record);
    }
    void beat_boss(int stage) {
        store.set_int("stage_" + std::to_string(stage) + "_boss_clear", 1);
    }

    eng::Node* map() { return scene().child_by_tag(1); }
    void open_map() {
        tap_node(*node("map_button"));
        step(0.05);
    }
    eng::PushButton* stage_button(int id) {
        return dynamic_cast<eng::PushButton*>(node("map_stage_" + std::to_string(id)));
    }
    // Scrolls the list until the button shows, then taps it as a player would.
    void press_stage(int id) {
        auto* list = dynamic_cast<eng::ScrollView*>(node("map_stage_list"));
        ASSERT_NE(list, nullptr);
        eng::PushButton* button = stage_button(id);
        ASSERT_NE(button, nullptr);
        const float row_height = list->inner_size().height / 7.0f;
        list->set_scroll_offset(row_height * (id / 10 - 1));
        const eng::Vec2 at = center_of(*button);
        ASSERT_TRUE(list->hit_test(at)) << "stage " << id << " is not in view";
        tap(at);
    }
    void press_close() { tap_node(*node("map_close_button")); }
    int pictures_named(const std::string& prefix, const std::string& picture) {
        int n = 0;
        count_pictures(*map(), prefix, picture, n);
        return n;
    }

  private:
    static void count_pictures(eng::Node& node, const std::string& prefix,
                               const std::string& picture, int& n) {
        if (node.name().rfind(prefix, 0) == 0) {
            if (auto* sprite = dynamic_cast<eng::Sprite*>(&node)) {
                n += picture.empty() || sprite->picture_file() == picture ? 1 : 0;
            }
        }
        for (const auto& child : node.children()) count_pictures(*child, prefix, picture, n);
    }
};

}  // namespace skr::testing
