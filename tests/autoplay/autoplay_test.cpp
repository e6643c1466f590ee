// The autoplay bot plays a new game through the final boss and the ending; the balance report of
// that run agrees with its save and its dump, and the run's recording replays to the same game.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/record/session_recorder.h"
#include "support/binary_run.h"
#include "support/save_rows.h"

namespace skr {
namespace {

namespace fs = std::filesystem;
using testing_support::load_dump;
using testing_support::read_file;
using testing_support::run_binary;
using testing_support::save_rows;
using testing_support::saved;
using testing_support::TestDir;

// Creates the save directory before the binary is started and puts the caller's options after the
// common ones. Each run below gets a directory of its own, so none continues another's game.
std::vector<std::string> headless(const fs::path& save, std::vector<std::string> more) {
    fs::create_directories(save);
    std::vector<std::string> args{"--headless", "--data-dir", save.string(), "--assets",
                                  SKORRATH_ASSET_DIR};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(Autoplay, ANewGameIsPlayedToTheEndingAndTheReportAgreesWithTheSaveAndTheDump) {
    TestDir dir("skorrath_autoplay");
    const fs::path save = dir.path() / "bot";
    // One run writes the save, both reports, the scene dump and the recording, so every comparison
    // below is about the same game.
    ASSERT_EQ(run_binary(headless(save, {"--autoplay", "--seed", "1", "--report",
                                         (dir.path() / "report.json").string(), "--report-html",
                                         (dir.path() / "report.html").string(), "--dump-scene",
                                         (dir.path() / "end.json").string(), "--record",
                                         (dir.path() / "rec.txt").string()})),
              0);
    const fs::path db = save / "save.sqlite";
    EXPECT_EQ(saved(db, "stage_75_boss_clear"), "1") << "the final boss fell";
    EXPECT_EQ(saved(db, "player_stage"), "11") << "the ending sent the hero back";

    std::ifstream in(dir.path() / "report.json");
    const nlohmann::json report = nlohmann::json::parse(in);
    const nlohmann::json& summary = report["summary"];
    EXPECT_EQ(summary["ending_reached"], true);
    // The furthest stage stays at 75 although the ending moves the hero back to 11, so the report
    // has to keep the two apart.
    EXPECT_EQ(summary["furthest_stage"], 75) << "the run got as far as the final boss";
    EXPECT_EQ(summary["final_stage"], 11);
    // The save gives its values as text, so the report's numbers are turned into strings first.
    // Gold is read as 64 bits, wider than the level and the crystals.
    EXPECT_EQ(std::to_string(summary["final_level"].get<int>()), saved(db, "player_level"));
    EXPECT_EQ(std::to_string(summary["final_gold"].get<uint64_t>()), saved(db, "s_player_cola"));
    EXPECT_EQ(std::to_string(summary["final_crystals"].get<int>()), saved(db, "player_garbage"));
    const nlohmann::json end = load_dump(dir.path() / "end.json");
    EXPECT_NEAR(summary["simulated_seconds"].get<double>(), end["time"].get<double>(), 1.0);
    EXPECT_EQ(summary["final_level"], end["flags"]["player"]["player_level"]);

    // Every stage of the game was reached, in a order the map allows, and its boss beaten.
    const nlohmann::json& stages = report["stages"];
    // The list has one entry per arrival, not per stage: it begins and ends with stage 11. This
    // assertion also guards front() and back() below.
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front()["stage"], 11);
    EXPECT_EQ(stages.front()["gold_on_arrival"], 0);
    EXPECT_EQ(stages.front()["level_on_arrival"], 1);
    EXPECT_EQ(stages.back()["stage"], 11);
    std::map<int, bool> beaten;
    // Starting below zero lets a first arrival at second 0 pass the strict comparison.
    double last_arrival = -1;
    int taps = 0, kills = 0;
    for (const auto& s : stages) {
        const int id = s["stage"];
        EXPECT_GT(s["arrived_seconds"].get<double>(), last_arrival);
        last_arrival = s["arrived_seconds"];
        // Wins are gathered by stage id, so a later visit without a win does not undo an earlier
        // one.
        if (s["boss_beaten"].get<bool>()) {
            beaten[id] = true;
            EXPECT_GE(s["boss_attempts"].get<int>(), 1) << id;
        }
        taps += s["taps"].get<int>();
        kills += s["kills"].get<int>();
    }
    // An id is the world times ten plus the area: world 3, area 4 is stage 34. That makes 35
    // stages, of which 34 are checked. A stage never beaten is missing from the map, and
    // beaten[id] then yields false and fails.
    for (int world = 1; world <= 7; ++world) {
        for (int area = 1; area <= 5; ++area) {
            const int id = world * 10 + area;
            if (id == 11) continue;  // no boss fight there
            EXPECT_TRUE(beaten[id]) << "stage " << id;
            EXPECT_EQ(saved(db, "stage_" + std::to_string(id) + "_boss_clear"), "1") << id;
        }
    }
    EXPECT_GT(kills, 1000);
    EXPECT_GT(taps, kills);
    const nlohmann::json& minutes = report["minutes"];
    // More than an hour of entries is required, which also makes back() and front() valid on the
    // next line.
    ASSERT_GT(minutes.size(), 60u);
    EXPECT_EQ(minutes.back()["level"].get<int>() >= minutes.front()["level"].get<int>(), true);

    const std::string page = read_file(dir.path() / "report.html");
    EXPECT_NE(page.find("<th>Ending reached</th><td>yes</td>"), std::string::npos);
    EXPECT_NE(page.find("<th>Furthest stage</th><td>75</td>"), std::string::npos);
    EXPECT_NE(page.find("<th>Stage at the end</th><td>11</td>"), std::string::npos);
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos) << "the page needs nothing fetched";
    // Both searches give a first position, so they agree when the first "http" on the page begins
    // the namespace; an address before it would give a smaller position.
    EXPECT_EQ(page.find("http"), page.find("http://www.w3.org/2000/svg"))
        << "no outside address but the SVG namespace";

    // The recording of the whole run replays to the same save and scene.
    RecordingHeader header;
    ASSERT_TRUE(read_recording_header(read_file(dir.path() / "rec.txt"), &header));
    EXPECT_EQ(header.seed, 1u);
    const fs::path replay = dir.path() / "replay";
    // The replay runs without --autoplay and from its own directory, so the recording has to
    // supply the bot's input. The seed is passed again to match the one in the header.
    ASSERT_EQ(
        run_binary(headless(replay, {"--seed", "1", "--script", (dir.path() / "rec.txt").string(),
                                     "--dump-scene", (dir.path() / "replay.json").string()})),
        0);
    EXPECT_EQ(save_rows(replay / "save.sqlite"), save_rows(db));
    const nlohmann::json again = load_dump(dir.path() / "replay.json");
    EXPECT_EQ(again["flags"], end["flags"]);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both whole scenes.
    EXPECT_TRUE(again["scene"] == end["scene"]) << "the replay's scene differs";
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    TestDir dir("skorrath_autoplay_seed");
    for (const char* name : {"a", "b"}) {
        // Both runs share the seed and the 900 limit and differ only in their save directory.
        ASSERT_EQ(run_binary(headless(dir.path() / name,
                                      {"--autoplay", "--seed", "7", "--run-for", "900"})),
                  0);
    }
    const std::string a = save_rows(dir.path() / "a" / "save.sqlite");
    // Two runs that got nowhere would also have equal saves, so the first must show progress.
    // Stage 12 is the first with a boss fight, as 11 has none.
    EXPECT_NE(a.find("stage_12_boss_clear"), std::string::npos) << "it got past the first boss";
    EXPECT_EQ(save_rows(dir.path() / "b" / "save.sqlite"), a);
}

}  // namespace
}  // namespace skr
