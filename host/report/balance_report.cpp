/*
 * Watches a headless run frame by frame and condenses it into a list of stage visits and a list of
 * minute rows. Every 60th frame a sample reads the dumped state, the sounds played since the last
 * sample and the boss flag in the save, and updates the newest visit. Once the run has ended,
 * finish takes the remaining partial second, and only then are the results complete. The HTML and
 * both writers are built on to_json, so every output shows the same figures.
 */
#include "host/report/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <type_traits>

#include "engine/audio/audio.h"
#include "engine/platform/output_file.h"
#include "engine/store/kv_store.h"
#include "game/app/app_delegate.h"
#include "game/state/save_keys.h"
#include "game/state/stage_id.h"
#include "host/common/scene_dump.h"
#include "host/headless/headless_game.h"
#include "host/report/report_page.h"
#include "host/tables/table_files.h"

namespace skr {
namespace {

constexpr uint64_t kFramesPerSample = 60;
// A monster without a kind is read as -1 in sample, because 0 already means a boss.
constexpr int kMonsterKindBoss = 0;

// The size is compared first, since the unsigned subtraction would wrap round for a string shorter
// than the tail.
bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Read once at construction, so the report names the tables in use at that moment.
BalanceReport::BalanceReport() : tables_(tables_in_use()) {}

// Needs at least one visit; sample adds the first before it calls this without a check.
BalanceReport::Stage& BalanceReport::current() { return stages_.back(); }

// Taps are counted where they land: each attack on the monster plays one punch or critical
// sound, a tap on a button or beside the monster none.
void BalanceReport::applied(HeadlessGame&, const ScriptAction&) {}

bool BalanceReport::is_attack_sound(const std::string& file) {
    return file == "critical.ogg" ||
           (file.rfind("punch", 0) == 0 && ends_with(file, ".ogg") && file.size() == 10);
}

// The counter is raised before the test, so the first sample falls after 60 frames and not on the
// first one.
void BalanceReport::after_frame(HeadlessGame& game) {
    if (++frames_ % kFramesPerSample == 0) sample(game);
}

void BalanceReport::sample(HeadlessGame& game) {
    nlohmann::json flags = nlohmann::json::object();
    game.app().describe_state(flags);
    const nlohmann::json& player = flags["player"];
    const nlohmann::json& monster = flags["monster"];
    time_ = game.time();
    const int stage = player.value("stage", 11);
    const int level = player.value("player_level", 1);
    // value() returns the type of its default, so the 64-bit zero keeps large amounts of gold from
    // being cut to an int.
    const uint64_t gold = player.value("gold", uint64_t{0});
    const int crystals = player.value("crystals", 0);
    // Compares with the latest visit only, so going back opens a new entry: stages 11, 12, 11 make
    // three visits.
    if (stages_.empty() || current().id != stage) {
        // The ending shows only as a jump from stage 75 to 11 between two samples, so it has to be
        // checked before the new visit is added.
        if (!stages_.empty() && current().id == 75 && stage == 11) ending_seen_ = true;
        Stage s;
        s.id = stage;
        s.arrived = time_;
        s.gold_on_arrival = gold;
        s.crystals_on_arrival = crystals;
        s.level_on_arrival = level;
        stages_.push_back(s);
        // A fight left behind on the previous stage must not count towards this one.
        boss_fight_ = false;
    }
    Stage& here = current();
    // Recomputed from the arrival each time, not added up, so an extra sample cannot count time
    // twice.
    here.seconds = time_ - here.arrived;

    // Kills and attacks: every monster's death sound and every blow heard since the last sample,
    // counted by number since the start; the list itself keeps only the latest.
    const auto& events = game.audio().events();
    const size_t first = game.audio().events_dropped();
    // Events dropped before they were read are skipped; without this the index below would wrap
    // under zero. With 90 seen, 100 dropped and 50 in the list, events 100 to 149 are read at
    // indexes 0 to 49, and the next sample starts at 150.
    audio_seen_ = std::max(audio_seen_, first);
    for (; audio_seen_ < first + events.size(); ++audio_seen_) {
        const auto& e = events[audio_seen_ - first];
        if (e.what != "effect") continue;
        if (ends_with(e.file, "_death.ogg")) ++here.kills;
        if (is_attack_sound(e.file)) {
            ++here.taps;
            ++taps_this_minute_;
        }
    }
    // The first stage has no boss fight.
    const bool boss = stage != kFirstStage && monster.value("monster_kind", -1) == kMonsterKindBoss;
    const bool down = flags.value("player_down", false);
    // Only the change from standing to down counts, so a hero who lies down across several samples
    // dies once.
    if (down && !was_down_) {
        ++here.deaths;
        if (boss_fight_ || boss) ++here.boss_attempts;
    }
    if (boss && !down) boss_fight_ = true;
    // A win needs a fight seen on this visit and the clear flag in the save. boss_cleared_
    // remembers the stage, so the flag, still set on a later visit, is not credited again. Two
    // deaths and then a win make 3 attempts.
    if (boss_fight_ && !here.boss_beaten &&
        game.store().get_int(keys::boss_clear_key(stage), 0) == 1 && !boss_cleared_[stage]) {
        here.boss_beaten = true;
        boss_cleared_[stage] = true;
        ++here.boss_attempts;
    }
    // Cleared only after the win check, because the boss may already be gone in the sample where
    // the save first shows the win.
    if (!boss) boss_fight_ = false;
    was_down_ = down;

    final_stage_ = stage;
    furthest_stage_ = std::max(furthest_stage_, stage);
    final_level_ = level;
    final_gold_ = gold;
    final_crystals_ = crystals;
    // True every 3600 frames. The extra sample from finish is never on such a frame, so an
    // unfinished minute gets no row.
    if (frames_ % (kFramesPerSample * 60) == 0) {
        Minute m;
        m.minute = static_cast<int>(minutes_.size()) + 1;
        m.level = level;
        m.gold = gold;
        m.stage = stage;
        const double weapon = player.value("weapon_damage", 0);
        const double str = player.value("player_str", 0);
        // Cut to a whole number: weapon 15 with STR 30 gives 15 * 130 / 100 = 19.5, stored as 19.
        // With 120 blows in the minute that makes 38 per second.
        m.damage_per_tap = static_cast<double>(static_cast<int>(weapon * (str + 100) / 100));
        m.damage_per_second = m.damage_per_tap * taps_this_minute_ / 60.0;
        taps_this_minute_ = 0;
        minutes_.push_back(m);
    }
}

// The last frame may have been sampled already (a run that ends on a whole second or minute).
void BalanceReport::finish(HeadlessGame& game) {
    if (frames_ % kFramesPerSample != 0) sample(game);
}

nlohmann::json BalanceReport::to_json() const {
    nlohmann::json stages = nlohmann::json::array();
    // A stage may be visited many times (travelling back to earn gold): the totals add them up.
    std::map<int, Stage> totals;
    // The map sorts the totals by stage number. Arrival figures are left out, as they have no
    // meaning as a sum.
    for (const Stage& s : stages_) {
        Stage& t = totals[s.id];
        t.id = s.id;
        t.seconds += s.seconds;
        t.taps += s.taps;
        t.kills += s.kills;
        t.deaths += s.deaths;
        t.boss_attempts += s.boss_attempts;
        t.boss_beaten = t.boss_beaten || s.boss_beaten;
    }
    nlohmann::json per_stage = nlohmann::json::array();
    const Stage* slowest = nullptr;
    for (const auto& [id, t] : totals) {
        per_stage.push_back({{"stage", id},
                             {"seconds", t.seconds},
                             {"visits", std::count_if(stages_.begin(), stages_.end(),
                                                      [id](const Stage& s) { return s.id == id; })},
                             {"taps", t.taps},
                             {"kills", t.kills},
                             {"deaths", t.deaths},
                             {"boss_attempts", t.boss_attempts},
                             {"boss_beaten", t.boss_beaten}});
        // The strict comparison keeps the lower stage on a tie. The pointer stays valid because
        // the map is not changed any more.
        if (!slowest || t.seconds > slowest->seconds) slowest = &t;
    }
    for (const Stage& s : stages_) {
        stages.push_back({{"stage", s.id},
                          {"arrived_seconds", s.arrived},
                          {"seconds", s.seconds},
                          {"taps", s.taps},
                          {"kills", s.kills},
                          {"deaths", s.deaths},
                          {"level_on_arrival", s.level_on_arrival},
                          {"gold_on_arrival", s.gold_on_arrival},
                          {"crystals_on_arrival", s.crystals_on_arrival},
                          {"boss_attempts", s.boss_attempts},
                          {"boss_beaten", s.boss_beaten}});
    }
    nlohmann::json minutes = nlohmann::json::array();
    for (const Minute& m : minutes_) {
        minutes.push_back({{"minute", m.minute},
                           {"level", m.level},
                           {"gold", m.gold},
                           {"stage", m.stage},
                           {"damage_per_tap", m.damage_per_tap},
                           {"damage_per_second", m.damage_per_second}});
    }
    nlohmann::json summary = {
        {"simulated_seconds", time_},     {"simulated_hours", time_ / 3600.0},
        {"ending_reached", ending_seen_}, {"furthest_stage", furthest_stage_},
        {"final_stage", final_stage_},    {"final_level", final_level_},
        {"final_gold", final_gold_},      {"final_crystals", final_crystals_}};
    // Without a single sample there is no slowest stage, and both keys are left out; report_page
    // checks for that.
    if (slowest) {
        summary["slowest_stage"] = slowest->id;
        summary["slowest_stage_seconds"] = slowest->seconds;
    }
    return {{"summary", std::move(summary)},
            {"tables", tables_},
            {"stage_totals", std::move(per_stage)},
            {"stages", std::move(stages)},
            {"minutes", std::move(minutes)}};
}

std::string BalanceReport::to_html() const { return report_page(to_json()); }

bool BalanceReport::write_json(const std::string& path, std::string* error) const {
    return write_json_file(to_json(), path, error);
}

bool BalanceReport::write_html(const std::string& path, std::string* error) const {
    eng::OutputFile file(path);
    // Both steps must succeed, and commit is tried only after a full write. The error pointer may
    // be null.
    if (file.write(to_html()) && file.commit()) return true;
    if (error) *error = file.error();
    return false;
}

}  // namespace skr
