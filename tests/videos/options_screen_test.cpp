/*
 * Drives the options screen through simulated touches on a started game and checks what the player
 * would see, hear and find saved. The fixture holds one whole game; stored settings are written
 * first, then the game is started, then buttons are found by node name and tapped. Results are
 * read back from the scene, the key store, and the recorded audio events and platform calls. Tests
 * that loop over cases rebuild the game for each case, so no state carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game_shell/scene_fixture.h"

namespace skr::testing {
namespace {

// The screen is looked up by this tag among the scene's direct children, so the tests tell open
// from closed by whether such a child exists.
constexpr int kOptionsTag = 3;

class OptionsScreen : public ::testing::Test {
  protected:
    // The keys are written before start_game so that the game comes up with them. A test that
    // needs other stored values must also set them before calling this.
    void start(int level = 5) {
        fx->store.set_int("player_level", level);
        fx->store.set_int("player_stage", 23);
        fx->store.set_int("player_stage_record", 25);
        fx->start_game();
    }
    void press(const char* name) {
        eng::Node* n = fx->node(name);
        // A fatal assertion in a helper returns from the helper alone; the calling test carries on
        // with its next line.
        ASSERT_NE(n, nullptr) << name;
        fx->tap_node(*n);
    }
    eng::Node* options() { return fx->scene().child_by_tag(kOptionsTag); }
    std::string label(const char* name) {
        auto* l = dynamic_cast<eng::Label*>(fx->node(name));
        return l ? l->text() : "<none>";
    }
    int toggle_index(const char* name) {
        // -1 can never equal the indices 0 and 1 used by the tests, so a missing toggle fails the
        // comparison.
        auto* t = dynamic_cast<eng::ToggleButton*>(fx->node(name));
        return t ? t->selected_index() : -1;
    }
    bool enabled(const char* name) {
        // A missing button counts as not enabled.
        auto* b = dynamic_cast<eng::ImageButton*>(fx->node(name));
        return b && b->enabled();
    }
    // Counts the events recorded since the last audio.clear() whose kind matches exactly.
    int events(const std::string& what) {
        int n = 0;
        for (const auto& e : fx->audio.events()) n += e.what == what ? 1 : 0;
        return n;
    }
    // A fresh game for each case of a table.
    void reset() {
        // The old game is destroyed before the new one is built. Assigning directly would
        // construct the second while the first was still alive.
        fx.reset();
        fx = std::make_unique<SceneFixture>();
    }
    std::unique_ptr<SceneFixture> fx = std::make_unique<SceneFixture>();
};

TEST_F(OptionsScreen, DoesNotOpenWhileTheHeroIsDown) {
    start();
    // The flag is set directly, without a death sequence, so that it alone decides whether the
    // screen opens.
    fx->scene().flags.player_down = true;
    fx->scene().options_screen.open_option_screen();
    EXPECT_EQ(options(), nullptr);
    EXPECT_TRUE(fx->scene().flags.input_enabled);
}

TEST_F(OptionsScreen, OpeningCoversTheTabsAndLocksTheMainButtons) {
    // Levels 1 and 5 differ in one expected result: the cover panel is shown at 5 but not at 1.
    for (int level : {1, 5}) {
        SCOPED_TRACE(level);
        reset();
        start(level);
        press("option_button");
        ASSERT_NE(options(), nullptr);
        EXPECT_EQ(options()->z_order(), 10);
        HelloWorld& scene = fx->scene();
        EXPECT_FALSE(scene.flags.input_enabled);
        for (const char* tab :
             {"stats_tab_button", "equipment_tab_button", "spell_tab_button", "shop_tab_button"}) {
            EXPECT_FALSE(enabled(tab)) << tab;
        }
        for (const char* panel :
             {"bottom_panel", "equipment_panel", "spell_panel", "shop_panel", "tab_scroll_view"}) {
            EXPECT_FALSE(fx->node(panel)->visible()) << panel;
        }
        EXPECT_EQ(scene.screen.cover_panel->visible(), level != 1);
        for (const char* button : {"map_button", "amulet_button", "option_button",
                                   "auto_tap_button", "auto_staff_toggle"}) {
            EXPECT_FALSE(enabled(button)) << button;
        }
        // A second press cannot stack a second screen.
        scene.options_screen.open_option_screen();
        // The tag comparison adds 0 or 1 per child. A lookup by tag could not reveal a duplicate,
        // so the children are counted.
        int screens = 0;
        for (const auto& child : scene.children()) screens += child->tag() == kOptionsTag;
        EXPECT_EQ(screens, 1);
    }
}

TEST_F(OptionsScreen, SwitchesStartInTheirStoredState) {
    const struct {
        bool music, effects;
        const char* bgm;
        const char* sfx;
    } cases[] = {{true, true, "BGM : ON", "SFX : ON"},
                 {false, true, "BGM : OFF", "SFX : ON"},
                 {true, false, "BGM : ON", "SFX : OFF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bgm) + " " + c.sfx);
        reset();
        // These must come after reset(), which replaces the store, and before start().
        fx->store.set_bool("bgmsound_controll", c.music);
        fx->store.set_bool("sfxsound_controll", c.effects);
        start();
        press("option_button");
        EXPECT_EQ(label("bgm_label"), c.bgm);
        EXPECT_EQ(label("sfx_label"), c.sfx);
        // Index 0 is the ON face of a toggle and 1 the OFF face.
        EXPECT_EQ(toggle_index("bgm_toggle"), c.music ? 0 : 1);
        EXPECT_EQ(toggle_index("sfx_toggle"), c.effects ? 0 : 1);
    }
}

TEST_F(OptionsScreen, MusicSwitchSavesSilencesAndRestartsTheWorldTrack) {
    start();
    press("option_button");
    // Drops the events of starting the game, so the counts below come from the press alone.
    fx->audio.clear();
    press("bgm_toggle");
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check too.
    EXPECT_FALSE(fx->store.get_bool("bgmsound_controll", true));
    EXPECT_FLOAT_EQ(fx->audio.music_volume(), 0.0f);
    EXPECT_EQ(events("stop_music"), 1);
    EXPECT_EQ(label("bgm_label"), "BGM : OFF");
    EXPECT_EQ(toggle_index("bgm_toggle"), 1);

    fx->audio.clear();
    press("bgm_toggle");
    EXPECT_TRUE(fx->store.get_bool("bgmsound_controll", false));
    EXPECT_FLOAT_EQ(fx->audio.music_volume(), 1.0f);
    EXPECT_EQ(events("music"), 1);
    // Switching on must start the track again, not just raise the volume, because switching off
    // stopped it.
    EXPECT_EQ(fx->audio.current_music(), "bgm2.ogg");
    EXPECT_EQ(label("bgm_label"), "BGM : ON");
    EXPECT_EQ(toggle_index("bgm_toggle"), 0);
}

TEST_F(OptionsScreen, EffectsSwitchStopsPlayingSoundsAndComesBackAtItsVolume) {
    start();
    press("option_button");
    fx->audio.clear();
    press("sfx_toggle");
    EXPECT_FALSE(fx->store.get_bool("sfxsound_controll", true));
    EXPECT_FLOAT_EQ(fx->audio.effects_volume(), 0.0f);
    EXPECT_EQ(events("stop_effects"), 1);
    EXPECT_EQ(label("sfx_label"), "SFX : OFF");

    press("sfx_toggle");
    EXPECT_TRUE(fx->store.get_bool("sfxsound_controll", false));
    // Effects return to 0.3, whereas music returns to 1.0.
    EXPECT_FLOAT_EQ(fx->audio.effects_volume(), 0.3f);
    EXPECT_EQ(label("sfx_label"), "SFX : ON");
}

TEST_F(OptionsScreen, MusicSwitchedOffStaysSilentAcrossBackgrounding) {
    start();
    press("option_button");
    press("bgm_toggle");
    // Going to the background and back is where sound could be restored by mistake; the
    // switched-off state has to win.
    fx->app.did_enter_background();
    fx->app.will_enter_foreground();
    EXPECT_FLOAT_EQ(fx->audio.music_volume(), 0.0f);
}

TEST_F(OptionsScreen, ReviewAndMoreGamesAskThePlatform) {
    start();
    press("option_button");
    press("review_button");
    // Calling back() on an empty list is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(fx->platform.calls().empty());
    EXPECT_EQ(fx->platform.calls().back().what, "review_show");
    press("more_games_button");
    EXPECT_EQ(fx->platform.calls().back().what, "open_url");
    EXPECT_EQ(fx->platform.calls().back().arg, fx->platform.settings().developer_page_url);
}

TEST_F(OptionsScreen, ClosingGivesTheMainScreenBack) {
    // The rows are a beginner without extras, a hero with two auto scrolls, and a hero with the
    // auto staff.
    const struct {
        int level;
        int scrolls;
        bool staff;
    } cases[] = {{1, 0, false}, {5, 2, false}, {5, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        reset();
        fx->store.set_int("player_auto_scroll", c.scrolls);
        fx->store.set_bool("player_auto_staff", c.staff);
        start(c.level);
        press("option_button");
        auto* close = dynamic_cast<eng::PushButton*>(fx->node("option_close_button"));
        ASSERT_NE(close, nullptr);
        // A touch that slides off the button before it ends does not close.
        const eng::Vec2 at = SceneFixture::center_of(*close);
        fx->touch_down(at);
        // Released 300 units to the right of the button's centre, so the touch ends outside it.
        fx->touch_up({at.x + 300, at.y});
        ASSERT_NE(options(), nullptr);

        fx->tap_node(*close);
        HelloWorld& scene = fx->scene();
        EXPECT_EQ(options(), nullptr);
        EXPECT_TRUE(scene.flags.input_enabled);
        EXPECT_FALSE(scene.screen.cover_panel->visible());
        for (const char* button : {"map_button", "amulet_button", "option_button"}) {
            EXPECT_TRUE(enabled(button)) << button;
        }
        // Closing restores these two by what the hero owns: {5, 2, false} enables auto tap, {5, 0,
        // true} enables the staff toggle instead, and {1, 0, false} enables neither.
        EXPECT_EQ(enabled("auto_tap_button"), !c.staff && c.scrolls > 0);
        EXPECT_EQ(enabled("auto_staff_toggle"), c.staff);
        // Closing must not reveal tabs that a level-1 hero has not reached yet.
        if (c.level == 1) {
            for (const char* tab : {"stats_tab_button", "equipment_tab_button", "spell_tab_button",
                                    "shop_tab_button"}) {
                EXPECT_FALSE(fx->node(tab)->visible()) << tab;
            }
        }
    }
}

}  // namespace
}  // namespace skr::testing
