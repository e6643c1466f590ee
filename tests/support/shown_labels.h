#pragma once
// The texts a player sees in a scene dump: every visible label with its box in world design
// units, less the labels hidden under an opaque picture drawn over them or scrolled out of their
// scroll view; and the pairs of those whose text lies over the other's.

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace skr::testing_support {

struct WorldBox {
    double x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

inline WorldBox intersection(const WorldBox& a, const WorldBox& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Lines of a font's box above its capitals and below its baseline hold no ink in plain text:
// this share of the font size at the top and at the bottom.
inline constexpr double kLeadingShare = 0.2;
inline constexpr double kSideBearing = 1;  // design units at each side

struct ShownLabel {
    std::string text;
    std::string path;  // names from the scene down, for messages
    WorldBox box;      // the label's box
    WorldBox ink;      // where its glyphs can be: the box less the font's leading
    nlohmann::json node;
};

inline WorldBox ink_of(const WorldBox& box, double shown_font_size) {
    const double lead = std::min(kLeadingShare * shown_font_size, box.h / 2);
    const double side = std::min(kSideBearing, box.w / 2);
    return {box.x + side, box.y + lead, box.w - 2 * side, box.h - 2 * lead};
}

// A picture of the pack by its name; nullptr when there is none.
using PictureLookup = std::function<eng::ImageRef(const std::string& picture)>;

// Reads the pictures from a pack folder, each once.
inline PictureLookup pack_pictures(const std::string& asset_dir) {
    auto cache = std::make_shared<std::map<std::string, eng::ImageRef>>();
    return [asset_dir, cache](const std::string& picture) {
        auto it = cache->find(picture);
        if (it == cache->end())
            it = cache->emplace(picture, eng::load_png(asset_dir + "/" + picture)).first;
        return it->second;
    };
}

namespace detail {

struct Placed {
    const nlohmann::json* node;
    WorldBox box;
    WorldBox clip;  // empty: no clip
    bool clipped = false;
    std::string path;
    double scale_y = 1;  // of the node in the world
};

// Node to world as the engine composes it: scale, then the anchor's offset, then the position.
struct Mapping {
    double sx = 1, sy = 1, tx = 0, ty = 0;
};

inline void place(const nlohmann::json& n, const Mapping& parent, const Placed& within,
                  std::vector<Placed>& out) {
    if (!n.value("visible", true) || n.value("opacity", 255) <= 0) return;
    const double w = n["size"][0], h = n["size"][1];
    const double sx = n["scale"][0], sy = n["scale"][1];
    const double lx = n["position"][0].get<double>() - sx * n["anchor"][0].get<double>() * w;
    const double ly = n["position"][1].get<double>() - sy * n["anchor"][1].get<double>() * h;
    const Mapping m{parent.sx * sx, parent.sy * sy, parent.sx * lx + parent.tx,
                    parent.sy * ly + parent.ty};
    const double x0 = m.tx, x1 = m.tx + m.sx * w, y0 = m.ty, y1 = m.ty + m.sy * h;
    Placed self{&n,
                {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)},
                within.clip,
                within.clipped,
                within.path + "/" + n.value("name", n.value("type", "?")),
                std::abs(m.sy)};
    Placed inner = self;
    if (n.value("type", "") == "scroll_view") {
        inner.clip = self.clipped ? intersection(self.clip, self.box) : self.box;
        inner.clipped = true;
    }
    // Drawn in the engine's order: children below zero, the node, the other children.
    const nlohmann::json& kids = n["children"];
    size_t i = 0;
    for (; i < kids.size() && kids[i].value("z", 0) < 0; ++i) place(kids[i], m, inner, out);
    out.push_back(self);
    for (; i < kids.size(); ++i) place(kids[i], m, inner, out);
}

// Whether an opaque picture drawn later covers the whole box: its corners and middle all land
// on opaque pixels of it.
inline bool covered(const WorldBox& box, const Placed& over, const PictureLookup& pictures) {
    const nlohmann::json& n = *over.node;
    if (n.value("type", "") != "sprite" || n.value("opacity", 255) < 250) return false;
    const WorldBox on = over.clipped ? intersection(over.box, over.clip) : over.box;
    const WorldBox shared = intersection(box, on);
    if (shared.w < box.w - 1e-6 || shared.h < box.h - 1e-6) return false;
    if (n.value("solid", false)) return true;
    const eng::ImageRef img = pictures(n.value("picture", ""));
    if (!img || img->width <= 0 || img->height <= 0) return false;
    // The part of the picture the sprite shows, in its pixels.
    double rx = 0, ry = 0, rw = img->width, rh = img->height;
    if (n.contains("rect")) {
        rx = n["rect"][0];
        ry = n["rect"][1];
        rw = n["rect"][2];
        rh = n["rect"][3];
    }
    const double inset = 0.1;
    const double xs[] = {box.x + box.w * inset, box.x + box.w / 2, box.x + box.w * (1 - inset)};
    const double ys[] = {box.y + box.h * inset, box.y + box.h / 2, box.y + box.h * (1 - inset)};
    for (double x : xs) {
        for (double y : ys) {
            double u = (x - over.box.x) / over.box.w;
            const double v = 1 - (y - over.box.y) / over.box.h;
            if (n.value("flipped_x", false)) u = 1 - u;
            const int px = std::clamp(static_cast<int>(rx + u * rw), 0, img->width - 1);
            const int py = std::clamp(static_cast<int>(ry + v * rh), 0, img->height - 1);
            if (img->rgba[(static_cast<size_t>(py) * img->width + px) * 4 + 3] < 250) return false;
        }
    }
    return true;
}

}  // namespace detail

// Every label a player can see, in drawing order.
inline std::vector<ShownLabel> shown_labels(const nlohmann::json& scene,
                                            const PictureLookup& pictures) {
    std::vector<detail::Placed> drawn;
    detail::place(scene, {}, {}, drawn);
    std::vector<ShownLabel> out;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const nlohmann::json& n = *drawn[i].node;
        if (n.value("type", "") != "label") continue;
        const std::string text = n.value("text", "");
        if (text.find_first_not_of(" \n") == std::string::npos) continue;
        WorldBox box = drawn[i].box;
        WorldBox ink = ink_of(box, n.value("font_size", 0.0) * drawn[i].scale_y);
        if (drawn[i].clipped) {
            box = intersection(box, drawn[i].clip);
            ink = intersection(ink, drawn[i].clip);
        }
        if (ink.empty()) continue;
        bool hidden = false;
        for (size_t k = i + 1; k < drawn.size() && !hidden; ++k)
            hidden = detail::covered(ink, drawn[k], pictures);
        if (!hidden) out.push_back({text, drawn[i].path, box, ink, n});
    }
    return out;
}

// "A" over "B" descriptions of every pair of shown labels whose texts intersect.
inline std::vector<std::string> overlapping_labels(const std::vector<ShownLabel>& labels) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t k = i + 1; k < labels.size(); ++k) {
            const WorldBox both = intersection(labels[i].ink, labels[k].ink);
            if (both.empty()) continue;
            std::ostringstream s;
            s << "\"" << labels[k].text << "\" (" << labels[k].path << ") lies over \""
              << labels[i].text << "\" (" << labels[i].path << "): " << both.w << " x " << both.h
              << " units";
            faults.push_back(s.str());
        }
    }
    return faults;
}

}  // namespace skr::testing_support
