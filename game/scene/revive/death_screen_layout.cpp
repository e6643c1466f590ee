#include <algorithm>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/revive/death_screen.h"
#include "game/scene/revive/revive_nodes.h"
#include "game/state/monster_record.h"

namespace skr {

namespace {

constexpr const char* kTipName = "revive_tip";
constexpr const char* kPlateName = "revive_plate";
constexpr const char* kVideoPanel = "acce_bg.png";
constexpr float kUnderHud = 6;          // between the HUD and the caption
constexpr float kCountTuck = 8;         // the count's box starts inside the caption's lower leading
constexpr float kTipGap = 2;            // between the count's box and the tip's first line
constexpr float kPanelGap = 4;          // between the count's box and the hint panel
constexpr float kPlatePad = 14;         // around the texts on the plate
constexpr uint8_t kPlateOpacity = 150;  // over the dimmer: the monster still shows through

float bottom_of(const eng::Node& n) { return n.to_world({0, 0}).y; }
float top_of(const eng::Node& n) { return n.to_world({0, n.content_size().height}).y; }

bool shows(const eng::Node* n) { return n && n->visible_in_tree() && n->opacity() > 0; }

}  // namespace

float DeathScreen::hud_bottom() const {
    float bottom = shell_.visible_height();
    auto under = [&](const eng::Node* n) {
        if (shows(n)) bottom = std::min(bottom, bottom_of(*n));
    };
    under(hero_.gold_label);
    under(hero_.gold_icon);
    for (const eng::Label* label :
         {monster_nodes_.monster_name_label, monster_nodes_.monster_title_label}) {
        if (label && !label->text().empty()) under(label);
    }
    under(monster_nodes_.monster_hp_bar);
    return bottom;
}

// The tall video panel carries the caption and the count on its own header and field, where
// they were placed. Anything else (the first-defeat hint, a tip or the count alone) would meet the
// HUD there: the caption goes under the HUD, the count under it, then the hint panel or the tip,
// and a tip or a lone count gets a dark plate behind it, since it lies over the monster.
void DeathScreen::lay_out_death_screen(eng::Node& screen) {
    while (eng::Node* old = screen.child_by_name(kPlateName)) screen.remove_child(old);
    eng::Node* panel = screen.child_by_tag(kDeathPanelTag);
    auto* picture = dynamic_cast<eng::Sprite*>(panel);
    if (picture && picture->picture_file() == kVideoPanel) return;
    eng::Node* caption = screen.child_by_tag(kDeathCaptionTag);
    eng::Node* count = screen.child_by_name("revive_count_label");
    if (!caption || !count) return;

    const float mid = screen.content_size().width * 0.5f;
    const float top = screen.to_local({0, hud_bottom() - kUnderHud}).y;
    caption->set_position(mid, top - caption->content_size().height);
    const float count_top = caption->position().y + kCountTuck;
    count->set_position(mid, count_top - count->content_size().height);
    const float below_count = count->position().y;

    if (panel) {
        const float half = panel->content_size().height * 0.5f;
        panel->set_position(mid, std::max(below_count - kPanelGap - half, half));
        return;
    }

    // The tip's pieces keep their places along their lines; the lines move under the count.
    std::vector<eng::Node*> pieces;
    for (const auto& child : screen.children()) {
        if (child->name() == kTipName) pieces.push_back(child.get());
    }
    float text_bottom = below_count;
    float widest = std::max(caption->content_size().width, count->content_size().width);
    if (!pieces.empty()) {
        const float line1 = pieces.front()->position().y;
        const float shift = below_count - kTipGap - line1;
        float left = mid, right = mid;
        for (eng::Node* piece : pieces) {
            piece->set_position(piece->position().x, piece->position().y + shift);
            text_bottom = std::min(text_bottom, bottom_of(*piece) - bottom_of(screen));
            const float x0 = piece->to_world({0, 0}).x - screen.to_world({0, 0}).x;
            left = std::min(left, x0);
            right = std::max(right, x0 + piece->content_size().width);
        }
        widest = std::max(widest, 2 * std::max(mid - left, right - mid));
    }
    // The caption's box has room above its capitals: the plate starts there, clear of the HUD.
    const float plate_top = top_of(*caption) - bottom_of(screen);
    const float plate_bottom = text_bottom - kPlatePad * 0.5f;
    auto plate =
        eng::Sprite::create_solid({widest + 2 * kPlatePad, plate_top - plate_bottom}, eng::kBlack);
    plate->set_name(kPlateName);
    plate->set_anchor({0.5f, 0.0f});
    plate->set_position(mid, plate_bottom);
    plate->set_opacity(kPlateOpacity);
    screen.add_child(plate, 1);
}

}  // namespace skr
