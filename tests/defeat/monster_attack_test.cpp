/*
 * Drives monster strikes against the hero and checks damage, picture, sound, timing and the chance
 * to survive a fatal blow. The fixture brings a started game to the point where the next strike
 * lands, and the tests then alter parts of that state. A strike changes health and flags at once,
 * while its effect lives on for half a second of stepped time; after a fatal blow the death screen
 * comes only when that has passed. Loops that reuse one game for several strikes step past the
 * effect and refill health between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "defeat/defeat_fixture.h"
#include "engine/core/sprite.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {
namespace {

using testing::engage;
using testing::QueuedEntropy;
using testing::SceneFixture;
using testing::seed_for;

constexpr int kDeathScreenTag = 2;

// Null both when no strike landed and once the effect has been removed, so tests look it up again
// after stepping past its end.
eng::Sprite* effect_of(SceneFixture& f) {
    return dynamic_cast<eng::Sprite*>(f.scene().child_by_name("monster_attack_effect"));
}

// Puts one copy in each of the first slots and clears the rest, so 3 fills slots 0 to 2.
void own_will_amulets(HelloWorld& scene, int slots) {
    for (int slot = 0; slot < kAmuletSlots; ++slot) {
        scene.player.amulet_count[static_cast<int>(AmuletKind::will)][slot] = slot < slots ? 1 : 0;
    }
}

// A started game whose monster strikes for 10 at a hero with 40 HP.
struct Strike : ::testing::Test {
    void SetUp() override {
        f.start_game();
        HelloWorld& scene = f.scene();
        // engage needs the scene that start_game prepares, and leaves the monster one point short
        // of full health: hit, yet alive. With 10 damage against 40 health the hero then survives
        // three strikes.
        engage(scene);
        scene.monster.monster_damage = 10;
        scene.monster.monster_attack_image = "h003";
        scene.player.player_max_hp = 40;
        scene.player.player_hp = 40;
    }
    HelloWorld& scene() { return f.scene(); }
    SceneFixture f;
};

TEST_F(Strike, EveryGuardThatFailsSkipsTheStrike) {
    struct Case {
        const char* what;
        std::function<void(HelloWorld&)> spoil;
    };
    const std::vector<Case> cases = {
        {"monster still appearing", [](HelloWorld& s) { s.flags.monster_attack_able = false; }},
        {"hero down", [](HelloWorld& s) { s.flags.player_down = true; }},
        {"input off", [](HelloWorld& s) { s.flags.input_enabled = false; }},
        {"never tapped", [](HelloWorld& s) { s.flags.awaiting_first_tap = true; }},
        {"monster untouched",
         [](HelloWorld& s) { s.monster.monster_hp = s.monster.monster_max_hp; }},
        {"monster dead", [](HelloWorld& s) { s.monster.monster_hp = 0; }},
        {"a chest", [](HelloWorld& s) { s.monster.monster_kind = kMonsterKindChest; }},
    };
    for (const Case& c : cases) {
        // Whatever a row can spoil is put back first, so exactly one guard fails at a time. engage
        // restores the appearing and first tap flags and the monster's health; the three lines
        // after it restore the rest.
        engage(scene());
        scene().flags.player_down = false;
        scene().flags.input_enabled = true;
        scene().monster.monster_kind = 1;
        c.spoil(scene());
        // Compared by count, since the started game may already have played sounds of its own.
        const size_t effects_before = f.audio.effects_played().size();
        scene().monster_attacks.monster_attack(3.0f);
        EXPECT_EQ(scene().player.player_hp, 40) << c.what;
        EXPECT_EQ(effect_of(f), nullptr) << c.what;
        EXPECT_EQ(f.audio.effects_played().size(), effects_before) << c.what;
    }
}

TEST_F(Strike, AnUntappedMonsterNeverStrikesWhileItsTimerRuns) {
    scene().flags.awaiting_first_tap = true;
    scene().timers.schedule(
        "monster_attack", [this](float dt) { scene().monster_attacks.monster_attack(dt); }, 3.0f);
    // The refused strikes neither hurt the hero nor remove the timer. The 3 seconds after the tap
    // hold exactly one strike, so 40 drops to 30 and not to 20.
    f.step(10);
    EXPECT_EQ(scene().player.player_hp, 40);
    scene().flags.awaiting_first_tap = false;
    f.step(3);
    EXPECT_EQ(scene().player.player_hp, 30);
}

TEST_F(Strike, AHitShowsItsEffectFlashAndSoundThenCleansUp) {
    scene().monster_attacks.monster_attack(3.0f);
    EXPECT_EQ(scene().player.player_hp, 30);
    EXPECT_FLOAT_EQ(scene().hero.player_hp_fill->scale_x(), 0.75f);
    EXPECT_FALSE(scene().flags.player_down);

    eng::Sprite* effect = effect_of(f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->picture_file(), "h003.png");
    EXPECT_EQ(effect->z_order(), 7);
    const eng::Node* monster = scene().monster_nodes.monster_sprite;
    ASSERT_NE(monster, nullptr);
    EXPECT_FLOAT_EQ(effect->position().x, f.visible_size().width * 0.5f);
    EXPECT_FLOAT_EQ(effect->position().y,
                    monster->position().y + effect->content_size().height * 0.5f);
    auto* flash = dynamic_cast<eng::Sprite*>(scene().child_by_name("monster_attack_flash"));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->picture_file(), "down_box.png");
    EXPECT_EQ(flash->z_order(), 6);
    EXPECT_EQ(flash->color(), (eng::Color3{255, 0, 0}));
    EXPECT_FLOAT_EQ(flash->position().y, scene().main_screen.bottom_panel_top());
    EXPECT_EQ(flash->content_size(), scene().screen.world_background->content_size());
    EXPECT_EQ(f.audio.effects_played().back(), "hit_003.ogg");

    // The steps look at the half second in three places: 0.25 falls in the blink, 0.45 in the hold
    // and 0.55 after the end. By then effect points to a removed node, so the last checks search
    // by name.
    f.step(0.25);
    EXPECT_GT(effect->scale_x(), 1.0f);  // h003 grows while it blinks
    f.step(0.2);
    EXPECT_NE(effect_of(f), nullptr);  // blinks for 0.3 s, then holds for 0.2 s
    EXPECT_NE(scene().child_by_name("monster_attack_flash"), nullptr);
    f.step(0.1);
    EXPECT_EQ(effect_of(f), nullptr);
    EXPECT_EQ(scene().child_by_name("monster_attack_flash"), nullptr);
}

TEST_F(Strike, SoundAndGrowthFollowTheAttackImage) {
    // Images can share a sound: h004 uses that of h003, and h019 that of h013. In these rows h001
    // to h008 grow, while h013 and later ones do not.
    const struct {
        const char* image;
        const char* sound;
        bool grows;
    } cases[] = {
        {"h001", "hit_001.ogg", true},  {"h004", "hit_003.ogg", true},
        {"h007", "hit_006.ogg", true},  {"h008", "hit_008.ogg", true},
        {"h013", "hit_013.ogg", false}, {"h015", "hit_015.ogg", false},
        {"h016", "hit_016.ogg", false}, {"h019", "hit_013.ogg", false},
    };
    for (const auto& c : cases) {
        // Without the refill the fourth hit would be fatal, 4 x 10 = 40, and later rows would be
        // refused because the hero is down.
        scene().player.player_hp = 40;
        scene().monster.monster_attack_image = c.image;
        scene().monster_attacks.monster_attack(3.0f);
        EXPECT_EQ(f.audio.effects_played().back(), c.sound) << c.image;
        f.step(0.25);
        ASSERT_NE(effect_of(f), nullptr) << c.image;
        EXPECT_EQ(effect_of(f)->scale_x() > 1.0f, c.grows) << c.image;
        f.step(0.2);
        EXPECT_NE(effect_of(f), nullptr) << c.image;  // every effect lasts 0.5 s
        f.step(0.1);
        EXPECT_EQ(effect_of(f), nullptr) << c.image;
    }
}

TEST_F(Strike, HealthEqualToTheDamageIsAFatalBlow) {
    // 10 - 10 = 0 already kills; the damage need not exceed the health.
    scene().player.player_hp = 10;
    scene().monster_attacks.monster_attack(3.0f);
    EXPECT_EQ(scene().player.player_hp, 0);
    EXPECT_FLOAT_EQ(scene().hero.player_hp_fill->scale_x(), 0.0f);
    EXPECT_TRUE(scene().flags.player_down);
    EXPECT_FALSE(scene().flags.input_enabled);
    // The death screen waits for the strike effect to end.
    EXPECT_EQ(scene().child_by_tag(kDeathScreenTag), nullptr);
    f.step(0.5);
    EXPECT_NE(scene().child_by_tag(kDeathScreenTag), nullptr);
    EXPECT_EQ(effect_of(f), nullptr);
    EXPECT_EQ(f.audio.effects_played().back(), "death.ogg");
}

TEST_F(Strike, WillAmuletsSaveByTheirRollOncePerLife) {
    // The rescue works when the roll from 1 to 10 is no higher than the number of filled slots,
    // and the full set of five adds one: 3 slots save on 3 but not on 4, 5 slots save on 6 but not
    // on 7.
    const struct {
        int slots;
        int roll;
        bool saved;
    } cases[] = {
        {0, 1, false}, {1, 1, true}, {1, 2, false}, {3, 3, true},
        {3, 4, false}, {5, 6, true}, {5, 7, false}, {5, 10, false},
    };
    for (const auto& c : cases) {
        // Each row gets its own game instead of the fixture's, because a rescue spent in one row
        // would be missing in the next.
        SceneFixture g;
        g.start_game();
        HelloWorld& s = g.scene();
        engage(s);
        own_will_amulets(s, c.slots);
        s.monster.monster_damage = 50;
        s.monster.monster_attack_image = "h001";
        s.player.player_max_hp = 40;
        s.player.player_hp = 40;
        QueuedEntropy entropy;
        entropy.push(seed_for(1, 10, c.roll));
        testing::use_entropy(entropy);

        s.monster_attacks.monster_attack(3.0f);
        const std::string at = std::to_string(c.slots) + " slots, roll " + std::to_string(c.roll);
        // The roll is drawn even with no amulets, as the first two-way check of 0 slots shows, so
        // a fatal blow takes a seed from the queue while the rescue is unspent.
        EXPECT_TRUE(entropy.all_used()) << at;
        EXPECT_EQ(s.flags.player_down, !c.saved) << at;
        if (!c.saved) continue;
        EXPECT_EQ(s.player.player_hp, 1) << at;
        EXPECT_TRUE(s.flags.final_blow_defended) << at;
        // One point of 40 is left, so the bar shows 0.025 of its length.
        EXPECT_FLOAT_EQ(s.hero.player_hp_fill->scale_x(),
                        static_cast<float>(0.01) / static_cast<float>(40 * 0.01))
            << at;
        g.step(0.1);
        EXPECT_NEAR(s.hero.player_hp_bar->scale_x(), 1.2f, 1e-4) << at;  // the bar throbs
        g.step(0.5);
        EXPECT_FLOAT_EQ(s.hero.player_hp_bar->scale_x(), 1.0f) << at;

        // The next fatal blow of this life kills without a roll, even one that would save.
        entropy.push(seed_for(1, 10, 1));
        s.monster_attacks.monster_attack(3.0f);
        EXPECT_FALSE(entropy.all_used()) << at;
        EXPECT_TRUE(s.flags.player_down) << at;
        EXPECT_EQ(s.player.player_hp, 0) << at;
    }
}

TEST_F(Strike, TheFinalBossVariesItsPictureButNotItsSoundOrAnimation) {
    scene().player.stage = 75;
    scene().monster.monster_kind = kMonsterKindBoss;
    scene().monster.monster_attack_image = "h013";
    // The attack image stays h013 while the picture shown comes from these six. h004 would grow if
    // the animation followed the picture, so the scale check below tells the two apart.
    const std::set<std::string> allowed = {"h004.png", "h006.png", "h011.png",
                                           "h015.png", "h017.png", "h018.png"};
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        scene().player.player_hp = 40;
        scene().monster_attacks.monster_attack(3.0f);
        eng::Sprite* effect = effect_of(f);
        ASSERT_NE(effect, nullptr);
        seen.insert(effect->picture_file());
        EXPECT_EQ(f.audio.effects_played().back(), "hit_013.ogg");
        f.step(0.25);
        EXPECT_FLOAT_EQ(effect->scale_x(), 1.0f);  // h013 does not grow, whatever is shown
        // With the step above this makes 0.55 seconds, so the effect is gone before the next
        // strike and the lookup by name cannot return the old one.
        f.step(0.3);
    }
    for (const std::string& p : seen) EXPECT_TRUE(allowed.count(p)) << p;
    // Needs at least three different pictures. If the six were equally likely, 40 strikes would
    // all but never show fewer.
    EXPECT_GT(seen.size(), 2u);
}

}  // namespace
}  // namespace skr
