#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/core/node.h"

namespace eng {

// One action running on a node. Stopped actions are flagged dead while the node steps its
// actions and dropped afterwards, so a callback may stop the very action that runs it.
struct Node::RunningAction {
    ActionPtr action;
    int tag;
    uint64_t started_in_pass;  // waits for the next action pass when started during one
    bool dead = false;
    double elapsed = 0;  // simulated seconds stepped, for the scene dump
};

}  // namespace eng
