/*
 * Routes a touch to the buttons that are direct children of a menu. The touch is taken only if it
 * begins on a usable item; the pressed look then follows the finger from item to item. The
 * handlers share the current item through a weak pointer, so one destroyed during the touch is
 * simply no longer found.
 */
#include <nlohmann/json.hpp>

#include "engine/ui/image_button.h"

namespace eng {

std::shared_ptr<Menu> Menu::create() { return std::make_shared<Menu>(); }

Menu::Menu() {
    set_cascade_opacity(true);
    TouchListener l;
    l.on_began = [this](const Touch& t) {
        if (!enabled_ || !visible_in_tree()) return false;
        ImageButton* item = item_at(t.location);
        if (!item) return false;
        tracking_ = item->weak_from_this();
        item->set_selected(true);
        return true;
    };
    l.on_moved = [this](const Touch& t) {
        ImageButton* under = item_at(t.location);
        NodePtr cur = tracking_.lock();
        // Off every item both sides are null. The menu still holds the touch then, so sliding back
        // onto an item presses it again.
        if (cur.get() == under) return;
        if (auto* b = dynamic_cast<ImageButton*>(cur.get())) b->set_selected(false);
        tracking_.reset();
        if (under) {
            tracking_ = under->weak_from_this();
            under->set_selected(true);
        }
    };
    l.on_ended = [this](const Touch& t) {
        // The locked pointer keeps the button alive while its callback runs, even if that callback
        // removes it from the menu.
        NodePtr cur = tracking_.lock();
        tracking_.reset();
        auto* b = dynamic_cast<ImageButton*>(cur.get());
        if (!b) return;
        b->set_selected(false);
        if (b->parent() != this || item_at(t.location) != b) return;
        // The toggle test comes first because a toggle is also an ImageButton, and a plain
        // activate would run the callback without advancing the item.
        if (auto* toggle = dynamic_cast<ToggleButton*>(b))
            toggle->activate_toggle();
        else
            b->activate();
    };
    l.on_cancelled = [this](const Touch&) {
        NodePtr cur = tracking_.lock();
        tracking_.reset();
        if (auto* b = dynamic_cast<ImageButton*>(cur.get())) b->set_selected(false);
    };
    set_touch_listener(std::move(l));
}

ImageButton* Menu::item_at(Vec2 world) const {
    const auto& kids = children();
    // Walks backwards, so the later child wins where items overlap.
    for (size_t i = kids.size(); i-- > 0;) {
        auto* b = dynamic_cast<ImageButton*>(kids[i].get());
        if (b && b->visible() && b->enabled() && b->hit_test(world)) return b;
    }
    return nullptr;
}

void Menu::describe_extra(nlohmann::json& out) const { out["enabled"] = enabled_; }

}  // namespace eng
