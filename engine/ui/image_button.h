#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace eng {

class Sprite;

// A button of three pictures (normal, pressed, disabled) that lives in a Menu. Its content size is
// the normal picture's. Activated on release over it (the menu decides). The disabled picture
// shows while disabled (the normal one when no disabled picture is set). Any picture may be given
// as a node instead of a file (for pictures drawn at another opacity, for example). Anchor
// defaults to (0.5, 0.5).
class ImageButton : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;
    static std::shared_ptr<ImageButton> create(const std::string& normal,
                                               const std::string& pressed,
                                               const std::string& disabled, Callback cb);
    static std::shared_ptr<ImageButton> create(NodePtr normal, NodePtr pressed, NodePtr disabled,
                                               Callback cb);
    ImageButton();
    const char* type_name() const override { return "image_button"; }

    void set_enabled(bool e);
    bool enabled() const { return enabled_; }
    void set_selected(bool s);  // the pressed look, set by the menu while a touch is on it
    bool selected() const { return selected_; }
    void activate();  // runs the callback if enabled
    void set_callback(Callback cb) { cb_ = std::move(cb); }

    void set_normal_image(NodePtr n);  // the content size follows it
    void set_pressed_image(NodePtr n);
    void set_disabled_image(NodePtr n);
    void set_normal_picture(const std::string& file);
    void set_pressed_picture(const std::string& file);
    void set_disabled_picture(const std::string& file);
    Node* normal_image() const { return normal_.get(); }
    Node* pressed_image() const { return pressed_.get(); }
    Node* disabled_image() const { return disabled_.get(); }

    void describe_extra(nlohmann::json& out) const override;

  protected:
    virtual void update_look();
    NodePtr normal_, pressed_, disabled_;
    bool enabled_ = true;
    bool selected_ = false;
    Callback cb_;
};

// Two (or more) items; each activation advances to the next item, then runs the callback.
// selected_index() says which item shows.
class ToggleButton : public ImageButton {
  public:
    static std::shared_ptr<ToggleButton> create(std::vector<NodePtr> items, Callback cb);
    const char* type_name() const override { return "toggle"; }
    int selected_index() const { return index_; }
    void set_selected_index(int i);
    void activate_toggle();  // called by the menu on release
    void describe_extra(nlohmann::json& out) const override;

  protected:
    void update_look() override;

  private:
    std::vector<NodePtr> items_;
    int index_ = 0;
};

// Holds ImageButtons (and ToggleButtons). Takes a touch that begins on an enabled, visible item;
// the item looks pressed while the touch stays on it and is activated when the touch ends on it.
// Position and anchor like a node; default anchor (0, 0) at (0, 0).
class Menu : public Node {
  public:
    static std::shared_ptr<Menu> create();
    Menu();
    const char* type_name() const override { return "menu"; }
    void set_enabled(bool e) { enabled_ = e; }
    bool enabled() const { return enabled_; }

    void describe_extra(nlohmann::json& out) const override;

  private:
    ImageButton* item_at(Vec2 world) const;
    bool enabled_ = true;
    std::weak_ptr<Node> tracking_;
};

}  // namespace eng
