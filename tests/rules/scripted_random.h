#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "game/tables/monster_draw.h"

namespace skr::testing {

// Stands in for getRandom: hands out the queued draws in order and remembers the range of each
// request, so a test can check both what a rule drew and that it drew nothing it should not.
class ScriptedRandom {
  public:
    explicit ScriptedRandom(std::vector<int> draws = {}) : draws_(draws.begin(), draws.end()) {}

    RandomInt fn() {
        return [this](int a, int b) {
            ranges_.emplace_back(a, b);
            if (draws_.empty()) {
                ADD_FAILURE() << "unexpected draw in [" << a << ", " << b << "]";
                return a;
            }
            const int v = draws_.front();
            draws_.pop_front();
            return v;
        };
    }

    const std::vector<std::pair<int, int>>& ranges() const { return ranges_; }
    bool all_used() const { return draws_.empty(); }

  private:
    std::deque<int> draws_;
    std::vector<std::pair<int, int>> ranges_;
};

}  // namespace skr::testing
