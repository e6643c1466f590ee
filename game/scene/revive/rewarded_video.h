#pragma once

#include <functional>

namespace eng {
class Node;
}

namespace skr {

class DeathScreen;
class PlatformServices;
class SaveSink;
class SceneTimers;
class Wallet;
struct HeroBarNodes;
struct MonsterNodes;
struct PlayerState;
struct VideoFlags;

// The rewarded videos of the death screen: showing one, hearing how it ended, and paying its
// bonus (crystals, the chest's gold, or a coin for every tap).
class RewardedVideo {
  public:
    struct Links {
        std::function<void(int)> player_rewards_notice;
    };
    // `hide_succeed` and `touchcount` are the process-wide video result and touch count.
    RewardedVideo(eng::Node& layer, const PlayerState& player, const HeroBarNodes& hero,
                  const MonsterNodes& monster_nodes, VideoFlags& video, SaveSink& saves,
                  Wallet& wallet, SceneTimers& timers, PlatformServices& platform,
                  DeathScreen& death_screen, int& hide_succeed, int& touchcount, Links links);

    void show_adcolony_ad();
    void show_unityads_ad();
    void start_video();  // countdown stopped, sound muted, the offer taken off the death screen
    void onAdColonyChange(bool available);
    void onAdColonyReward(bool success, int amount);
    void onAdColonyStarted();
    void onAdColonyFinished();
    void check_unityads_hide(float dt);
    void unityAdsFinished();
    void ad_rewards_get(float dt);
    void grant_video_bonus();          // a finished video's bonus: its notice, or tap gold
    void restore_sound_after_video();  // volumes back by the two audio keys
    void player_rewards_ad_crystal();  // OK of reward notice 9
    void player_rewards_ad_gold();     // OK of reward notice 8
    void restore_ad_invincible();
    void stop_ad_invincible(float dt);

  private:
    eng::Node& layer_;
    const PlayerState& player_;
    const HeroBarNodes& hero_;
    const MonsterNodes& monster_nodes_;
    VideoFlags& video_;
    SaveSink& saves_;
    Wallet& wallet_;
    SceneTimers& timers_;
    PlatformServices& platform_;
    DeathScreen& death_screen_;
    int& hide_succeed_;
    int& touchcount_;
    Links links_;
};

}  // namespace skr
