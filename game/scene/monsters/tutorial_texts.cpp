#include <cmath>
#include <string>

#include "engine/actions/action.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/format/captions.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/monsters/tutorial_hints.h"
#include "game/scene/monsters/tutorial_nodes.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr float kTallHintY = 810;
// On short screens the hints hang below the gold counter; the map hint lower, clear of the map
// button.
constexpr float kMapHintBelowGold = 172;
constexpr float kHintBelowGold = 133;
// One hint line: the step between the map hint and the others on short screens.
constexpr float kHintLineGap = kMapHintBelowGold - kHintBelowGold;

constexpr const char* kHintNames[] = {"tutorial_map_text", "tutorial_amulet_text", kResistHintName,
                                      kAutoTapHintName};

bool is_hint_text(const eng::Node& node) {
    for (const char* name : kHintNames) {
        if (node.name() == name) return true;
    }
    return false;
}

}  // namespace

eng::Label* TutorialHints::add_tutorial_text(const std::string& text, int tag, const char* name,
                                             bool map_hint) {
    auto label = eng::Label::create(text, kFont, 21);
    label->set_name(name);
    label->set_outline(eng::kBlack, 3);
    float y = kTallHintY;
    if (!shell_.tall_screen()) {
        const float gold_y =
            hero_.gold_icon ? hero_.gold_icon->position().y : shell_.visible_size.height;
        y = gold_y - (map_hint ? kMapHintBelowGold : kHintBelowGold);
    }
    if (tag != eng::kNoTag) layer_.remove_child_by_tag(tag);
    // Hints can come up together (the map and the amulet hint on the same monster): a later one
    // stands a line above those still showing instead of drawing over them.
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& child : layer_.children()) {
            if (is_hint_text(*child) && std::fabs(child->position().y - y) < kHintLineGap) {
                y += kHintLineGap;
                moved = true;
                break;
            }
        }
    }
    label->set_position(shell_.visible_size.width * 0.5f, y);
    return static_cast<eng::Label*>(layer_.add_child(label, kTutorialArrowZ, tag));
}

void TutorialHints::show_tutorial_text(const std::string& text, int tag, bool map_hint) {
    eng::Label* label = add_tutorial_text(
        text, tag, map_hint ? "tutorial_map_text" : "tutorial_amulet_text", map_hint);
    label->run_action(eng::act::seq(eng::act::delay(7.0f),
                                    eng::act::call([this, label] { deleteTutoText(label); })));
}

void TutorialHints::show_resist_hint() {
    eng::Label* label = add_tutorial_text(tr("This monster resists FIRE spell."), eng::kNoTag,
                                          kResistHintName, false);
    label->run_action(eng::act::seq(
        eng::act::delay(3.5f), eng::act::call([this] { changeT7Text(); }), eng::act::delay(3.5f),
        eng::act::call([this, label] { deleteTutoText(label); })));
}

// The first use of auto-tap ever, from a scroll or the staff.
void TutorialHints::show_auto_tap_hint() {
    if (saves_.read_bool(keys::kShownT8, false)) return;
    saves_.save_bool(keys::kShownT8, true);
    eng::Label* label =
        add_tutorial_text(tr("Auto-attack is enabled!"), eng::kNoTag, kAutoTapHintName, false);
    label->run_action(eng::act::seq(
        eng::act::delay(2.5f), eng::act::call([this] { changeT8Text(); }), eng::act::delay(2.5f),
        eng::act::call([this, label] { deleteTutoText(label); })));
}

void TutorialHints::changeT7Text() {
    if (auto* label = dynamic_cast<eng::Label*>(layer_.child_by_name(kResistHintName))) {
        label->set_text(tr("Change your spell!"));
    }
}

// The auto-tap hint is built by the auto-tap code; it is found by its name or, failing that, by
// its first text.
void TutorialHints::changeT8Text() {
    auto* label = dynamic_cast<eng::Label*>(layer_.child_by_name(kAutoTapHintName));
    for (const auto& child : layer_.children()) {
        if (label) break;
        auto* candidate = dynamic_cast<eng::Label*>(child.get());
        if (candidate && candidate->text() == tr("Auto-attack is enabled!")) label = candidate;
    }
    if (label) label->set_text(tr("Keep your finger on screen."));
}

void TutorialHints::deleteTutoText(eng::Node* node) {
    if (node) node->remove_from_parent();
}

}  // namespace skr
