#pragma once

#include <functional>

namespace eng {

// Whoever wants to see every random draw (a log of rolls to check against their rules) sets an
// observer; without one a draw costs a single test.
using DrawObserver =
    std::function<void(const char* function, double low, double high, double value)>;

void set_draw_observer(DrawObserver observer);  // empty: none
const DrawObserver* draw_observer();

// Hands `value` back after showing it to the observer, so a draw can be observed where it returns.
template <class T>
T observe_draw(const char* function, T low, T high, T value) {
    if (const DrawObserver* o = draw_observer()) {
        (*o)(function, static_cast<double>(low), static_cast<double>(high),
             static_cast<double>(value));
    }
    return value;
}

}  // namespace eng
