/*
 * Keeps one focus among the buttons of the topmost layer, moves it by direction or reading order,
 * and draws a ring round it. sync(), show_ring() and step() first match the stack of levels to the
 * layers now open, then replace a focus that is no longer usable, and place the ring last. Targets
 * are gathered afresh from the tree when needed; between calls only weak pointers, the saved
 * levels and the last known rectangle remain. Rectangles are compared in world units with y
 * growing upward.
 */
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/focus_ring.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"

namespace eng {
namespace {

// Above everything the game adds to its scene.
constexpr int kRingZ = 100000;
// A target this far (world units) off the line of a move counts as that far ahead, times this.
constexpr float kOffLinePenalty = 3;
// The gap kept between a row scrolled into view and the list's edge: the ring shows whole.
constexpr float kRevealMargin = FocusRing::kReach + 1;

// The upright box round all four transformed corners, so a rotated or mirrored node still gets a
// rectangle with positive sides.
Rect world_rect(const Node& n) {
    const Affine t = n.local_to_world();
    const Size s = n.content_size();
    const Vec2 corners[] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                            t.apply({s.width, s.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 middle(Rect r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

bool overlaps(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

Rect intersection(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a zero width or height, never a negative one; press_point()
    // tests for that.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool is_button(const Node& n) {
    if (dynamic_cast<const PushButton*>(&n)) return true;
    // An image button counts only as a direct child of a menu; elsewhere it takes no focus.
    return dynamic_cast<const ImageButton*>(&n) && n.parent() &&
           dynamic_cast<const Menu*>(n.parent());
}

// The nearest scroll view above the node. The walk ends before stop, so a layer is not taken as
// the list of its own buttons; with nullptr it goes up to the tree's root.
ScrollView* list_of(const Node& n, const Node* stop) {
    for (Node* p = n.parent(); p && p != stop; p = p->parent()) {
        if (auto* list = dynamic_cast<ScrollView*>(p)) return list;
    }
    return nullptr;
}

void collect(Node& n, Node& layer, std::vector<FocusNavigator::Target>& out) {
    // A hidden node hides its whole subtree from the focus.
    if (!n.visible()) return;
    if (is_button(n)) {
        out.push_back({n.weak_from_this(), world_rect(n), list_of(n, &layer)});
        return;
    }
    for (const NodePtr& c : n.children()) collect(*c, layer, out);
}

// Reading order of rectangles: rows from the top, each row left to right. A rectangle starts a
// new row when its middle lies below the middle of the row's first one by more than half that
// one's height.
template <class Item, class RectOf>
void reading_order(std::vector<Item>& items, RectOf rect_of) {
    // Sorted by height first and cut into rows afterwards: a comparison with "about the same
    // height" built in would not be a consistent order for the sort. Equal items keep their tree
    // order.
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        return middle(rect_of(a)).y > middle(rect_of(b)).y;
    });
    size_t row = 0;
    while (row < items.size()) {
        const Rect first = rect_of(items[row]);
        // With a first middle at 100 and a height of 20 the limit is 90, so a middle at 92 joins
        // the row and one at 89 starts the next. The minimum of 1 keeps a flat rectangle from
        // splitting its row over tiny differences.
        const float limit = middle(first).y - std::max(1.0f, first.height * 0.5f);
        size_t end = row + 1;
        while (end < items.size() && middle(rect_of(items[end])).y >= limit) ++end;
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(row),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](const Item& a, const Item& b) {
                             return middle(rect_of(a)).x < middle(rect_of(b)).x;
                         });
        row = end;
    }
}

// How far `to` lies from `from` going `s`; infinity when it does not lie that way.
float distance_along(Rect from, Rect to, FocusStep s) {
    const Vec2 a = middle(from), b = middle(to);
    float ahead = 0;
    const bool across = s == FocusStep::Left || s == FocusStep::Right;
    switch (s) {
        case FocusStep::Left:
            ahead = a.x - b.x;
            break;
        case FocusStep::Right:
            ahead = b.x - a.x;
            break;
        case FocusStep::Up:
            ahead = b.y - a.y;
            break;
        case FocusStep::Down:
            ahead = a.y - b.y;
            break;
        default:
            return std::numeric_limits<float>::infinity();
    }
    // Targets level with the start, or behind it, do not lie that way; the half unit absorbs
    // rounding.
    if (ahead <= 0.5f) return std::numeric_limits<float>::infinity();
    // The gap between the two spans across the direction of travel, 0 when they overlap. Going
    // right, a target 50 ahead with a gap of 10 scores 80 and loses to one 70 ahead in line.
    const float off_line =
        across ? std::max({0.0f, to.y - (from.y + from.height), from.y - (to.y + to.height)})
               : std::max({0.0f, to.x - (from.x + from.width), from.x - (to.x + to.width)});
    return ahead + kOffLinePenalty * off_line;
}

}  // namespace

Node* FocusNavigator::layer(Node& root) const {
    const auto& kids = root.children();
    // Walks from the last child back, so the latest visible layer wins. Only direct children of
    // the root are looked at.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if ((*it)->visible() && (*it)->focus_role() == FocusRole::Layer) return it->get();
    }
    return &root;
}

std::vector<FocusNavigator::Target> FocusNavigator::targets(Node& root) const {
    Node* top = layer(root);
    std::vector<Target> found;
    collect(*top, *top, found);
    // While a layer is open on top, the root's area is no target.
    if (top == &root && area_) {
        if (std::optional<Rect> r = area_()) found.push_back({{}, *r, nullptr, true});
    }
    // A list's rows stand where the list stands, in their own reading order there.
    reading_order(found, [](const Target& t) { return t.list ? world_rect(*t.list) : t.rect; });
    std::vector<Target> out;
    std::vector<Node*> lists_done;
    for (const Target& t : found) {
        if (!t.list) {
            out.push_back(t);
            continue;
        }
        // The first row met puts out all rows of its list at once; the others are skipped here, so
        // each list appears as one unbroken run.
        if (std::find(lists_done.begin(), lists_done.end(), t.list) != lists_done.end()) continue;
        lists_done.push_back(t.list);
        std::vector<Target> rows;
        for (const Target& r : found)
            if (r.list == t.list) rows.push_back(r);
        reading_order(rows, [](const Target& r) { return r.rect; });
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

// Measured at each call, so it follows a button that moves or scrolls, unlike last_rect_.
std::optional<Rect> FocusNavigator::focus_rect() const {
    if (on_area_) return area_ ? area_() : std::nullopt;
    if (NodePtr n = focus_.lock()) return world_rect(*n);
    return std::nullopt;
}

std::optional<Vec2> FocusNavigator::press_point() const {
    std::optional<Rect> r = focus_rect();
    if (!r) return std::nullopt;
    if (NodePtr n = on_area_ ? nullptr : focus_.lock()) {
        if (ScrollView* list = list_of(*n, nullptr)) {
            // A row from 0 to 40 in a view that begins at 30 is pressed at 35; its own middle, 20,
            // lies outside the list. A row wholly out of view falls back to its own middle.
            const Rect shown = intersection(*r, world_rect(*list));
            if (shown.width > 0 && shown.height > 0) return middle(shown);
        }
    }
    return middle(*r);
}

void FocusNavigator::set_focus(const Target& t) {
    on_area_ = t.area;
    focus_ = t.node;
    // Remembered because the node may be gone by the time repair() looks for its nearest
    // neighbour.
    last_rect_ = t.rect;
}

// Picks the main button, or the area when main_first is false, and otherwise the first target in
// reading order. With no target at all the focus is cleared.
void FocusNavigator::take_default(Node& root, bool main_first) {
    const std::vector<Target> all = targets(root);
    const Target* pick = nullptr;
    for (const Target& t : all) {
        NodePtr n = t.node.lock();
        if (main_first ? (n && n->focus_role() == FocusRole::Main) : t.area) {
            pick = &t;
            break;
        }
    }
    if (!pick && !all.empty()) pick = &all.front();
    if (pick) {
        set_focus(*pick);
        if (NodePtr n = pick->node.lock(); n && ring_shown_) scroll_into_view(*n);
        // Measured again because the scroll above may have moved the button.
        last_rect_ = focus_rect();
    } else {
        focus_.reset();
        on_area_ = false;
    }
}

void FocusNavigator::follow_layers(Node& root) {
    Node* top = layer(root);
    // On the first call, or with another root, everything saved belongs to no tree in use, so the
    // stack starts over.
    if (levels_.empty() || levels_[0].layer.lock().get() != &root) {
        levels_.assign(1, Level{root.weak_from_this(), {}, false, {}});
        take_default(root, false);
    }
    if (levels_.back().layer.lock().get() == top) return;
    // The index of the top layer in the stack, or the stack's size when the layer is new.
    size_t below = levels_.size();
    for (size_t i = 0; i < levels_.size(); ++i) {
        if (levels_[i].layer.lock().get() == top) below = i;
    }
    if (below < levels_.size()) {
        // The layers above closed: back to where the focus was on this one.
        levels_.resize(below + 1);
        const Level& l = levels_.back();
        // The saved button may have gone meanwhile; repair(), which runs next, then uses the
        // restored rectangle to find the nearest one.
        focus_ = l.focus;
        on_area_ = l.on_area;
        last_rect_ = l.last_rect;
        return;
    }
    Level& current = levels_.back();
    // If that layer is already destroyed, the current focus belonged to it and there is nothing
    // worth saving. This happens when one layer replaces another between two calls.
    if (!current.layer.expired()) {
        current.focus = focus_;
        current.on_area = on_area_;
        current.last_rect = last_rect_;
    }
    // Must come after the last use of current, since erasing shifts the elements it refers to. The
    // root's level stays, as the root is alive during the call.
    std::erase_if(levels_, [&](const Level& l) { return l.layer.expired(); });
    levels_.push_back(Level{top->weak_from_this(), {}, false, {}});
    take_default(root, true);
}

// Checks that the focus can still be used and otherwise moves it. It relies on follow_layers()
// having run, so that the focus belongs to the top layer's level.
void FocusNavigator::repair(Node& root) {
    Node* top = layer(root);
    bool fine = false;
    if (on_area_) {
        fine = top == &root && area_ && area_();
    } else if (NodePtr n = focus_.lock()) {
        fine = n->visible_in_tree();
        if (fine) {
            // A button that is visible but sits under another layer, or was taken out of the tree,
            // does not reach top on the way up.
            const Node* p = n.get();
            while (p && p != top) p = p->parent();
            fine = p == top;
        }
    }
    if (fine) {
        // Refreshed while the focus is good, so the search after a loss starts from the button's
        // latest place.
        last_rect_ = focus_rect();
        return;
    }
    const std::vector<Target> all = targets(root);
    if (all.empty() || !last_rect_) {
        take_default(root, top != &root);
        return;
    }
    // The nearest target takes the place of one that went away.
    const Vec2 was = middle(*last_rect_);
    const Target* best = &all.front();
    float best_d = std::numeric_limits<float>::infinity();
    for (const Target& t : all) {
        const Vec2 m = middle(t.rect);
        const float d = std::hypot(m.x - was.x, m.y - was.y);
        if (d < best_d) {
            best_d = d;
            best = &t;
        }
    }
    // No scrolling here, unlike in step(): the nearest target may be a row outside its list's
    // view.
    set_focus(*best);
}

void FocusNavigator::place_ring(Node& root) {
    std::shared_ptr<Node> ring = ring_.lock();
    if (!ring_shown_) {
        if (ring) ring->set_visible(false);
        return;
    }
    // The ring is held weakly, since the tree owns it. It is made again when it was destroyed with
    // its parent or hangs under another root.
    if (!ring || ring->parent() != &root) {
        if (ring) ring->remove_from_parent();
        ring = FocusRing::create();
        ring_ = ring;
        root.add_child(ring, kRingZ);
    }
    std::optional<Rect> r = focus_rect();
    if (ring->visible() != r.has_value()) ring->set_visible(r.has_value());
    if (!r) return;
    // At the screen's edge the ring moves inward so that it shows whole.
    if (root.content_size().width > 0 && root.content_size().height > 0) {
        const Rect screen = world_rect(root);
        const float reach = FocusRing::kReach;
        // The rectangle is held kReach inside the screen. With a reach of 4 and a screen from 0, a
        // button starting at 1 gets a ring starting at 4.
        const float x0 = std::max(r->x, screen.x + reach), y0 = std::max(r->y, screen.y + reach);
        const float x1 = std::min(r->x + r->width, screen.x + screen.width - reach);
        const float y1 = std::min(r->y + r->height, screen.y + screen.height - reach);
        // A button wholly off the screen would leave a negative size, so its rectangle is kept as
        // it is.
        if (x1 > x0 && y1 > y0) r = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    // Set only when it moved: a redraw follows what changes.
    const Vec2 corner = root.to_local({r->x, r->y});
    // The ring is a child of the root, so both corners are converted; their difference is the size
    // in the root's own units, whatever its scale.
    const Vec2 far = root.to_local({r->x + r->width, r->y + r->height});
    const Size size{far.x - corner.x, far.y - corner.y};
    if (ring->position() != corner) ring->set_position(corner);
    if (ring->content_size() != size) ring->set_content_size(size);
}

void FocusNavigator::sync(Node& root) {
    follow_layers(root);
    repair(root);
    place_ring(root);
}

bool FocusNavigator::show_ring(Node& root) {
    if (ring_shown_) return false;
    // Set before the calls below, because take_default() scrolls and place_ring() draws only while
    // it is true.
    ring_shown_ = true;
    follow_layers(root);
    repair(root);
    // Scrolling moves the button, so it has to come before the ring is placed.
    if (NodePtr n = on_area_ ? nullptr : focus_.lock()) scroll_into_view(*n);
    place_ring(root);
    return true;
}

// Only the ring goes; the focus stays and sync() keeps following it, so show_ring() resumes there.
void FocusNavigator::hide_ring() {
    ring_shown_ = false;
    if (NodePtr ring = ring_.lock()) ring->set_visible(false);
}

bool FocusNavigator::step(Node& root, FocusStep s) {
    follow_layers(root);
    repair(root);
    const std::vector<Target> all = targets(root);
    if (all.empty()) return false;
    NodePtr now = focus_.lock();
    size_t at = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        // The area's target has an empty node, which would equal an empty focus; the test on area
        // keeps the two apart.
        if (on_area_ ? all[i].area : (!all[i].area && all[i].node.lock() == now)) at = i;
    }
    const Target* next = nullptr;
    // The focus is not among the targets, so any step, whatever its direction, lands on the first.
    if (at == all.size()) {
        next = &all.front();
    } else if (s == FocusStep::Next || s == FocusStep::Previous) {
        const size_t n = all.size();
        // Both ways wrap round. Adding n before subtracting keeps the unsigned index from going
        // below zero: from 0 of 5, Previous gives 4.
        next = &all[s == FocusStep::Next ? (at + 1) % n : (at + n - 1) % n];
    } else {
        const Target& from = all[at];
        // Rows of the same list first, then whatever shows elsewhere.
        auto nearest = [&](bool same_list_only) -> const Target* {
            const Target* best = nullptr;
            float best_d = std::numeric_limits<float>::infinity();
            for (size_t i = 0; i < all.size(); ++i) {
                const Target& t = all[i];
                if (i == at) continue;
                if (same_list_only && t.list != from.list) continue;
                // Rows of another list that are scrolled out of its view cannot be reached by an
                // arrow. Rows of the same list can, as the list scrolls to them afterwards.
                if (t.list && t.list != from.list && !overlaps(t.rect, world_rect(*t.list))) {
                    continue;
                }
                const float d = distance_along(from.rect, t.rect, s);
                if (d < best_d) {
                    best_d = d;
                    best = &t;
                }
            }
            return best;
        };
        if (from.list) next = nearest(true);
        if (!next) next = nearest(false);
    }
    // A lone target wraps round to itself and counts as no move. The ring is still placed, since
    // the calls at the top may have changed the focus.
    if (!next || (at < all.size() && next == &all[at])) {
        place_ring(root);
        return false;
    }
    set_focus(*next);
    if (NodePtr n = next->node.lock()) scroll_into_view(*n);
    // The target's rectangle was taken before the scroll and may be out of date.
    last_rect_ = focus_rect();
    place_ring(root);
    return true;
}

void scroll_into_view(Node& node) {
    ScrollView* list = list_of(node, nullptr);
    if (!list || list->content_size().height <= 0) return;
    const Rect view = world_rect(*list);
    const Rect r = world_rect(node);
    // A list 600 units high shown at 300 world units gives 0.5, so a move of 10 in the world is 20
    // in the scroll offset.
    const float units = view.height / list->content_size().height;  // world units per list unit
    if (units <= 0) return;
    const float top = r.y + r.height, view_top = view.y + view.height;
    float move_up = 0;  // world units the content moves up
    // For a view from 0 to 100 and a margin of 5, a row from 80 to 110 gives -15 and its top ends
    // at 95. A row too tall for the view also takes this branch, so its top wins over its bottom.
    if (r.height + 2 * kRevealMargin > view.height || top + kRevealMargin > view_top) {
        move_up = -(top + kRevealMargin - view_top);
    } else if (r.y - kRevealMargin < view.y) {
        // In the same view a row from -10 to 20 moves up by 15, which puts its bottom at 5.
        move_up = view.y - (r.y - kRevealMargin);
    }
    if (move_up != 0) list->set_scroll_offset(list->scroll_offset() + move_up / units);
}

}  // namespace eng
