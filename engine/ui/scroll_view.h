#pragma once

#include <memory>

#include "engine/core/node.h"

namespace eng {

// A vertical scroll view: a clipped window of view size onto an inner container of inner size.
// Dragging moves the container; a drag of more than 10 units takes the touch over from the
// push buttons inside (they get Cancelled). While paused it neither scrolls nor lets touches
// through to its contents. Bouncing (dragging past the ends and springing back) can be switched
// off; without it the offset is clamped. The container's top starts at the view's top. The scroll
// view sees a touch before anything inside it and forwards it to them until it takes the touch
// over. Anchor defaults to (0, 0).
class ScrollView : public Node {
  public:
    static std::shared_ptr<ScrollView> create(Size view_size, Size inner_size);
    ScrollView();
    const char* type_name() const override { return "scroll_view"; }

    Node* container() const { return container_.get(); }
    // The view size; the offset is kept (within the new ends).
    void set_content_size(Size s) override;
    void set_inner_size(Size s);
    Size inner_size() const;
    void set_bounce_enabled(bool b) { bounce_ = b; }
    bool bounce_enabled() const { return bounce_; }
    void set_paused(bool p) { paused_ = p; }
    bool paused() const { return paused_; }
    // 0 = top of the content showing; grows as the content moves up.
    float scroll_offset() const;
    void set_scroll_offset(float y);

    // Clips the container to the view while drawing it.
    void visit(Renderer& r, const Affine& parent_to_world, float parent_opacity) override;
    void describe_extra(nlohmann::json& out) const override;

  private:
    bool touch_began(const Touch& t);
    void touch_moved(const Touch& t);
    void touch_ended(const Touch& t, bool cancelled);
    Node* inner_target() const;  // the node inside that holds the current touch, if any
    float max_offset() const;
    void settle();  // springs back inside the ends after a drag

    NodePtr container_;
    bool bounce_ = true;
    bool paused_ = false;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 touch_start_{};
    float offset_at_touch_ = 0;
    std::weak_ptr<Node> inner_;
};

}  // namespace eng
