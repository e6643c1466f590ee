/*
 * Covers the node tree: child order, lookup, reparenting, the running state, transforms, hit
 * tests, visibility, opacity and the JSON description. Each test builds its own small tree,
 * changes it through the public setters and reads the result at once, without running a frame.
 * Parents own their children through shared pointers, and `add_child` returns a bare pointer,
 * which some tests keep to look at deeper nodes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/label.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine_fixture.h"

namespace eng {
namespace {

using testing::EngineTest;
class NodeTree : public EngineTest {};

NodePtr named(const std::string& name) {
    auto n = Node::create();
    n->set_name(name);
    return n;
}

// Names of the direct children in the order the parent holds them, so one comparison checks the
// whole order.
std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const auto& c : parent.children()) out.push_back(c->name());
    return out;
}

TEST_F(NodeTree, ChildrenSortByZWithTiesInInsertionOrder) {
    auto root = Node::create();
    root->add_child(named("a"), 1);
    root->add_child(named("b"), 0);
    root->add_child(named("c"), 1);
    root->add_child(named("d"), -2);
    root->add_child(named("e"), 0);
    // By z: d at -2, then b and e at 0, then a and c at 1. Equal z keeps the order of adding.
    EXPECT_EQ(names(*root), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    // A re-ordered node goes after the others of its new z.
    root->child_by_name("a")->set_z_order(0);
    // The list looks the same as before, but a is now the last of the z 0 group rather than the
    // first of the z 1 group.
    EXPECT_EQ(names(*root), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    root->child_by_name("b")->set_z_order(1);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
}

TEST_F(NodeTree, LookupAndRemovalByTagAndName) {
    auto root = Node::create();
    // Both children carry tag 5 on purpose: lookup and removal by tag must take the first one and
    // leave the other.
    root->add_child(named("x"), 0, 5);
    root->add_child(named("y"), 0, 5);
    Node* deep = root->child_by_name("y")->add_child(named("deep"));
    EXPECT_EQ(root->child_by_tag(5)->name(), "x");
    EXPECT_EQ(root->child_by_tag(6), nullptr);
    // This search goes down through all levels, while `child_by_name` looks at direct children
    // only.
    EXPECT_EQ(root->find_by_name("deep"), deep);
    EXPECT_EQ(root->child_by_name("deep"), nullptr);
    root->remove_child_by_tag(5);
    EXPECT_EQ(names(*root), std::vector<std::string>{"y"});
    root->remove_child_by_tag(42);  // nothing with that tag: nothing happens
    EXPECT_EQ(root->children().size(), 1u);
    root->remove_all_children();
    EXPECT_TRUE(root->children().empty());
}

TEST_F(NodeTree, ReparentingMovesTheChild) {
    auto a = Node::create(), b = Node::create();
    auto c = named("c");
    a->add_child(c);
    // There is no removal from `a` first: adding a child that has a parent takes it out of the old
    // one, so it is never in two lists.
    b->add_child(c);
    EXPECT_TRUE(a->children().empty());
    EXPECT_EQ(c->parent(), b.get());
}

TEST_F(NodeTree, RunningFollowsAttachmentToTheScene) {
    Director d(make_view(640, 1136, ResolutionPolicy::ShowAll));
    auto scene = Node::create();
    auto child = Node::create();
    // The bare pointer stays good after the removal below, because the local `child` still owns
    // this node.
    Node* grandchild = child->add_child(Node::create());
    scene->add_child(child);
    // Being attached to a scene is not enough; the scene itself has to be running.
    EXPECT_FALSE(grandchild->is_running());
    d.run_scene(scene);
    EXPECT_TRUE(grandchild->is_running());
    // Stopping reaches the whole branch, not just the node that was removed.
    child->remove_from_parent();
    EXPECT_FALSE(grandchild->is_running());
}

TEST_F(NodeTree, TransformPlacesTheAnchorAtThePositionAndScalesAboutIt) {
    auto parent = Node::create();
    parent->set_position(100, 200);
    parent->set_scale(2);
    auto child = Node::create();
    child->set_content_size({40, 20});
    child->set_anchor({0.5f, 0.5f});
    child->set_position(10, 10);
    child->set_scale_x(0.5f);
    parent->add_child(child);
    // The anchor (20, 10) lands on the position in the parent, whatever the scale.
    EXPECT_EQ(child->local_to_parent().apply({20, 10}), (Vec2{10, 10}));
    // In the parent the child measures 40 x 0.5 = 20 by 20. Its centre sits at (10, 10), so the
    // box starts at (0, 0).
    EXPECT_EQ(child->bounding_box(), (Rect{0, 0, 20, 20}));
    // The parent doubles and then shifts: (10, 10) becomes (20, 20) and then (120, 220).
    EXPECT_EQ(child->to_world({20, 10}), (Vec2{120, 220}));
    EXPECT_EQ(child->to_world({0, 0}), (Vec2{100, 200}));
    // Going back needs the inverse transform, so rounding is allowed for here.
    const Vec2 back = child->to_local({120, 220});
    EXPECT_NEAR(back.x, 20, 1e-4);
    EXPECT_NEAR(back.y, 10, 1e-4);
}

TEST_F(NodeTree, HitTestsInWorldUnitsWithAnchorsAndScale) {
    // The node's anchor is at (300, 400) in the world. With a centred anchor it spans 250..350 x
    // 375..425 at scale 1 and 200..400 x 350..450 at scale 2. At scale 0.5 it starts at x = 275,
    // so 270 misses. Points on the border hit, and a node scaled to 0 is not hit even at its own
    // anchor.
    struct Case {
        Vec2 anchor;
        float scale;
        Vec2 point;
        bool hit;
    };
    // A 100 x 50 node at (300, 300) under a parent at (0, 100).
    const std::vector<Case> cases = {
        {{0, 0}, 1, {300, 400}, true},        {{0, 0}, 1, {400, 450}, true},
        {{0, 0}, 1, {299, 400}, false},       {{0, 0}, 1, {350, 451}, false},
        {{0.5f, 0.5f}, 1, {250, 375}, true},  {{0.5f, 0.5f}, 1, {249, 375}, false},
        {{0.5f, 0.5f}, 1, {350, 425}, true},  {{0.5f, 0.5f}, 2, {201, 351}, true},
        {{0.5f, 0.5f}, 2, {199, 375}, false}, {{0.5f, 0.5f}, 0.5f, {270, 375}, false},
        {{0.5f, 0}, 1, {300, 399}, false},    {{0.5f, 0}, 1, {300, 449}, true},
        {{0.5f, 0.5f}, 0, {300, 400}, false},
    };
    // The tree is built anew for each case, so no anchor or scale carries over.
    for (const auto& c : cases) {
        auto parent = Node::create();
        parent->set_position(0, 100);
        auto n = Node::create();
        n->set_content_size({100, 50});
        n->set_anchor(c.anchor);
        n->set_scale(c.scale);
        n->set_position(300, 300);
        parent->add_child(n);
        EXPECT_EQ(n->hit_test(c.point), c.hit)
            << "anchor " << c.anchor.x << "," << c.anchor.y << " scale " << c.scale << " point "
            << c.point.x << "," << c.point.y;
    }
}

TEST_F(NodeTree, VisibilityThroughAncestors) {
    auto root = Node::create();
    Node* mid = root->add_child(Node::create());
    Node* leaf = mid->add_child(Node::create());
    EXPECT_TRUE(leaf->visible_in_tree());
    mid->set_visible(false);
    // Hiding a parent leaves the child's own flag alone, so showing the parent again brings back
    // each child as it was. Only the check through the ancestors changes.
    EXPECT_TRUE(leaf->visible());
    EXPECT_FALSE(leaf->visible_in_tree());
}

TEST_F(NodeTree, OpacityIsClamped) {
    auto n = Node::create();
    // Out of range values go to the nearest end of 0..255 rather than wrapping, where 300 would
    // become 44 in a byte.
    n->set_opacity(300);
    EXPECT_EQ(n->opacity(), 255);
    n->set_opacity(-4);
    EXPECT_EQ(n->opacity(), 0);
}

TEST_F(NodeTree, DescribeListsTheFieldsOfEveryNode) {
    auto root = Node::create();
    root->set_name("root");
    auto sprite = Sprite::create_solid({30, 40}, {1, 2, 3});
    sprite->set_tag(7);
    sprite->set_position(5, 6);
    sprite->set_opacity(128);
    sprite->set_visible(false);
    root->add_child(sprite, 3);
    root->add_child(Label::create("Hello", "fonts/x.ttf", 20));
    nlohmann::json j;
    root->describe(j);
    EXPECT_EQ(j["type"], "node");
    EXPECT_EQ(j["name"], "root");
    ASSERT_EQ(j["children"].size(), 2u);
    // The label was added last but has z 0, so it comes before the sprite at z 3.
    const auto& lab = j["children"][0];
    EXPECT_EQ(lab["type"], "label");
    EXPECT_EQ(lab["text"], "Hello");
    const auto& s = j["children"][1];
    EXPECT_EQ(s["type"], "sprite");
    EXPECT_EQ(s["tag"], 7);
    EXPECT_EQ(s["z"], 3);
    EXPECT_EQ(s["position"], nlohmann::json::parse("[5.0, 6.0]"));
    // The anchor was not set above: a solid sprite starts out centred.
    EXPECT_EQ(s["anchor"], nlohmann::json::parse("[0.5, 0.5]"));
    EXPECT_EQ(s["size"], nlohmann::json::parse("[30.0, 40.0]"));
    EXPECT_EQ(s["scale"], nlohmann::json::parse("[1.0, 1.0]"));
    EXPECT_EQ(s["color"], nlohmann::json::parse("[1, 2, 3]"));
    EXPECT_EQ(s["opacity"], 128);
    EXPECT_EQ(s["visible"], false);
    EXPECT_TRUE(s["children"].empty());
}

}  // namespace
}  // namespace eng
