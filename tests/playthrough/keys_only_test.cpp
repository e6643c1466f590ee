// Everything a player does, done from the keyboard alone and compared with the same thing done by
// taps: the same game afterwards, save row for save row and node for node.

#include <sstream>
#include <string>
#include <vector>

#include "playthrough/player_actions.h"
#include "playthrough/playthrough_run.h"
#include "support/save_rows.h"

namespace playthrough {
namespace {

// The scene as both runs must leave it: without the focus ring, which only keys show, and with
// list offsets left out where the row says a drag and the focus scroll differently.
void normalise(nlohmann::json& node, bool drop_offsets) {
    if (drop_offsets && node.value("type", "") == "scroll_view") {
        node.erase("offset");
        if (node.contains("children") && !node["children"].empty()) {
            node["children"][0].erase("position");
        }
    }
    if (!node.contains("children")) return;
    auto& kids = node["children"];
    for (auto it = kids.begin(); it != kids.end();) {
        if (it->value("name", "") == "focus_ring") {
            it = kids.erase(it);
        } else {
            normalise(*it, drop_offsets);
            ++it;
        }
    }
}

// Where two dumps first differ, as a JSON path, for the failure message.
std::string first_difference(const nlohmann::json& a, const nlohmann::json& b,
                             const std::string& path = "") {
    if (a.type() != b.type()) return path + " (type)";
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return path + "/" + it.key() + " (only by keys)";
            std::string d = first_difference(it.value(), b[it.key()], path + "/" + it.key());
            if (!d.empty()) return d;
        }
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (!a.contains(it.key())) return path + "/" + it.key() + " (only by taps)";
        }
        return "";
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return path + " (length)";
        for (size_t i = 0; i < a.size(); ++i) {
            std::string d = first_difference(a[i], b[i], path + "/" + std::to_string(i));
            if (!d.empty()) return d;
        }
        return "";
    }
    return a == b ? "" : path + ": " + a.dump() + " by keys, " + b.dump() + " by taps";
}

class KeysOnlyTest : public PlaythroughTest {
  protected:
    struct Outcome {
        std::string save;
        bool dumped = false;  // the run was still going to write it
        nlohmann::json scene;
    };

    Outcome play(const Case& c, const std::vector<std::string>& action) {
        SetUp();
        script_.str("");
        prepare_save(*c.save);
        for (const std::string& l : c.before) script_ << l << "\n";
        for (const std::string& l : action) script_ << l << "\n";
        const double check = c.at + 1.5;
        dump_at(check, "after.json");
        run(check + 0.1);
        Outcome o;
        o.save = skr::testing_support::save_rows(dir_ / "save.sqlite");
        o.dumped = fs::exists(dir_ / "after.json");
        if (o.dumped) {
            o.scene = dump("after.json");
            normalise(o.scene["scene"], c.lists_may_differ);
        }
        return o;
    }

    static std::vector<std::string> key_lines(const Case& c) {
        std::vector<std::string> names;
        std::istringstream in(c.keys);
        for (std::string k; in >> k;) names.push_back(k);
        std::vector<std::string> lines;
        for (size_t i = 0; i + 1 < names.size(); ++i) {
            lines.push_back("at " + std::to_string(c.at) + " key " + names[i]);
        }
        const std::string& press = names.back();
        lines.push_back("at " + std::to_string(c.at) + " key-down " + press);
        lines.push_back("at " + std::to_string(c.at + kFrame / 2) + " key-up " + press);
        return lines;
    }
};

TEST_F(KeysOnlyTest, EveryActionByKeysLeavesTheGameAsTheSameActionByTaps) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.action);
        const Outcome by_keys = play(c, key_lines(c));
        const Outcome by_taps = play(c, tap_lines(c));
        // Doing nothing would pass the comparison too: the taps must have changed something.
        const Outcome idle = play(c, {});
        EXPECT_TRUE(idle.save != by_taps.save || idle.dumped != by_taps.dumped ||
                    idle.scene != by_taps.scene)
            << "the taps did nothing; the case tests nothing";

        EXPECT_EQ(by_keys.save, by_taps.save);
        EXPECT_EQ(by_keys.dumped, by_taps.dumped) << "one run ended before the other";
        if (by_keys.dumped && by_taps.dumped) {
            EXPECT_EQ(first_difference(by_keys.scene, by_taps.scene), "");
        }
    }
}

}  // namespace
}  // namespace playthrough
