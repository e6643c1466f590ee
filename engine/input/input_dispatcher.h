#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/touch.h"

namespace eng {

class Node;

// Routes touches and key releases to the running scene. Each finger (an id; the mouse is finger
// 0) is offered to the listeners on its own and belongs to the node that claimed it, as on a
// touch screen. Touch positions arrive in world design units (the host converts frame pixels with
// View::frame_to_design).
class InputDispatcher {
  public:
    InputDispatcher();
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    void set_root(Node* root) { root_ = root; }
    Node* root() const { return root_; }

    // A down for a finger that is already down cancels it first.
    void touch_down(Vec2 p, int finger = 0);
    void touch_move(Vec2 p, int finger = 0);
    void touch_up(Vec2 p, int finger = 0);
    void touch_cancel(int finger);
    void touch_cancel();  // every finger that is down
    bool finger_down(int finger) const;
    void key_released(KeyCode key);

    // Key listeners are called in registration order; removed when their owner node is destroyed
    // or with remove_key_listeners.
    void add_key_listener(Node* owner, std::function<void(KeyCode)> on_released);
    void remove_key_listeners(Node* owner);

    // The node that claimed the finger's touch (nullptr when none); forgotten if it leaves the
    // tree.
    Node* touch_owner(int finger = 0) const;
    void forget(Node* node);  // called when a node is destroyed
    // Every live dispatcher forgets the node (Node's destructor calls this).
    static void forget_everywhere(Node* node);

    // Offers a new touch to the listeners inside `subtree` (the subtree's root included),
    // topmost-first, and returns the node that claimed it, or nullptr.
    static Node* offer(Node& subtree, const Touch& touch);

  private:
    struct Finger {
        int id;
        Touch touch;
        Node* owner;
    };
    bool attached(const Node* owner) const;
    Finger* find(int finger);
    // Takes the finger out and hands back its owner if that is still in the tree.
    Node* release(int finger, Touch* touch);

    Node* root_ = nullptr;
    std::vector<Finger> fingers_;  // in the order they went down
    struct KeyEntry {
        Node* owner;
        std::function<void(KeyCode)> cb;
        uint64_t id;
    };
    std::vector<KeyEntry> keys_;
    uint64_t next_key_id_ = 1;
};

}  // namespace eng
