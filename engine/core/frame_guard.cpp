#include "engine/core/frame_guard.h"

#include <vector>

#include "engine/core/node.h"

namespace eng {
namespace {

int g_depth = 0;

std::vector<std::shared_ptr<Node>>& parked() {
    static std::vector<std::shared_ptr<Node>> nodes;
    return nodes;
}

}  // namespace

FrameGuard::FrameGuard() { ++g_depth; }

FrameGuard::~FrameGuard() {
    if (--g_depth > 0) return;
    // Destroying parked nodes may park more (their destructors can drop other nodes), so drain
    // until nothing is left, keeping a guard open while doing it.
    ++g_depth;
    while (!parked().empty()) {
        std::vector<std::shared_ptr<Node>> batch;
        batch.swap(parked());
        batch.clear();
    }
    --g_depth;
}

bool FrameGuard::active() { return g_depth > 0; }

void FrameGuard::park(std::shared_ptr<Node> node) {
    if (g_depth > 0) parked().push_back(std::move(node));
}

}  // namespace eng
