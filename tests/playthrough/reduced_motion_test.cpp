// Calmer motion, as a player asks for it with --reduce-motion: the same seeded game, save row for
// save row and draw for draw, with nothing blinking, flashing or bouncing on the way.

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "playthrough/playthrough_run.h"
#include "support/save_rows.h"

namespace playthrough {
namespace {

constexpr double kDumpEvery = 0.2;

// A hero far too weak for stage 33: the monster strikes at once, and soon the hero falls.
const std::string kHopelessFight =
    kTutorialDone +
    ",('player_level','int',5),('player_stage','int',33),"
    "('player_stage_record','int',34),('stage_15_boss_clear','int',1),"
    "('stage_25_boss_clear','int',1),('stage_33_boss_clear','int',1)";

struct Seen {
    std::set<std::string> kinds;        // every action kind any dump showed
    bool red_flash_shown = false;       // the monster's blow flashed the screen red
    std::set<float> tutorial_arrow_ys;  // where the level-1 arrow stood
    std::set<float> stats_arrow_ys;     // where the level-2 pointer stood
    bool level_up_hidden = false;       // the "level up" picture was hidden in its blinking
};

void collect_kinds(const nlohmann::json& action, std::set<std::string>& out) {
    out.insert(action.value("kind", ""));
    if (action.contains("actions")) {
        for (const auto& inner : action["actions"]) collect_kinds(inner, out);
    }
    if (action.contains("action")) collect_kinds(action["action"], out);
}

void look(const nlohmann::json& node, bool shown, Seen& seen) {
    shown = shown && node.value("visible", true);
    const std::string name = node.value("name", "");
    if (node.contains("actions")) {
        for (const auto& a : node["actions"]) collect_kinds(a, seen.kinds);
    }
    if (name == "monster_attack_flash" && shown) seen.red_flash_shown = true;
    if (name == "tutorial_arrow") seen.tutorial_arrow_ys.insert(node["position"][1].get<float>());
    if (name == "tutorial_stats_arrow") {
        seen.stats_arrow_ys.insert(node["position"][1].get<float>());
    }
    if (name == "levelup_picture" && !node.value("visible", true)) seen.level_up_hidden = true;
    if (node.contains("children")) {
        for (const auto& c : node["children"]) look(c, shown, seen);
    }
}

class ReducedMotionTest : public PlaythroughTest {
  protected:
    struct Run {
        std::string save;
        std::string draws;
        Seen seen;
    };

    Run play(const std::string& rows, double until, bool reduced) {
        SetUp();
        script_.str("");
        if (!rows.empty()) prepare_save(rows);
        tap_monster(4, until);
        int dumps = 0;
        for (double t = 3.5; t < until; t += kDumpEvery) {
            dump_at(t, "d" + std::to_string(dumps++) + ".json");
        }
        {
            std::ofstream out(dir_ / "script.txt");
            out << script_.str();
        }
        std::vector<std::string> args = {"--headless",
                                         "--data-dir",
                                         dir_.string(),
                                         "--assets",
                                         SKORRATH_ASSET_DIR,
                                         "--seed",
                                         "5",
                                         "--script",
                                         path("script.txt"),
                                         "--run-for",
                                         std::to_string(until),
                                         "--log-random",
                                         path("random.log")};
        if (reduced) args.push_back("--reduce-motion");
        EXPECT_EQ(skr::testing_support::run_binary(args), 0);
        Run r;
        r.save = skr::testing_support::save_rows(dir_ / "save.sqlite");
        std::ifstream in(dir_ / "random.log");
        std::stringstream draws;
        draws << in.rdbuf();
        r.draws = draws.str();
        for (int i = 0; i < dumps; ++i) {
            look(dump("d" + std::to_string(i) + ".json")["scene"], true, r.seen);
        }
        return r;
    }
};

TEST_F(ReducedMotionTest, TheSameSeededGamePlaysWithNothingBlinkingFlashingOrBouncing) {
    const struct {
        const char* game;
        const std::string rows;
        double until;
        const char* progress;  // a save row that shows the game got going
    } cases[] = {
        // Past the first level-up and the stats tab's pointer.
        {"a new game", "", 32, "player_level|int|2"},
        {"a hopeless fight", kHopelessFight, 24, "player_stage|int|33"},
    };
    Seen lively_seen, calm_seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const Run lively = play(c.rows, c.until, false);
        const Run calm = play(c.rows, c.until, true);
        EXPECT_FALSE(lively.draws.empty());
        EXPECT_EQ(calm.draws, lively.draws);
        EXPECT_EQ(calm.save, lively.save);
        EXPECT_NE(calm.save.find(c.progress), std::string::npos);

        lively_seen.kinds.insert(lively.seen.kinds.begin(), lively.seen.kinds.end());
        lively_seen.red_flash_shown |= lively.seen.red_flash_shown;
        lively_seen.level_up_hidden |= lively.seen.level_up_hidden;
        calm_seen.kinds.insert(calm.seen.kinds.begin(), calm.seen.kinds.end());
        calm_seen.red_flash_shown |= calm.seen.red_flash_shown;
        calm_seen.level_up_hidden |= calm.seen.level_up_hidden;
        if (c.rows.empty()) {
            EXPECT_GT(lively.seen.tutorial_arrow_ys.size(), 1u);
            EXPECT_GT(lively.seen.stats_arrow_ys.size(), 1u);
            EXPECT_EQ(calm.seen.tutorial_arrow_ys.size(), 1u) << "the level-1 arrow stands still";
            EXPECT_EQ(calm.seen.stats_arrow_ys.size(), 1u) << "the level-2 pointer stands still";
        }
    }
    // The lively games show each of them, so their absence in the calm ones means something.
    EXPECT_TRUE(lively_seen.kinds.count("blink"));
    EXPECT_TRUE(lively_seen.red_flash_shown);
    EXPECT_TRUE(lively_seen.level_up_hidden);
    EXPECT_FALSE(calm_seen.kinds.count("blink"));
    EXPECT_FALSE(calm_seen.red_flash_shown);
    EXPECT_FALSE(calm_seen.level_up_hidden);
}

}  // namespace
}  // namespace playthrough
