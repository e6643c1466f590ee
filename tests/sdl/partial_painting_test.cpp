// Frames painted only where they changed against the same frames painted whole, pixel for pixel:
// every screen of the gallery played the way its script plays it, and a battle in the window's
// frame size, both renderers kept for the whole run so that anything left over from an earlier
// frame would show.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "art/gallery_states.h"
#include "engine/core/director.h"
#include "engine/ports/sdl/sdl_renderer.h"
#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "engine/render/frame_damage.h"
#include "host/common/options.h"
#include "host/headless/headless_game.h"
#include "host/headless/headless_runner.h"
#include "host/record/run_tools.h"
#include "test_pictures.h"

namespace {

namespace fs = std::filesystem;

// Where two frames differ: how many pixels, and the first one.
struct Mismatch {
    long pixels = 0;
    int x = -1, y = -1;
};

Mismatch compare(const eng::Image& a, const eng::Image& b) {
    Mismatch m;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
            a.rgba[i + 2] != b.rgba[i + 2] || a.rgba[i + 3] != b.rgba[i + 3]) {
            if (m.pixels++ == 0) {
                m.x = static_cast<int>(i / 4 % static_cast<size_t>(a.width));
                m.y = static_cast<int>(i / 4 / static_cast<size_t>(a.width));
            }
        }
    }
    return m;
}

// Paints every `every`-th frame into both renderers and compares them every `compare_every`-th
// painted frame and whenever asked.
class TwoPainters : public skr::RunObserver {
  public:
    TwoPainters(int width, int height, int every, int compare_every)
        : every_(every), compare_every_(compare_every) {
        std::string error;
        partial_ = eng::SdlRenderer::offscreen(width, height, &error);
        whole_ = eng::SdlRenderer::offscreen(width, height, &error);
        if (whole_) whole_->set_partial_painting(false);
    }
    bool ready() const { return partial_ && whole_; }

    void applied(skr::HeadlessGame&, const skr::ScriptAction&) override {}
    void after_frame(skr::HeadlessGame& game) override {
        if (++frame_ % every_ != 0) return;
        paint(game);
        if (++painted_ % compare_every_ == 0) compare_now(game);
    }

    void paint(skr::HeadlessGame& game) {
        const bool changed = game.director().draw(*partial_);
        game.director().draw(*whole_);
        if (changed) ++changed_frames_;
        if (!changed) ++still_frames_;
    }

    void compare_now(skr::HeadlessGame& game) {
        eng::Image a, b;
        std::string error;
        ASSERT_TRUE(partial_->read_pixels(&a, &error)) << error;
        ASSERT_TRUE(whole_->read_pixels(&b, &error)) << error;
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        const Mismatch m = compare(a, b);
        ++compared_;
        if (m.pixels > 0 && first_fault_.empty()) {
            std::ostringstream s;
            s << m.pixels << " pixels differ at " << game.time() << " s, first at (" << m.x << ", "
              << m.y << ")";
            first_fault_ = s.str();
        }
    }

    const std::string& first_fault() const { return first_fault_; }
    long compared() const { return compared_; }
    long changed_frames() const { return changed_frames_; }
    long still_frames() const { return still_frames_; }

  private:
    std::unique_ptr<eng::SdlRenderer> partial_, whole_;
    int every_, compare_every_;
    long frame_ = 0, painted_ = 0, compared_ = 0, changed_frames_ = 0, still_frames_ = 0;
    std::string first_fault_;
};

// What a frame of a few pictures paints once the one before it is on the frame: a picture at a
// scale that is not 1 (so copied from its resampled copy), a picture moved, faded, retinted,
// added or removed, or the draws put in another order.
TEST(PartialPainting, PaintsOnlyWhatChangedAndNothingForTheSameFrame) {
    using eng::Affine;
    constexpr int kSize = 200;
    const eng::View view = eng::make_view(kSize, kSize, eng::ResolutionPolicy::ShowAll, {400, 400});
    auto red = sdltest::solid_picture(20, 20, sdltest::kRed);
    auto blue = sdltest::solid_picture(20, 20, {0, 0, 255, 128});
    struct Draw {
        eng::ImageRef picture;
        float x, y;
        eng::Color3 tint;
        float opacity;
    };
    using Frame = std::vector<Draw>;
    const Frame base = {{red, 40, 40, eng::kWhite, 1}, {blue, 300, 300, eng::kWhite, 1}};
    struct Case {
        const char* what;
        Frame next;
        // The frame-pixel area the change lies in (design units halved, y turned over).
        eng::PixelRect around;
    };
    const Case cases[] = {
        {"the same frame", base, {}},
        {"moved", {{red, 60, 40, eng::kWhite, 1}, base[1]}, {20, 170, 30, 10}},
        {"faded", {{red, 40, 40, eng::kWhite, 0.5f}, base[1]}, {20, 170, 10, 10}},
        {"retinted", {base[0], {blue, 300, 300, {255, 0, 0}, 1}}, {150, 40, 10, 10}},
        {"added", {base[0], base[1], {red, 100, 300, eng::kWhite, 1}}, {50, 40, 10, 10}},
        {"removed", {base[1]}, {20, 170, 10, 10}},
        {"overlapping draws put in another order",
         {base[0], base[1], {red, 310, 300, eng::kWhite, 1}},
         {150, 40, 15, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto partial = eng::SdlRenderer::offscreen(kSize, kSize, &error);
        auto whole = eng::SdlRenderer::offscreen(kSize, kSize, &error);
        ASSERT_TRUE(partial && whole) << error;
        whole->set_partial_painting(false);
        auto paint = [&](eng::SdlRenderer& r, const Frame& f) {
            r.begin_frame(view, eng::kBlack);
            for (const Draw& d : f) {
                r.draw_image(d.picture, {0, 0, 20, 20}, Affine{1, 0, 0, 1, d.x, d.y}, {20, 20},
                             d.tint, d.opacity);
            }
            r.end_frame();
        };
        const bool reorder = std::string(c.what).find("order") != std::string::npos;
        const Frame first =
            reorder ? Frame{base[0], {red, 310, 300, eng::kWhite, 1}, base[1]} : base;
        // Both see the same frames: the copies a picture gets depend on what was drawn before.
        paint(*partial, first);
        paint(*whole, first);
        EXPECT_TRUE(partial->frame_changed());
        paint(*partial, c.next);
        paint(*whole, c.next);
        const bool same = c.around.empty();
        EXPECT_EQ(partial->frame_changed(), !same);
        for (const eng::PixelRect& d : partial->last_damage()) {
            EXPECT_TRUE(
                eng::contains({c.around.x - 1, c.around.y - 1, c.around.w + 2, c.around.h + 2}, d))
                << d.x << "," << d.y << " " << d.w << "x" << d.h;
        }
        eng::Image a, b;
        ASSERT_TRUE(partial->read_pixels(&a, &error)) << error;
        ASSERT_TRUE(whole->read_pixels(&b, &error)) << error;
        EXPECT_EQ(compare(a, b).pixels, 0);
    }
}

// A save file holding the state's rows, as the gallery makes it.
std::unique_ptr<eng::KeyValueStore> save_with_rows(const fs::path& file,
                                                   const std::vector<std::string>& rows) {
    { auto fresh = eng::SqliteStore::open(file.string()); }
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const std::string& values : rows) {
        const std::string sql = "insert or replace into kv values " + values;
        char* why = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &why), SQLITE_OK)
            << (why ? why : "");
        sqlite3_free(why);
    }
    sqlite3_close(db);
    return std::move(eng::SqliteStore::open(file.string()).store);
}

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name)
        : path_(fs::temp_directory_path() /
                ("skr_partial_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

const std::vector<art::GalleryState>& gallery() {
    static const auto states =
        art::load_gallery_states(SKORRATH_SOURCE_DIR "/tools/gallery/states.txt");
    return states;
}

std::vector<std::string> gallery_names() {
    std::vector<std::string> names;
    for (const auto& s : gallery()) names.push_back(s.name);
    return names;
}

class PartialPaintingOfGalleryState : public ::testing::TestWithParam<std::string> {};

// A smaller frame than the window's keeps the run short; the scale is still not 1, so pictures
// are resampled and copied 1:1 as in the window.
TEST_P(PartialPaintingOfGalleryState, LooksExactlyAsPaintingTheWholeFrame) {
    constexpr int kWidth = 270, kHeight = 480;
    const art::GalleryState* state = nullptr;
    for (const auto& s : gallery())
        if (s.name == GetParam()) state = &s;
    ASSERT_NE(state, nullptr);
    ScratchFolder folder(state->name);
    std::ostringstream script_text;
    const double run_for =
        art::write_gallery_script(*state, kWidth, kHeight, folder.path().string(), script_text);
    const skr::ScriptParse parsed =
        skr::parse_script(script_text.str(), state->name, kWidth, kHeight);
    ASSERT_TRUE(parsed.ok()) << parsed.error;

    skr::HeadlessGameConfig config;
    config.asset_dir = SKORRATH_ASSET_DIR;
    config.frame_width = kWidth;
    config.frame_height = kHeight;
    config.seed = static_cast<uint64_t>(state->seed);
    config.store = save_with_rows(folder.path() / "save.sqlite", state->save_rows);
    ASSERT_TRUE(config.store);
    skr::HeadlessGame game(std::move(config));
    TwoPainters painters(kWidth, kHeight, 3, 10);
    ASSERT_TRUE(painters.ready());
    skr::RunTools tools;
    tools.observer = &painters;
    std::ostringstream err;
    skr::run_script(game, parsed.script, skr::Options{}, run_for, err, &tools);
    painters.paint(game);
    painters.compare_now(game);
    EXPECT_EQ(painters.first_fault(), "") << state->name;
    EXPECT_GT(painters.compared(), 1);
}

INSTANTIATE_TEST_SUITE_P(Gallery, PartialPaintingOfGalleryState,
                         ::testing::ValuesIn(gallery_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// Tapped 8 times a second in the window's own frame size: numbers fly, coins land, monsters die
// and come back, spells go off; every frame painted, every few compared. Frames where nothing at
// all changed are neither painted nor counted as changed.
TEST(PartialPainting, ABattleLooksExactlyAsPaintingTheWholeFrame) {
    constexpr int kWidth = 540, kHeight = 960;
    ScratchFolder folder("battle");
    std::ostringstream script;
    for (double t = 3.5; t < 9; t += 0.125) script << "at " << t << " tap 270 448\n";
    const skr::ScriptParse parsed = skr::parse_script(script.str(), "battle", kWidth, kHeight);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    skr::HeadlessGameConfig config;
    config.asset_dir = SKORRATH_ASSET_DIR;
    config.frame_width = kWidth;
    config.frame_height = kHeight;
    config.seed = 5;
    config.store = save_with_rows(
        folder.path() / "save.sqlite",
        {"('shown_t5_text','bool',1),('shown_t6_text','bool',1),('shown_t7_text','bool',1),"
         "('shown_t8_text','bool',1),('tuto_step_3','bool',1),('tuto_step_4','bool',1),"
         "('t1_defeat_monster_count','int',10),('t3_defeat_monster_count','int',10),"
         "('t4_defeat_monster_count','int',10),('player_level','int',20),"
         "('player_level_weapon','int',30),('player_level_magic_fire','int',20),"
         "('player_magic_type','int',1),('player_stage','int',12),"
         "('player_stage_record','int',12),('stage_12_boss_clear','int',1)"});
    skr::HeadlessGame game(std::move(config));
    TwoPainters painters(kWidth, kHeight, 1, 10);
    ASSERT_TRUE(painters.ready());
    skr::RunTools tools;
    tools.observer = &painters;
    std::ostringstream err;
    skr::run_script(game, parsed.script, skr::Options{}, 9, err, &tools);
    painters.compare_now(game);
    EXPECT_EQ(painters.first_fault(), "");
    EXPECT_GT(painters.compared(), 30);
    EXPECT_GT(painters.changed_frames(), 0);
}

}  // namespace
