#pragma once

#include <functional>
#include <vector>

#include "engine/input/touch.h"

namespace eng {

class Node;

// Routes one touch at a time and key releases to the running scene. Touch positions arrive in
// world design units (the host converts frame pixels with View::frame_to_design).
class InputDispatcher {
public:
    void set_root(Node* root) { root_ = root; }

    void touch_down(Vec2 p);
    void touch_move(Vec2 p);
    void touch_up(Vec2 p);
    void touch_cancel();
    void key_released(KeyCode key);

    // Key listeners are called in registration order; removed when their owner node is destroyed
    // or with remove_key_listeners.
    void add_key_listener(Node* owner, std::function<void(KeyCode)> on_released);
    void remove_key_listeners(Node* owner);

    // The node that claimed the current touch (nullptr when none); forgotten if it leaves the tree.
    Node* touch_owner() const;
    void forget(Node* node);  // called when a node is destroyed

private:
    Node* root_ = nullptr;
    Node* owner_ = nullptr;
    bool down_ = false;
    Touch touch_{};
    struct KeyEntry {
        Node* owner;
        std::function<void(KeyCode)> cb;
    };
    std::vector<KeyEntry> keys_;
};

}  // namespace eng
