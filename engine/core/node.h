#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/input/touch.h"

namespace eng {

class Action;
class Renderer;
class Node;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::unique_ptr<Action>;

inline constexpr int kNoTag = -1;

// What a node is to the keyboard focus: a layer holds the focus alone while it is up (a popup);
// a layer's main button takes the focus when the layer opens.
enum class FocusRole : uint8_t { None, Layer, Main };

// A node of the scene graph. Children are owned (shared_ptr) and kept sorted by z-order; equal
// z-orders keep insertion order. Every node owns its running actions: removing a node from the tree
// stops them with it (and those of its descendants). Position is the anchor point's place in the
// parent's space; the node's local space spans (0,0)..content_size, scaled about the anchor.
// Children with a negative z-order are drawn before their parent, the others after it.
//
// A node taken out of the tree while a frame step, an input event or an action pass is under way
// stays alive until that step ends, so a callback may remove its own node (or any other) safely.
class Node : public std::enable_shared_from_this<Node> {
  public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // What the scene dump calls this kind of node ("node", "sprite", "label", "menu", ...).
    virtual const char* type_name() const { return "node"; }

    void set_position(Vec2 p) { position_ = p; }
    void set_position(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void set_anchor(Vec2 a) { anchor_ = a; }
    Vec2 anchor() const { return anchor_; }
    virtual void set_content_size(Size s) { content_size_ = s; }
    Size content_size() const { return content_size_; }
    void set_scale(float s) { scale_x_ = scale_y_ = s; }
    void set_scale_x(float s) { scale_x_ = s; }
    void set_scale_y(float s) { scale_y_ = s; }
    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }
    void set_visible(bool v) { visible_ = v; }
    bool visible() const { return visible_; }
    // 0..255; multiplies with the ancestors' opacity when drawn.
    void set_opacity(int o);
    int opacity() const { return opacity_; }
    // Whether this node's opacity also dims its children. Off for plain nodes and sprites, so a
    // dimmer can hold an opaque panel; on for buttons and menus, whose pictures are children.
    void set_cascade_opacity(bool on) { cascade_opacity_ = on; }
    bool cascade_opacity() const { return cascade_opacity_; }
    // Tint multiplied into the node's pixels (white = none).
    virtual void set_color(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }
    void set_tag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& name() const { return name_; }
    int z_order() const { return z_order_; }
    void set_z_order(int z);  // re-sorts within the parent; goes after the others of the same z

    // Tree. add_child returns the raw child for convenience; the parent keeps it alive.
    Node* add_child(NodePtr child, int z = 0, int tag = kNoTag);
    Node* parent() const { return parent_; }
    const std::vector<NodePtr>& children() const { return children_; }
    Node* child_by_tag(int tag) const;                   // direct children, first match
    Node* child_by_name(const std::string& name) const;  // direct children, first match
    Node* find_by_name(const std::string& name);         // this node and all descendants
    void remove_child(Node* child);
    void remove_child_by_tag(int tag);  // removes the first direct child with that tag
    void remove_all_children();
    void remove_from_parent();
    // Safe to call from inside an action or timer callback of this node or a child.
    bool is_running() const;  // attached to the running scene (directly or through ancestors)

    // Actions. A tag lets the game stop one action or ask whether it still runs.
    void run_action(ActionPtr action, int tag = kNoTag);
    void stop_all_actions();
    void stop_action_by_tag(int tag);  // stops every running action with that tag
    bool is_action_running(int tag) const;
    size_t running_action_count() const;

    // Touch. A node with a listener takes part in touch dispatch (see TouchListener).
    void set_touch_listener(TouchListener listener);
    void clear_touch_listener();
    const TouchListener* touch_listener() const { return touch_listener_.get(); }

    void set_focus_role(FocusRole r) { focus_role_ = r; }
    FocusRole focus_role() const { return focus_role_; }

    // Geometry.
    Affine local_to_parent() const;
    Affine local_to_world() const;
    Vec2 to_world(Vec2 local) const { return local_to_world().apply(local); }
    Vec2 to_local(Vec2 world) const { return local_to_world().inverse().apply(world); }
    Rect bounding_box() const;  // in the parent's space
    // Whether a point in world (design) space falls inside this node's content rectangle.
    bool hit_test(Vec2 world) const;
    // Visible here and along every ancestor.
    bool visible_in_tree() const;

    // Frame work, driven by the Director: advances this node's actions, then its children's.
    void update_actions(float dt);
    // Draws this node (draw_self) and its children in z-order with the accumulated transform.
    virtual void visit(Renderer& r, const Affine& parent_to_world, float parent_opacity);
    virtual void draw_self(Renderer& r, const Affine& to_world, float opacity);
    // Like visit(), but leaves out what a later node hides completely within world_view (the
    // loading picture over the whole screen, a child of the game's layer): those nodes are not
    // drawn, so their pictures are not even decoded.
    void visit_unhidden(Renderer& r, Rect world_view);
    // Whether this node, drawn at to_world with the given opacity, paints every point of
    // world_rect opaquely by itself. Only ever true where that is certain.
    virtual bool hides(const Affine& to_world, float opacity, Rect world_rect);

    // Scene dump: fills the common fields ("type", "tag", "name", "position" [x, y], "anchor" [x,
    // y], "size" [w, h], "scale" [x, y], "z", "visible", "opacity", "color" [r, g, b], "actions"
    // [{kind, tag, duration, elapsed, the kind's own figures, inner "actions"}] while any run,
    // "children"
    // [...]); subclasses add theirs in describe_extra ("picture", "text", "enabled", ...).
    void describe(nlohmann::json& out) const;
    virtual void describe_extra(nlohmann::json& out) const;

  private:
    friend class Director;
    void sort_children();
    void set_running_tree(bool running);
    void stop_actions_tree();
    void detach_child_at(size_t index);
    void update_tree(float dt);
    void update_children(float dt);
    // Covers for visit_unhidden, looked for this many levels down.
    static constexpr int kCoverDepth = 4;
    static constexpr size_t kNoCover = static_cast<size_t>(-1);
    bool covers(const Affine& to_world, float opacity, Rect world_view, int depth);
    size_t covering_child(const Affine& to_world, float for_children, Rect world_view, int depth);
    void visit_from_cover(Renderer& r, const Affine& to_world, float for_children, Rect world_view,
                          size_t k, int depth);
    // Keeps subtree_actions_ of this node and its ancestors in step with a change of `delta`
    // action entries here or below.
    void count_subtree_actions(std::ptrdiff_t delta);
    void drop_dead_actions();

    Vec2 position_{};
    Vec2 anchor_{0, 0};
    Size content_size_{};
    float scale_x_ = 1, scale_y_ = 1;
    bool visible_ = true;
    int opacity_ = 255;
    bool cascade_opacity_ = false;
    Color3 color_ = kWhite;
    int tag_ = kNoTag;
    std::string name_;
    int z_order_ = 0;
    uint64_t insertion_order_ = 0;
    uint64_t next_insertion_ = 0;
    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    struct RunningAction;
    std::vector<RunningAction> actions_;  // defined in running_action.h
    bool updating_actions_ = false;
    // Action entries in this node and its descendants: the frame's action pass skips the many
    // still subtrees (panels, lists, shop offers) without walking them.
    std::ptrdiff_t subtree_actions_ = 0;
    bool running_ = false;
    uint32_t children_version_ = 0;
    uint64_t visited_pass_ = 0;
    std::unique_ptr<TouchListener> touch_listener_;
    FocusRole focus_role_ = FocusRole::None;
};

// Creates a node of type T with T::T(args...) and returns it shared.
template <class T, class... Args>
std::shared_ptr<T> make_node(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace eng
