/*
 * Fills in the scene dump's fields shared by all actions; a derived describe sets "elapsed" before
 * calling the base, which writes 0 only when that key is absent.
 */
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/actions/action.h"
#include "engine/actions/timed_action.h"

namespace eng {

void Action::describe(nlohmann::json& out) const {
    out["kind"] = kind();
    const float length = duration();
    // JSON has no infinity, so an endless duration becomes null.
    out["duration"] = std::isfinite(length) ? nlohmann::json(length) : nlohmann::json(nullptr);
    if (!out.contains("elapsed")) out["elapsed"] = 0.0;
}

namespace act {

void TimedAction::describe(nlohmann::json& out) const {
    out["elapsed"] = std::min(elapsed_, static_cast<double>(duration_));
    Action::describe(out);
    describe_params(out);
}

}  // namespace act
}  // namespace eng
