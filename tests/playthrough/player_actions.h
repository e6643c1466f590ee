#pragma once
// The things a player does, each as a prepared game, what comes before it, and the action itself
// by keys and by touch: the table the keyboard and the controller are checked against.

#include <sstream>
#include <string>
#include <vector>

#include "playthrough/playthrough_run.h"

namespace playthrough {

inline const std::string kMidGame =
    kTutorialDone +
    ",('player_level','int',30),('player_stage','int',13),"
    "('player_stage_record','int',14),('player_garbage','int',1000),"
    "('s_player_cola','text','100000'),('player_extra_stat','int',3),"
    "('player_level_magic_fire','int',2),('player_level_magic_ice','int',1),"
    "('player_magic_type','int',1),('player_auto_scroll','int',3)";
// A stage-13 boss that falls to the first taps.
inline const std::string kBossFight = kTutorialDone +
                                      ",('player_level','int',30),('player_stage','int',13),"
                                      "('player_stage_record','int',12),('player_str','int',999),"
                                      "('player_level_weapon','int',100)";
// A hero far too weak for stage 33: dead within seconds of the first tap.
inline const std::string kHopelessFight =
    kTutorialDone +
    ",('player_level','int',5),"
    "('player_stage','int',33),('player_stage_record','int',34),"
    "('stage_15_boss_clear','int',1),('stage_25_boss_clear','int',1),"
    "('stage_33_boss_clear','int',1)";
// A new game that has just reached level 2: the stats tab waits for its first point.
inline const std::string kTutorialLevel2 =
    "('player_level','int',2),('t1_defeat_monster_count','int',3),('player_extra_stat','int',1)";

inline constexpr double kAct = 5;  // when the action starts, the game being up since 3 s
inline constexpr double kFrame = 1.0 / 60;

struct Case {
    const char* action;
    const std::string* save;
    std::vector<std::string> before;  // script lines both runs play first
    double at;                        // when the action is done
    const char* keys;                 // focus keys at `at`, then the last one pressed for a frame
    std::vector<std::string> taps;    // the same by touch at `at` ("-T " plays a line T earlier)
    bool lists_may_differ = false;    // a drag and the focus scroll a list by different amounts
};

inline std::vector<std::string> monster_taps(double from, double to) {
    std::ostringstream out;
    skr::testing_support::write_monster_taps(out, from, to);
    std::vector<std::string> lines;
    std::string l;
    std::istringstream in(out.str());
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

inline std::vector<std::string> with(std::vector<std::string> a,
                                     const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const std::vector<std::string> kDeath =
    with({"at 1 video-ready adcolony yes", "at 1 video-ready unity no"}, monster_taps(4, 21.5));

inline const Case kCases[] = {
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

// The case's touches as script lines.
inline std::vector<std::string> tap_lines(const Case& c) {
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

}  // namespace playthrough
