/*
 * Turns levels, gold and the magic type into what an upgrade row shows: picture name, level, gain
 * and cost texts, and whether its button changes. Nothing here keeps state or touches a node. The
 * cost texts and the button rule use the same price functions and level caps, so the price on a
 * button is the one its gold is compared with.
 */
#include "game/scene/growth/upgrade_rules.h"

#include <cstdio>

#include "game/format/captions.h"
#include "game/format/gold_format.h"
#include "game/tables/value_return.h"

namespace skr {

namespace {

// Up to 87 a picture lasts three levels, then four: 85 to 87 give 29, 88 to 91 give 30, 96 to 99
// give 32, and 100 gives 33. Integer division does the grouping.
int item_picture_number(int level) {
    if (level <= 0) return 0;
    if (level <= 87) return (level + 2) / 3;
    if (level <= 99) return (level + 32) / 4;
    return 33;
}

struct ButtonState {
    int level;
    int max_level;
    uint64_t price;
    bool takes_part;
};

ButtonState state_of(UpgradeButton button, const PlayerState& p) {
    // The magic type decides which side takes part: the three normal spells or the meteor, not
    // both.
    const bool meteor = p.magic_type == kMeteorSpellType;
    const auto item = [](int level) {
        return ButtonState{level, kUpgradeLevelCap, ValueReturn::return_item_upgrade_gold(level),
                           true};
    };
    const auto spell = [meteor](int level) {
        return ButtonState{level, kUpgradeLevelCap,
                           ValueReturn::return_normal_magic_level_up_gold(level), !meteor};
    };
    switch (button) {
        case UpgradeButton::weapon:
            return item(p.weapon_level);
        case UpgradeButton::shield:
            return item(p.shield_level);
        case UpgradeButton::fire:
            return spell(p.fire_level);
        case UpgradeButton::ice:
            return spell(p.ice_level);
        case UpgradeButton::thunder:
            return spell(p.thunder_level);
        case UpgradeButton::meteor:
            return {p.meteor_level, kMeteorLevelCap,
                    ValueReturn::return_meteor_level_up_gold(p.meteor_level), meteor};
    }
    // A zeroed state has takes_part false, so the caller answers keep.
    return {};
}

}  // namespace

std::string item_picture(ItemKind kind, int level) {
    // Picture numbers stay within 0..33, so a name is seven characters and its terminator.
    char name[16];
    std::snprintf(name, sizeof name, "%c%02d.png", kind == ItemKind::weapon ? 'w' : 's',
                  item_picture_number(level));
    return name;
}

std::string level_text(int level, int max_level) {
    if (level >= max_level) return tr("LV MAX");
    return tr_printf("LV %d", level);
}

std::string item_gain_text(ItemKind kind, int level) {
    const bool weapon = kind == ItemKind::weapon;
    if (level >= kUpgradeLevelCap) return "";
    // From 99 the next upgrade reaches the cap, so the text announces the maximum instead of a
    // step.
    if (level == kUpgradeLevelCap - 1) return weapon ? tr("DMG MAX") : tr("HP MAX");
    return weapon ? tr("DMG +2") : tr("HP +5");
}

std::string meteor_gain_text(int meteor_level) {
    if (meteor_level >= kMeteorLevelCap) return "";
    return meteor_level == kMeteorLevelCap - 1 ? tr("DMG MAX") : tr("DMG +44");
}

std::string item_cost_text(int level) {
    return level >= kUpgradeLevelCap
               ? ""
               : gold_amount_text(ValueReturn::return_item_upgrade_gold(level));
}

std::string spell_cost_text(int level) {
    return level >= kUpgradeLevelCap
               ? ""
               : gold_amount_text(ValueReturn::return_normal_magic_level_up_gold(level));
}

std::string meteor_cost_text(int meteor_level) {
    return meteor_level >= kMeteorLevelCap
               ? ""
               : gold_amount_text(ValueReturn::return_meteor_level_up_gold(meteor_level));
}

ButtonChange upgrade_button_change(UpgradeButton button, const PlayerState& player,
                                   RefreshDirection direction) {
    const ButtonState s = state_of(button, player);
    if (!s.takes_part) return ButtonChange::keep;
    const bool open = s.level < s.max_level;
    // Gold equal to the price is enough. The price of a finished level never decides the result,
    // since both uses below also ask for an open level.
    const bool affordable = player.gold >= s.price;
    if (direction == RefreshDirection::switch_on) {
        return open && affordable ? ButtonChange::set_on : ButtonChange::keep;
    }
    // A finished weapon or shield is switched off again (it is hidden anyway); finished spells
    // already carry their finished look.
    const bool items = button == UpgradeButton::weapon || button == UpgradeButton::shield;
    // With a price of 300 and 250 gold, an open button is set off here, while switch_on would keep
    // it as it is.
    if (!affordable && open) return ButtonChange::set_off;
    if (!open && items) return ButtonChange::set_off;
    return ButtonChange::keep;
}

}  // namespace skr
