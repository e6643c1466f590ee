#pragma once
// Where the labels of a scene dump are: each visible text's box on the screen, in design units
// (y up from the bottom of the design frame), with what it is drawn on.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace skr::testing_support {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    bool contains(const Box& b, double slack) const {
        return b.x0 >= x0 - slack && b.y0 >= y0 - slack && b.x1 <= x1 + slack && b.y1 <= y1 + slack;
    }
    // How far two boxes overlap along the narrower of the two axes (0 when they do not).
    double overlap(const Box& b) const {
        const double w = std::min(x1, b.x1) - std::max(x0, b.x0);
        const double h = std::min(y1, b.y1) - std::max(y0, b.y0);
        return w > 0 && h > 0 ? std::min(w, h) : 0;
    }
};

struct LabelBox {
    const nlohmann::json* node = nullptr;
    std::string path;  // names from the scene down, for messages
    Box box;
    const nlohmann::json* parent = nullptr;  // the node the label is a child of
    Box parent_box;
    bool cut_by_scrolling = false;  // partly above or below the scroll view that holds it
    // The z in the game's layer of the full screen or popup that holds the label (a child of the
    // layer at z 10 or more); -1 for the game's own screen.
    int screen_z = -1;
    double opacity = 1;  // the label's own with everything that holds it, 0..1
};

namespace detail {

struct Placement {
    double sx = 1, sy = 1, tx = 0, ty = 0;  // local to world: x * sx + tx
    Box apply(double w, double h) const {
        Box b{tx, ty, tx + w * sx, ty + h * sy};
        if (b.x0 > b.x1) std::swap(b.x0, b.x1);
        if (b.y0 > b.y1) std::swap(b.y0, b.y1);
        return b;
    }
};

inline Placement child_placement(const Placement& parent, const nlohmann::json& n) {
    const double sx = n["scale"][0], sy = n["scale"][1];
    const double lx = n["position"][0].get<double>() -
                      sx * n["anchor"][0].get<double>() * n["size"][0].get<double>();
    const double ly = n["position"][1].get<double>() -
                      sy * n["anchor"][1].get<double>() * n["size"][1].get<double>();
    return {parent.sx * sx, parent.sy * sy, parent.tx + parent.sx * lx, parent.ty + parent.sy * ly};
}

inline bool shown(const nlohmann::json& n) {
    return n.value("visible", true) && n.value("opacity", 255) > 0;
}

constexpr int kFullScreenZ = 10;

inline void collect(const nlohmann::json& n, const Placement& parent_placement,
                    const nlohmann::json* parent, const Box& parent_box, const std::string& path,
                    const Box* clip, int depth, int screen_z, double opacity,
                    std::vector<LabelBox>& out) {
    if (!shown(n)) return;
    const Placement p = child_placement(parent_placement, n);
    const Box box = p.apply(n["size"][0], n["size"][1]);
    const std::string here = path + "/" + n.value("name", n.value("type", ""));
    if (depth == 2 && n.value("z", 0) >= kFullScreenZ) screen_z = n.value("z", 0);
    opacity *= n.value("opacity", 255) / 255.0;
    if (n.value("type", "") == "label" && !n.value("text", "").empty()) {
        out.push_back({&n, here, box, parent, parent_box,
                       clip && (box.y0 < clip->y0 - 0.5 || box.y1 > clip->y1 + 0.5), screen_z,
                       opacity});
    }
    const bool scrolls = n.value("type", "") == "scroll_view";
    for (const nlohmann::json& c : n["children"])
        collect(c, p, &n, box, here, scrolls ? &box : clip, depth + 1, screen_z, opacity, out);
}

}  // namespace detail

// Every label with text that shows (it and all that holds it visible and not transparent).
inline std::vector<LabelBox> visible_labels(const nlohmann::json& scene) {
    std::vector<LabelBox> out;
    detail::collect(scene, {}, nullptr, {}, "", nullptr, 0, -1, 1, out);
    return out;
}

// The part of the design frame the screen shows.
inline Box visible_area(const nlohmann::json& dump) {
    const double x = dump["visible_origin"]["x"], y = dump["visible_origin"]["y"];
    return {x, y, x + dump["visible_size"]["w"].get<double>(),
            y + dump["visible_size"]["h"].get<double>()};
}

}  // namespace skr::testing_support
