#include <nlohmann/json.hpp>

#include "engine/actions/action.h"
#include "engine/core/node.h"
#include "engine/core/running_action.h"

namespace eng {

void Node::describe(nlohmann::json& out) const {
    out = nlohmann::json::object();
    out["type"] = type_name();
    out["tag"] = tag_;
    out["name"] = name_;
    out["position"] = {position_.x, position_.y};
    out["anchor"] = {anchor_.x, anchor_.y};
    out["size"] = {content_size_.width, content_size_.height};
    out["scale"] = {scale_x_, scale_y_};
    out["z"] = z_order_;
    out["visible"] = visible_;
    out["opacity"] = opacity_;
    out["color"] = {color_.r, color_.g, color_.b};
    describe_extra(out);
    // Only nodes with something running say so, to keep dumps of still scenes short. A
    // repeat-for-ever has no duration (null).
    nlohmann::json running = nlohmann::json::array();
    for (const auto& ra : actions_) {
        if (ra.dead) continue;
        nlohmann::json entry = nlohmann::json::object();
        ra.action->describe(entry);
        entry["tag"] = ra.tag;
        entry["elapsed"] = ra.elapsed;  // the time the node stepped it, rounds of a repeat included
        running.push_back(std::move(entry));
    }
    if (!running.empty()) out["actions"] = std::move(running);
    nlohmann::json kids = nlohmann::json::array();
    for (const auto& c : children_) {
        nlohmann::json k;
        c->describe(k);
        kids.push_back(std::move(k));
    }
    out["children"] = std::move(kids);
}

void Node::describe_extra(nlohmann::json&) const {}

}  // namespace eng
