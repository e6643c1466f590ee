#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/input/touch.h"

namespace eng {

class Label;

// A stand-alone button (no menu) with normal, pressed and disabled pictures that reports every
// phase of a touch that begins on it: began, moved, ended (released over it or not: the game checks
// `ended_inside()`), cancelled (for example when a scroll view takes the touch over). Swallows the
// touch. Anchor defaults to (0.5, 0.5).
class PushButton : public Node {
  public:
    using Listener = std::function<void(PushButton* sender, TouchPhase phase)>;
    static std::shared_ptr<PushButton> create(const std::string& normal,
                                              const std::string& pressed = "",
                                              const std::string& disabled = "");
    PushButton();
    const char* type_name() const override { return "push_button"; }

    void add_touch_event_listener(Listener l) { listener_ = std::move(l); }
    void set_enabled(bool e);
    bool enabled() const { return enabled_; }
    bool highlighted() const { return highlighted_; }
    bool ended_inside() const { return ended_inside_; }
    void set_pictures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    const std::string& normal_picture() const { return normal_file_; }
    // A caption drawn centred on the button.
    Label* set_title(const std::string& text, const std::string& font_file, float size);
    // Lets a scroll view end this button's touch when it takes it over.
    void cancel_touch();

    void draw_self(Renderer& r, const Affine& to_world, float opacity) override;
    void describe_extra(nlohmann::json& out) const override;

  private:
    std::string normal_file_, pressed_file_, disabled_file_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool ended_inside_ = false;
    bool tracking_ = false;
    Listener listener_;
    std::weak_ptr<Node> title_;
    void notify(TouchPhase phase);
};

}  // namespace eng
