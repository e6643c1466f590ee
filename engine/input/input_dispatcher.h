#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/touch.h"

namespace eng {

class Node;

// Routes one touch at a time and key releases to the running scene. Touch positions arrive in
// world design units (the host converts frame pixels with View::frame_to_design).
class InputDispatcher {
  public:
    InputDispatcher();
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    void set_root(Node* root) { root_ = root; }
    Node* root() const { return root_; }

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
    // Every live dispatcher forgets the node (Node's destructor calls this).
    static void forget_everywhere(Node* node);

    // Offers a new touch to the listeners inside `subtree` (the subtree's root included),
    // topmost-first, and returns the node that claimed it, or nullptr.
    static Node* offer(Node& subtree, const Touch& touch);

  private:
    bool owner_attached() const;

    Node* root_ = nullptr;
    Node* owner_ = nullptr;
    bool down_ = false;
    Touch touch_{};
    struct KeyEntry {
        Node* owner;
        std::function<void(KeyCode)> cb;
        uint64_t id;
    };
    std::vector<KeyEntry> keys_;
    uint64_t next_key_id_ = 1;
};

}  // namespace eng
