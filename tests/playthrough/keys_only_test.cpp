// Everything a player does, done from the keyboard alone and compared with the same thing done by
// taps: the same game afterwards, save row for save row and node for node.

#include <sstream>
#include <string>
#include <vector>

#include "playthrough/playthrough_run.h"
#include "support/save_rows.h"

namespace playthrough {
namespace {

const std::string kMidGame =
    kTutorialDone +
    ",('player_level','int',30),('player_stage','int',13),"
    "('player_stage_record','int',14),('player_garbage','int',1000),"
    "('s_player_cola','text','100000'),('player_extra_stat','int',3),"
    "('player_level_magic_fire','int',2),('player_level_magic_ice','int',1),"
    "('player_magic_type','int',1),('player_auto_scroll','int',3)";
// A stage-13 boss that falls to the first taps.
const std::string kBossFight = kTutorialDone +
                               ",('player_level','int',30),('player_stage','int',13),"
                               "('player_stage_record','int',12),('player_str','int',999),"
                               "('player_level_weapon','int',100)";
// A hero far too weak for stage 33: dead within seconds of the first tap.
const std::string kHopelessFight =
    kTutorialDone +
    ",('player_level','int',5),"
    "('player_stage','int',33),('player_stage_record','int',34),"
    "('stage_15_boss_clear','int',1),('stage_25_boss_clear','int',1),"
    "('stage_33_boss_clear','int',1)";
// A new game that has just reached level 2: the stats tab waits for its first point.
const std::string kTutorialLevel2 =
    "('player_level','int',2),('t1_defeat_monster_count','int',3),('player_extra_stat','int',1)";

constexpr double kAct = 5;  // when the action starts, the game being up since 3 s
constexpr double kFrame = 1.0 / 60;

struct Case {
    const char* action;
    const std::string* save;
    std::vector<std::string> before;  // script lines both runs play first
    double at;                        // when the action is done
    const char* keys;                 // focus keys at `at`, then the last one pressed for a frame
    std::vector<std::string> taps;    // the same by touch at `at` ("-T " plays a line T earlier)
    bool lists_may_differ = false;    // a drag and the focus scroll a list by different amounts
};

std::vector<std::string> monster_taps(double from, double to) {
    std::ostringstream out;
    skr::testing_support::write_monster_taps(out, from, to);
    std::vector<std::string> lines;
    std::string l;
    std::istringstream in(out.str());
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kDeath =
    with({"at 1 video-ready adcolony yes", "at 1 video-ready unity no"}, monster_taps(4, 21.5));

const Case kCases[] = {
    {"attack", &kMidGame, {}, kAct, "space", {"tap 320 530"}},
    {"stats tab", &kMidGame, {"at 4 tap 239 1096"}, kAct, "1", {"tap 83 1096"}},
    {"equipment tab", &kMidGame, {}, kAct, "2", {"tap 239 1096"}},
    {"spell tab", &kMidGame, {}, kAct, "3", {"tap 395 1096"}},
    {"shop tab", &kMidGame, {}, kAct, "4", {"tap 551 1096"}},
    {"open the map", &kMidGame, {}, kAct, "m", {"tap 44 682"}},
    {"open the amulets", &kMidGame, {}, kAct, "a", {"tap 44 60"}},
    {"open the options", &kMidGame, {}, kAct, "o", {"tap 596 60"}},
    {"spend a stat point", &kMidGame, {}, kAct, "tab tab down enter", {"tap 553 849"}},
    {"upgrade the weapon",
     &kMidGame,
     {"at 4 key 2"},
     kAct,
     "tab right down enter",
     {"tap 496 829"}},
    {"upgrade a spell",
     &kMidGame,
     {"at 4 key 3"},
     kAct,
     "tab down down down enter",
     {"tap 122 997"}},
    {"choose another spell",
     &kMidGame,
     {"at 4 key 3"},
     kAct,
     "tab down down right enter",
     {"tap 320 856"}},
    {"buy in the shop", &kMidGame, {"at 4 key 4"}, kAct, "tab right down space", {"tap 506 856"}},
    {"buy an amulet box", &kMidGame, {"at 4 key a"}, kAct, "up enter", {"tap 320 961"}},
    {"start an auto tap scroll", &kMidGame, {}, kAct, "right right enter", {"tap 596 682"}},
    {"close the purchase receipt",
     &kMidGame,
     {"at 4 key 4", "at 4.2 tap 506 856"},
     kAct,
     "tab enter",
     {"tap 320 787"}},
    {"close the map", &kMidGame, {"at 4 key m"}, kAct, "tab up enter", {"tap 41 39"}},
    {"close the amulets", &kMidGame, {"at 4 key a"}, kAct, "tab tab enter", {"tap 77 163"}},
    {"close the options", &kMidGame, {"at 4 key o"}, kAct, "tab shift-tab enter", {"tap 105 363"}},
    {"close the boss share menu",
     &kBossFight,
     monster_taps(4, 6),
     7,
     "tab right enter",
     {"tap 429 726"}},
    {"travel on the map", &kMidGame, {"at 4 key m"}, kAct, "tab left enter", {"tap 194 335"}},
    {"switch the music off", &kMidGame, {"at 4 key o"}, kAct, "tab enter", {"tap 320 460"}},
    {"answer the quit dialog: quit",
     &kMidGame,
     {"at 4 key back"},
     kAct,
     "tab enter",
     {"tap 320 627"}},
    {"answer the quit dialog: stay",
     &kMidGame,
     {"at 4 key back"},
     kAct,
     "tab tab enter",
     {"tap 105 473"}},
    {"watch the video offer", &kHopelessFight, kDeath, 22, "tab enter", {"tap 429 956"}},
    {"decline the video offer", &kHopelessFight, kDeath, 22, "tab left enter", {"tap 211 956"}},
    {"get past the first tutorial step",
     &kTutorialLevel2,
     {},
     kAct,
     "tab tab enter",
     {"tap 553 849"}},
    // The gold pack lies below the shop's fold: the keys walk down to it, a finger drags first.
    {"scroll the shop to an offer below",
     &kMidGame,
     {"at 4 key 4"},
     kAct,
     "tab right down down down space",
     {"-0.5 down 320 1000", "-0.45 move 320 900", "-0.4 move 320 800", "-0.35 up", "tap 506 860"},
     true},
};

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

    static std::vector<std::string> tap_lines(const Case& c) {
        std::vector<std::string> lines;
        for (const std::string& t : c.taps) {
            double at = c.at;
            std::string event = t;
            if (t[0] == '-') {
                const size_t space = t.find(' ');
                at -= std::stod(t.substr(1, space - 1));
                event = t.substr(space + 1);
            }
            lines.push_back("at " + std::to_string(at) + " " + event);
        }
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
