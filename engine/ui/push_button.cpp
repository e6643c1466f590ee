/*
 * Turns raw touches into phase notifications and draws the picture that fits the current state.
 * Beginning a touch sets tracking_, and the move, end and cancel paths do nothing without it, so a
 * Began is followed by at most one Ended or Cancelled. The flags are updated before each
 * notification, so the listener can read them from inside its call. The title is a child label,
 * held here only weakly.
 */
#include "engine/ui/push_button.h"

#include <nlohmann/json.hpp>

#include "engine/assets/picture_cache.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/render/renderer.h"

namespace eng {

PushButton::PushButton() {
    set_anchor({0.5f, 0.5f});
    set_cascade_opacity(true);
    TouchListener l;
    l.on_began = [this](const Touch& t) {
        if (!enabled_ || !visible_in_tree() || !hit_test(t.location)) return false;
        tracking_ = true;
        highlighted_ = true;
        ended_inside_ = false;
        notify(TouchPhase::Began);
        return true;
    };
    l.on_moved = [this](const Touch& t) {
        if (!tracking_) return;
        // Sliding off drops the highlight but not the touch, so sliding back on restores it.
        highlighted_ = hit_test(t.location);
        notify(TouchPhase::Moved);
    };
    l.on_ended = [this](const Touch& t) {
        if (!tracking_) return;
        // Cleared before the notification: a listener that calls cancel_touch from here finds
        // nothing to cancel and gets no second closing phase.
        tracking_ = false;
        highlighted_ = false;
        ended_inside_ = hit_test(t.location);
        notify(TouchPhase::Ended);
    };
    l.on_cancelled = [this](const Touch&) { cancel_touch(); };
    set_touch_listener(std::move(l));
}

std::shared_ptr<PushButton> PushButton::create(const std::string& normal,
                                               const std::string& pressed,
                                               const std::string& disabled) {
    auto b = std::make_shared<PushButton>();
    b->set_pictures(normal, pressed, disabled);
    return b;
}

void PushButton::notify(TouchPhase phase) {
    if (!listener_) return;
    Listener l = listener_;  // the listener may replace itself
    l(this, phase);
}

void PushButton::set_enabled(bool e) {
    enabled_ = e;
    // Only the look changes here; a touch in progress stays tracked and still reports how it ends.
    if (!e) highlighted_ = false;
}

void PushButton::set_pictures(const std::string& normal, const std::string& pressed,
                              const std::string& disabled) {
    normal_file_ = normal;
    pressed_file_ = pressed;
    disabled_file_ = disabled;
    // With no picture cache or an empty normal file the content size stays as it was.
    if (PictureCache* pc = services().pictures; pc && !normal.empty())
        set_content_size(pc->size_of(normal));
}

Label* PushButton::set_title(const std::string& text, const std::string& font_file, float size) {
    NodePtr existing = title_.lock();
    auto* label = dynamic_cast<Label*>(existing.get());
    // The old label is reused only while it is still a child of this button; one that was
    // destroyed or moved elsewhere is replaced by a new label.
    if (!label || label->parent() != this) {
        auto made = Label::create(text, font_file, size);
        label = made.get();
        add_child(made, 1);
        title_ = made;
    } else {
        label->set_font(font_file, size);
        label->set_text(text);
    }
    // Centres on the size as it is now, so set the pictures before the title.
    const Size s = content_size();
    label->set_position(s.width / 2, s.height / 2);
    return label;
}

void PushButton::cancel_touch() {
    if (!tracking_) return;
    tracking_ = false;
    highlighted_ = false;
    ended_inside_ = false;
    notify(TouchPhase::Cancelled);
}

void PushButton::draw_self(Renderer& r, const Affine& to_world, float opacity) {
    PictureCache* pc = services().pictures;
    if (!pc) return;
    const std::string* file = &normal_file_;
    if (!enabled_ && !disabled_file_.empty())
        file = &disabled_file_;
    else if (enabled_ && highlighted_ && !pressed_file_.empty())
        file = &pressed_file_;
    if (file->empty()) return;
    ImageRef img = pc->image(*file);
    if (!img) return;
    // The source is the whole image in its own pixels, stretched to the content size, which may
    // differ.
    r.draw_image(img, {0, 0, static_cast<float>(img->width), static_cast<float>(img->height)},
                 to_world, content_size(), color(), opacity);
}

void PushButton::describe_extra(nlohmann::json& out) const {
    out["picture"] = normal_file_;
    if (!pressed_file_.empty()) out["pressed_picture"] = pressed_file_;
    if (!disabled_file_.empty()) out["disabled_picture"] = disabled_file_;
    out["enabled"] = enabled_;
    out["highlighted"] = highlighted_;
}

}  // namespace eng
