/*
 * Walks visible nodes depth-first, parent before children, and stops at the first sprite with a
 * pending picture, so one call prepares at most one.
 */
#include "engine/core/picture_warmup.h"

#include "engine/core/node.h"
#include "engine/core/sprite.h"

namespace eng {

bool prepare_next_picture(Node& root) {
    if (!root.visible()) return false;
    if (auto* sprite = dynamic_cast<Sprite*>(&root); sprite && sprite->picture_pending()) {
        sprite->prepare_picture();
        return true;
    }
    for (const NodePtr& child : root.children()) {
        if (prepare_next_picture(*child)) return true;
    }
    return false;
}

}  // namespace eng
