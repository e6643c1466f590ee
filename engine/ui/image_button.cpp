/*
 * Builds buttons whose pictures are child nodes and shows a state by switching which child is
 * visible, not by drawing. The setters change the enabled, selected or index state and then call
 * update_look, which picks the child. A toggle does the same over a list of items, which may be
 * whole buttons, and passes its own state down to those. Pictures given as file names become
 * sprites first and then take the same path as nodes.
 */
#include "engine/ui/image_button.h"

#include <nlohmann/json.hpp>

#include "engine/core/sprite.h"

namespace eng {
namespace {

NodePtr sprite_or_null(const std::string& file) {
    if (file.empty()) return nullptr;
    return Sprite::create(file);
}

}  // namespace

ImageButton::ImageButton() {
    set_anchor({0.5f, 0.5f});
    set_cascade_opacity(true);
}

std::shared_ptr<ImageButton> ImageButton::create(const std::string& normal,
                                                 const std::string& pressed,
                                                 const std::string& disabled, Callback cb) {
    return create(sprite_or_null(normal), sprite_or_null(pressed), sprite_or_null(disabled),
                  std::move(cb));
}

std::shared_ptr<ImageButton> ImageButton::create(NodePtr normal, NodePtr pressed, NodePtr disabled,
                                                 Callback cb) {
    auto b = std::make_shared<ImageButton>();
    b->set_normal_image(std::move(normal));
    b->set_pressed_image(std::move(pressed));
    b->set_disabled_image(std::move(disabled));
    b->cb_ = std::move(cb);
    return b;
}

void ImageButton::set_enabled(bool e) {
    enabled_ = e;
    // A disabled button drops its pressed state, so enabling it again does not bring it back
    // looking pressed.
    if (!e) selected_ = false;
    update_look();
}

void ImageButton::set_selected(bool s) {
    selected_ = s;
    update_look();
}

void ImageButton::activate() {
    if (!enabled_ || !cb_) return;
    Callback cb = cb_;  // the callback may replace itself
    cb(this);
}

static void replace_image(Node& button, NodePtr& slot, NodePtr n) {
    // The old child has to leave the tree before the slot forgets it; update_look reaches only the
    // nodes in the slots and could no longer hide it.
    if (slot) button.remove_child(slot.get());
    slot = std::move(n);
    if (!slot) return;
    slot->set_anchor({0, 0});
    slot->set_position(0, 0);
    button.add_child(slot);
}

void ImageButton::set_normal_image(NodePtr n) {
    replace_image(*this, normal_, std::move(n));
    set_content_size(normal_ ? normal_->content_size() : Size{});
    update_look();
}

void ImageButton::set_pressed_image(NodePtr n) {
    replace_image(*this, pressed_, std::move(n));
    update_look();
}

void ImageButton::set_disabled_image(NodePtr n) {
    replace_image(*this, disabled_, std::move(n));
    update_look();
}

void ImageButton::set_normal_picture(const std::string& file) {
    set_normal_image(sprite_or_null(file));
}
void ImageButton::set_pressed_picture(const std::string& file) {
    set_pressed_image(sprite_or_null(file));
}
void ImageButton::set_disabled_picture(const std::string& file) {
    set_disabled_image(sprite_or_null(file));
}

void ImageButton::update_look() {
    // The normal picture is the fallback for both other states: a pressed button without a pressed
    // picture keeps showing the normal one.
    Node* show = normal_.get();
    if (!enabled_ && disabled_)
        show = disabled_.get();
    else if (enabled_ && selected_ && pressed_)
        show = pressed_.get();
    for (Node* n : {normal_.get(), pressed_.get(), disabled_.get()})
        if (n) n->set_visible(n == show);
}

// The picture a node shows: a sprite's own, or a button's normal one.
static std::string picture_of(const Node* n) {
    // A button nested as the normal image is followed down to its sprite. Null and other kinds of
    // node fail both casts and give an empty name.
    if (auto* s = dynamic_cast<const Sprite*>(n)) return s->picture_file();
    if (auto* b = dynamic_cast<const ImageButton*>(n)) return picture_of(b->normal_image());
    return "";
}

void ImageButton::describe_extra(nlohmann::json& out) const {
    out["picture"] = picture_of(normal_.get());
    if (pressed_) out["pressed_picture"] = picture_of(pressed_.get());
    if (disabled_) out["disabled_picture"] = picture_of(disabled_.get());
    out["enabled"] = enabled_;
    out["selected"] = selected_;
}

std::shared_ptr<ToggleButton> ToggleButton::create(std::vector<NodePtr> items, Callback cb) {
    auto t = std::make_shared<ToggleButton>();
    // Nulls go first, so indices count real items only: {a, null, b} leaves a at 0 and b at 1.
    std::erase(items, nullptr);
    for (auto& it : items) {
        it->set_anchor({0, 0});
        it->set_position(0, 0);
        t->add_child(it);
    }
    t->items_ = std::move(items);
    if (!t->items_.empty()) t->set_content_size(t->items_[0]->content_size());
    t->cb_ = std::move(cb);
    t->update_look();
    return t;
}

void ToggleButton::set_selected_index(int i) {
    if (items_.empty()) return;
    // Out-of-range values stick to the nearest end: with three items, 7 becomes 2 and -1 becomes
    // 0. The callback does not run here.
    index_ = std::clamp(i, 0, static_cast<int>(items_.size()) - 1);
    update_look();
}

void ToggleButton::activate_toggle() {
    if (!enabled_ || items_.empty()) return;
    // Wraps round, so with three items 2 is followed by 0. The index moves before activate runs,
    // so the callback already reads the new one.
    index_ = (index_ + 1) % static_cast<int>(items_.size());
    update_look();
    activate();
}

void ToggleButton::update_look() {
    for (size_t i = 0; i < items_.size(); ++i) {
        Node* it = items_[i].get();
        it->set_visible(static_cast<int>(i) == index_);
        // Items that are buttons have a look of their own, so they follow the toggle's state; only
        // the item on show may look pressed.
        if (auto* b = dynamic_cast<ImageButton*>(it)) {
            b->set_enabled(enabled_);
            b->set_selected(selected_ && static_cast<int>(i) == index_);
        }
    }
}

void ToggleButton::describe_extra(nlohmann::json& out) const {
    out["picture"] =
        items_.empty() ? std::string() : picture_of(items_[static_cast<size_t>(index_)].get());
    out["enabled"] = enabled_;
    out["selected"] = selected_;
    out["selected_index"] = index_;
}

}  // namespace eng
