/*
 * Plays the game by looking at its screen and answering with touches. Every frame before_frame
 * sends at most one step of a queued drag, or on its slower beats a tap on the monster or a full
 * look through decide. A look turns the scene into a map of named nodes, updates what is
 * remembered about deaths, resisted spells and the ending, then tries its helpers in order of
 * urgency. A helper returns true once it has acted, which ends the look, so a chain of purchases
 * or screens is worked through one look at a time.
 */
#include "host/autoplay/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/director.h"
#include "game/app/app_delegate.h"
#include "game/state/stage_id.h"
#include "host/headless/headless_game.h"

namespace skr {
namespace {

// Has to divide kFramesPerLook, because before_frame tests the tap beat first: with 6 and 30,
// every fifth tap slot becomes a look.
constexpr uint64_t kFramesPerTap = 6;  // ten taps a second, as a quick finger
// The screen is looked at twice a second; between looks the finger keeps tapping the monster.
constexpr uint64_t kFramesPerLook = 30;
constexpr uint64_t kFramesBetweenShopping = 60 * 10;  // one tab looked through each time
constexpr int kDeathsBeforeFarming = 2;
// 10800 frames, three minutes of game time at sixty ticks a second.
constexpr uint64_t kFarmFrames = 60 * 180;

bool shows(const std::map<std::string, SeenNode>& seen, const std::string& name) {
    return seen.count(name) > 0;
}

bool usable(const std::map<std::string, SeenNode>& seen, const std::string& name) {
    auto it = seen.find(name);
    return it != seen.end() && it->second.enabled;
}

}  // namespace

Autoplay::Autoplay(double give_up_after) : give_up_after_(give_up_after) {}

// Turns design units into frame pixels. The clamp keeps a node hanging over the edge tappable: in
// a frame 1080 wide, x ends up between 0 and 1079. Needs game_, which before_frame sets before
// anything else.
void Autoplay::tap_at(eng::Vec2 design, std::vector<ScriptAction>* actions) {
    const eng::View& view = game_->director().view();
    eng::Vec2 p = view.design_to_frame(design);
    p.x = std::clamp(p.x, 0.0f, view.frame_width - 1.0f);
    p.y = std::clamp(p.y, 0.0f, view.frame_height - 1.0f);
    actions->push_back(ev::Tap{p.x, p.y});
}

// False means nothing was sent, because the node is absent or disabled, so callers can chain it
// with a second choice.
bool Autoplay::tap_named(const Seen& seen, const std::string& name,
                         std::vector<ScriptAction>* actions) {
    auto it = seen.find(name);
    if (it == seen.end() || !it->second.enabled) return false;
    tap_at(it->second.middle, actions);
    return true;
}

// Sends nothing in this frame: it queues a press, six evenly spaced moves and a release, which
// before_frame hands out over the next eight frames. A drag of 120 units moves in steps of 20.
void Autoplay::drag(eng::Vec2 from, eng::Vec2 to) {
    const eng::View& view = game_->director().view();
    auto frame = [&](eng::Vec2 d) { return view.design_to_frame(d); };
    const eng::Vec2 a = frame(from);
    queued_.push_back(ev::Down{a.x, a.y, 0});
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const eng::Vec2 p = frame({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        queued_.push_back(ev::Move{p.x, p.y, 0});
    }
    queued_.push_back(ev::Up{0});
}

void Autoplay::before_frame(HeadlessGame& game, uint64_t frame,
                            std::vector<ScriptAction>* actions) {
    game_ = &game;
    if (finished_) return;
    if (game.time() > give_up_after_) {
        finished_ = true;
        return;
    }
    // A drag under way holds back both taps and looks, so no other touch lands between its press
    // and its release.
    if (!queued_.empty()) {
        actions->push_back(std::move(queued_.front()));
        queued_.pop_front();
        return;
    }
    if (frame % kFramesPerTap != 0) return;
    if (frame % kFramesPerLook != 0) {
        if (fighting_) tap_at(monster_, actions);
        return;
    }
    // Cleared before each look and set again only when decide gets as far as the monster. After a
    // look that pressed something else, the beats in between stay silent instead of tapping
    // through a newly opened screen.
    fighting_ = false;
    decide(game, frame, actions);
}

// Presses one button a look, the first in list order that is enabled; stacked notices go one after
// another.
bool Autoplay::close_popups(const Seen& seen, std::vector<ScriptAction>* actions) {
    for (const char* name : {"quit_dialog_close", "reward_notice_ok", "receipt_ok_button",
                             "lack_notice_close", "amulet_info_close", "option_close_button",
                             "amulet_screen_close", "revive_watch_video_button"}) {
        if (tap_named(seen, name, actions)) return true;
    }
    // Tested before the answer is pushed, so a share result never goes out without the tap that
    // asks for it.
    if (usable(seen, "share_button")) {
        // The share sheet answers "shared" as soon as it is asked.
        actions->push_back(ev::ShareResult{1});
        return tap_named(seen, "share_button", actions);
    }
    return false;
}

bool Autoplay::follow_tutorial_arrow(const Seen& seen, std::vector<ScriptAction>* actions) {
    // A growth tutorial points down at the button to press; the first one points at the monster,
    // which is tapped anyway.
    for (const auto& [name, arrow] : seen) {
        // Prefix and suffix take 15 characters, so 16 demands something between them.
        // "tutorial_arrow" would match both ends by sharing its underscore, and is left out by its
        // length of 14.
        if (name.rfind("tutorial_", 0) != 0 || name.size() < 16 ||
            name.compare(name.size() - 6, 6, "_arrow") != 0) {
            continue;
        }
        // y grows upwards, so box.y is the arrow's lower edge and this is its bottom middle.
        // Buttons whose middle lies above it are passed over; of the rest the nearest wins.
        const eng::Vec2 tip{arrow.middle.x, arrow.box.y};
        const SeenNode* best = nullptr;
        float best_distance = 0;
        for (const auto& [other, node] : seen) {
            if (!node.enabled || other.size() < 7 ||
                other.compare(other.size() - 7, 7, "_button") != 0 || node.middle.y > tip.y) {
                continue;
            }
            const float d = std::hypot(node.middle.x - tip.x, node.middle.y - tip.y);
            if (!best || d < best_distance) {
                best = &node;
                best_distance = d;
            }
        }
        if (best) {
            tap_at(best->middle, actions);
            return true;
        }
    }
    return false;
}

bool Autoplay::use_map(const Seen& seen, const nlohmann::json& player,
                       std::vector<ScriptAction>* actions) {
    const int stage = player.value("stage", 11);
    const int record = player.value("stage_record", 11);
    // One past the furthest beaten boss, as the map allows.
    const int successor = record % 10 < 5 ? record + 1 : (record / 10 + 1) * 10 + 1;
    // Beaten back by a boss, go and earn gold (which also unlocks the upgrade buttons) on the
    // last stage won for a while.
    const int target = farming_ ? record : std::min(successor, kFinalStage);
    // With the map closed, being on the target already returns false, which leaves the look free
    // for spending and fighting.
    if (!shows(seen, "world_map")) {
        if (stage == target || reached_ending_) return false;
        return tap_named(seen, "map_button", actions);
    }
    if (stage == target || reached_ending_) {
        return tap_named(seen, "map_close_button", actions);
    }
    const std::string name = "map_stage_" + std::to_string(target);
    auto list = seen.find("map_stage_list");
    auto it = seen.find(name);
    if (list == seen.end()) return tap_named(seen, "map_close_button", actions);
    const eng::Rect view = list->second.box;
    if (it != seen.end()) {
        const eng::Vec2 m = it->second.middle;
        // A row within 40 units of the list's edge counts as out of reach and is dragged inwards
        // first. A row in reach but disabled cannot be travelled to, so the map is closed.
        if (m.y > view.y + 40 && m.y < view.y + view.height - 40) {
            if (!it->second.enabled) return tap_named(seen, "map_close_button", actions);
            tap_at(m, actions);
            return true;
        }
        // Bring the row to the middle of the list.
        const float mid = view.y + view.height * 0.5f;
        // At most 0.4 of the list's height is dragged at once, centred on its middle, so the
        // finger stays inside the list. With a list from 0 to 600 and a row at 900, the wanted
        // -600 becomes -240 and the finger goes from 420 to 180; a later look does the rest.
        const float by = std::clamp(mid - m.y, -view.height * 0.4f, view.height * 0.4f);
        const eng::Vec2 from{view.x + view.width * 0.5f, mid - by * 0.5f};
        drag(from, {from.x, from.y + by});
        return true;
    }
    return tap_named(seen, "map_close_button", actions);
}

// Spends one point a look, after a look that opens the stats tab if needed.
bool Autoplay::spend_stat_points(const Seen& seen, const nlohmann::json& flags,
                                 std::vector<ScriptAction>* actions) {
    const nlohmann::json& player = flags["player"];
    if (player.value("stat_points", 0) <= 0) return false;
    if (!flags.value("stats_tab_open", false)) return tap_named(seen, "stats_tab_button", actions);
    const int str = player.value("player_str", 0);
    const int dex = player.value("player_dex", 0);
    const int intel = player.value("player_int", 0);
    // Two points of STR for each of DEX and INT: taps hit harder, still land, and spells grow.
    const char* plus = "stat_str_plus_button";
    if (dex * 2 < str) plus = "stat_dex_plus_button";
    // Comes after the DEX test and overrides it only when INT is behind DEX too. From STR 10, DEX
    // 4, INT 4 the next points go to DEX, then INT, then STR.
    if (intel * 2 < str && intel < dex) plus = "stat_int_plus_button";
    return tap_named(seen, plus, actions);
}

// Makes at most one purchase and only in the tab that is open; it opens none itself. decide calls
// it again on later looks until it returns false, then moves on to another tab.
bool Autoplay::shop_for_upgrades(const Seen& seen, const nlohmann::json& flags,
                                 std::vector<ScriptAction>* actions) {
    const nlohmann::json& player = flags["player"];
    // Equipment: the weapon first, the shield kept within ten levels of it.
    // Only the open tab's panel is on top; the others lie under it, drawn or not.
    if (flags.value("equipment_tab_open", false)) {
        // With the weapon at 25, a shield at 14 goes first and one at 15 waits.
        const bool shield_first =
            player.value("shield_level", 0) + 10 < player.value("weapon_level", 0);
        if (tap_named(seen, shield_first ? "shield_upgrade_button" : "weapon_upgrade_button",
                      actions)) {
            return true;
        }
        // The less wanted piece is still bought when the first one's button is missing or
        // disabled.
        if (tap_named(seen, shield_first ? "weapon_upgrade_button" : "shield_upgrade_button",
                      actions)) {
            return true;
        }
    }
    // The ultimate spell, once it is there, outranks the others.
    if (!flags.value("spell_tab_open", false)) {
        return flags.value("shop_tab_open", false) && use_crystals(seen, player, actions);
    }
    if (tap_named(seen, "meteor_upgrade_button", actions)) return true;
    // Spells: the first one the monsters here have not been seen to resist, chosen and levelled.
    {
        const char* spells[] = {"fire", "ice", "thunder"};
        // Stops at 2, so thunder is the choice even when all three have been resisted.
        int pick = 0;
        while (pick < 2 && resisted_[pick]) ++pick;
        const std::string name = spells[pick];
        // magic_type counts from 1 (fire) while pick counts from 0. If the spell cannot be
        // selected, the upgrades below are still tried.
        if (player.value("magic_type", 0) != pick + 1 &&
            tap_named(seen, name + "_select_button", actions)) {
            return true;
        }
        if (tap_named(seen, name + "_upgrade_button", actions)) return true;
        for (const char* other : spells) {
            if (tap_named(seen, std::string(other) + "_upgrade_button", actions)) return true;
        }
    }
    return false;
}

bool Autoplay::use_crystals(const Seen& seen, const nlohmann::json& player,
                            std::vector<ScriptAction>* actions) {
    auto panel = seen.find("shop_panel");
    if (panel == seen.end()) return false;
    const int crystals = player.value("crystals", 0);
    // A missing price gives -1 and a text without a leading number gives 0; both fail the tests
    // for a price above 0, so such an offer is never wanted.
    auto price = [&](const std::string& offer) {
        auto it = seen.find(offer + "_price");
        return it == seen.end() ? -1 : std::atoi(it->second.text.c_str());
    };
    // The staff once (it never runs out), then amulet boxes for their lasting bonuses.
    std::string want;
    // Until the staff is owned, boxes are not considered, so crystals are saved up for it.
    if (!player.value("auto_staff", false)) {
        if (price("staff_offer") > 0 && crystals >= price("staff_offer")) want = "staff_offer";
    } else if (price("amulet_box_offer") > 0 && crystals >= price("amulet_box_offer")) {
        want = "amulet_box_offer";
    }
    if (want.empty()) return false;
    auto offer = seen.find(want);
    if (offer == seen.end() || !offer->second.enabled) return false;
    // Offers scroll inside the panel, under its title: drag the wanted one into view first.
    const eng::Rect box = panel->second.box;
    const float low = box.y + 50, high = box.y + box.height - 90;
    const float y = offer->second.middle.y;
    if (y >= low && y <= high) {
        tap_at(offer->second.middle, actions);
        return true;
    }
    const float mid = (low + high) * 0.5f;
    // Starts at the edge nearest the offer, which leaves the panel's length for the finger. With
    // low 50, high 510 and an offer at -70, the finger goes from 50 up to 400 and brings the offer
    // towards 280.
    const eng::Vec2 from{box.x + box.width * 0.4f, y < low ? low : high};
    drag(from, {from.x, from.y + (mid - y)});
    return true;
}

// The bookkeeping comes first and runs on every look with a scene, even those that end without a
// touch; the order of the calls after it is the order of priority.
void Autoplay::decide(HeadlessGame& game, uint64_t frame, std::vector<ScriptAction>* actions) {
    eng::Node* root = game.director().scene();
    if (!root) return;
    const Seen seen = read_scene(*root);
    nlohmann::json flags = nlohmann::json::object();
    game.app().describe_state(flags);
    const nlohmann::json& player = flags["player"];
    const int stage = player.value("stage", 11);
    if (stage == kFinalStage) went_to_final_ = true;
    // The ending is recognised by the stage jumping from the last straight back to the first, so
    // last_stage_ may be updated only after this test.
    if (went_to_final_ && stage == kFirstStage && last_stage_ == kFinalStage)
        reached_ending_ = true;
    last_stage_ = stage;
    const bool down = flags.value("player_down", false);
    // Counts the moment of falling, not each look at the death screen. The second fall starts the
    // farming period and sets the count back to 0.
    if (down && !was_down_ && ++deaths_here_ >= kDeathsBeforeFarming) {
        deaths_here_ = 0;
        farming_ = true;
        farm_until_ = frame + kFarmFrames;
    }
    was_down_ = down;
    if (farming_ && frame >= farm_until_) farming_ = false;
    if (stage != deaths_stage_) {
        deaths_stage_ = stage;
        if (!farming_) deaths_here_ = 0;
    }
    // The run ends only once the ending's pictures have left the screen.
    if (reached_ending_ && !shows(seen, "ending_backdrop") && !shows(seen, "ending_picture")) {
        finished_ = true;
        return;
    }
    if (shows(seen, "ending_backdrop") || shows(seen, "loading_image")) return;

    // A spell the monster shrugs off shows "resist": the next spell is tried on this stage.
    if (stage != resist_stage_) {
        resist_stage_ = stage;
        resisted_[0] = resisted_[1] = resisted_[2] = false;
    }
    if (auto it = seen.find("spell_resist_label"); it != seen.end()) {
        const int spell = player.value("magic_type", 0);
        // The range test keeps a magic_type of 0 from writing outside the array.
        if (spell >= 1 && spell <= 3) resisted_[spell - 1] = true;
    }
    if (close_popups(seen, actions)) return;
    if (follow_tutorial_arrow(seen, actions)) return;
    // Reached only when the dialog's close button could not be pressed; confirming would quit, so
    // this look does nothing.
    if (usable(seen, "quit_dialog_ok")) return;
    if (shows(seen, "world_map") ||
        (flags.value("popup_open", false) == false && flags.value("input_enabled", false))) {
        if (use_map(seen, player, actions)) return;
    }
    if (spend_stat_points(seen, flags, actions)) return;
    // While purchases succeed, next_shopping_ stays put and the next look buys again. Once nothing
    // is left, the next tab in the round is opened and gets its turn 600 frames later.
    if (frame >= next_shopping_ && !flags.value("popup_open", false)) {
        const char* tabs[] = {"equipment_tab_button", "spell_tab_button", "shop_tab_button"};
        const char* tab = tabs[shopping_round_ % 3];
        if (shop_for_upgrades(seen, flags, actions)) return;
        ++shopping_round_;
        next_shopping_ = frame + kFramesBetweenShopping;
        if (tap_named(seen, tab, actions)) return;
    }
    // The last known place is kept when the sprite is not shown, so tapping goes on there; before
    // the first sighting nothing is tapped.
    if (auto it = seen.find("monster_sprite"); it != seen.end()) {
        monster_ = it->second.middle;
        have_monster_ = true;
    }
    if (have_monster_) {
        tap_at(monster_, actions);
        // Lets before_frame repeat the tap on the four beats before the next look.
        fighting_ = true;
    }
}

}  // namespace skr
