#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace eng {

enum class FocusStep { Left, Right, Up, Down, Next, Previous };

// A keyboard (or controller) focus among the buttons of the topmost layer: the last visible child
// of the root marked FocusRole::Layer, else the root itself, whose buttons share the focus with one
// area of its own (the play area, given by a callback). Buttons are the items of menus and push
// buttons, shown or not enabled alike, so the focus keeps its place while prices change.
//
// Arrows move to the nearest target that way; Next and Previous walk the reading order (rows top
// to bottom, each left to right; a list's rows in their own order where the list stands). A list
// (scroll view) keeps the focus while it has rows that way, and scrolls to show the focused row.
// A layer that opens takes the focus to its main button; when it closes, the focus goes back to
// where it was below it.
//
// The ring that shows the focus is an ordinary node, added to the root the first time it shows;
// it stays inside the root's rectangle (when the root has a size).
class FocusNavigator {
  public:
    // The root's own target, in world units, or nothing when there is none.
    using AreaRect = std::function<std::optional<Rect>()>;
    explicit FocusNavigator(AreaRect area = {}) : area_(std::move(area)) {}

    // Follows the tree: layers opened or closed since the last call, a focused button that went
    // away (the nearest one takes its place), and the ring's place. Cheap; call it every frame.
    void sync(Node& root);
    // Shows the ring at the focus; false when it showed already.
    bool show_ring(Node& root);
    void hide_ring();
    bool ring_shown() const { return ring_shown_; }
    // Moves the focus; false when nothing lies that way.
    bool step(Node& root, FocusStep s);

    // The focused button (nullptr on the area or with nothing to focus).
    Node* focused() const { return on_area_ ? nullptr : focus_.lock().get(); }
    bool on_area() const { return on_area_; }
    // Where a finger would press the focused button: the middle of its shown part.
    std::optional<Vec2> press_point() const;
    // The focus target's world rectangle, if there is one.
    std::optional<Rect> focus_rect() const;

    struct Target {
        std::weak_ptr<Node> node;  // empty for the area
        Rect rect;                 // world units
        Node* list = nullptr;      // the scroll view holding it
        bool area = false;
    };
    // The targets of the topmost layer in reading order (exposed for tests and the ring).
    std::vector<Target> targets(Node& root) const;
    Node* layer(Node& root) const;

  private:
    struct Level {
        std::weak_ptr<Node> layer;
        std::weak_ptr<Node> focus;
        bool on_area = false;
        std::optional<Rect> last_rect;
    };
    void follow_layers(Node& root);
    void take_default(Node& root, bool main_first);
    void repair(Node& root);
    void set_focus(const Target& t);
    void place_ring(Node& root);

    AreaRect area_;
    std::vector<Level> levels_;  // levels_[0] is the root
    std::weak_ptr<Node> focus_;
    bool on_area_ = false;
    std::optional<Rect> last_rect_;
    bool ring_shown_ = false;
    std::weak_ptr<Node> ring_;
};

// Scrolls the nearest scroll view holding `node` so that the node shows whole (its top when it is
// taller than the view).
void scroll_into_view(Node& node);

}  // namespace eng
