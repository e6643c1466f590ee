/*
 * Turns the manifest text into typed lists and stops at the first bad entry with an exception.
 * load_manifest reads the whole file and hands its text to parse_manifest, which walks pictures,
 * sounds and fonts in that order. An entry joins its list only after its checks have passed, so a
 * caller never gets a partly filled manifest. Pictures and sounds also keep their whole JSON
 * entry, from which painters can read further fields.
 */
#include "manifest.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

std::string required_string(const nlohmann::json& e, const char* key, const std::string& who) {
    auto it = e.find(key);
    // The order matters: the iterator is read only if the key was found, and as a string only once
    // its type is known.
    if (it == e.end() || !it->is_string() || it->get<std::string>().empty())
        throw std::runtime_error(who + ": missing or empty \"" + key + "\"");
    return it->get<std::string>();
}

void require_extension(const std::string& name, const std::string& ext, const char* kind) {
    // Rejects a bare ".png" too, and the length test keeps the subtraction from wrapping below
    // zero.
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        throw std::runtime_error(name + ": " + kind + " must be " + ext + " files");
}

}  // namespace

Manifest parse_manifest(const std::string& text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("manifest is not valid JSON: ") + e.what());
    }
    Manifest m;
    std::set<std::string> seen;
    // One set serves all three lists, so a font may not reuse a sound's name either.
    auto claim = [&](const std::string& name) {
        if (!seen.insert(name).second) throw std::runtime_error(name + ": listed twice");
    };
    for (const auto& e : doc.value("pictures", nlohmann::json::array())) {
        PictureEntry p;
        p.name = required_string(e, "name", "picture entry");
        p.painter = required_string(e, "painter", p.name);
        p.what = e.value("what", "");
        p.width = e.value("width", 0);
        p.height = e.value("height", 0);
        if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096)
            throw std::runtime_error(p.name + ": size must be 1..4096 in both directions");
        require_extension(p.name, ".png", "pictures");
        p.params = e;
        // Must come before the move, which may leave p.name empty.
        claim(p.name);
        m.pictures.push_back(std::move(p));
    }
    for (const auto& e : doc.value("sounds", nlohmann::json::array())) {
        SoundEntry s;
        s.name = required_string(e, "name", "sound entry");
        s.painter = required_string(e, "painter", s.name);
        s.what = e.value("what", "");
        s.seconds = e.value("seconds", 0.0);
        if (s.seconds <= 0 || s.seconds > 600)
            throw std::runtime_error(s.name + ": length must be above 0 and at most 600 s");
        require_extension(s.name, ".ogg", "sounds");
        s.params = e;
        claim(s.name);
        m.sounds.push_back(std::move(s));
    }
    for (const auto& e : doc.value("fonts", nlohmann::json::array())) {
        FontEntry f;
        f.name = required_string(e, "name", "font entry");
        f.source = required_string(e, "source", f.name);
        claim(f.name);
        m.fonts.push_back(std::move(f));
    }
    return m;
}

Manifest load_manifest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read manifest " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return parse_manifest(ss.str());
}

}  // namespace assetgen
