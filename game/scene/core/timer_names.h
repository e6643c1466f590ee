#pragma once

namespace skr {

// The scene's named timers. Each is named after the handler it runs; the name is how a timer is
// replaced, stopped and asked about, and the scene dump lists the running ones by it, so every
// name is written once, here.
inline constexpr const char* kAButtonBlinkEndTimer = "a_button_blink_end";
inline constexpr const char* kAdRewardsGetTimer = "ad_rewards_get";
inline constexpr const char* kAutoTabTimer = "auto_tab";
inline constexpr const char* kCheckSettingGameTimer = "checkSettingGame";
inline constexpr const char* kCheckShareSucceedTimer = "check_share_succeed";
inline constexpr const char* kCheckUnityadsHideTimer = "check_unityads_hide";
inline constexpr const char* kDisplayPlayerReviveTimeTimer = "display_player_revive_time";
inline constexpr const char* kGameStateTimer = "game_state";
inline constexpr const char* kMButtonBlinkEndTimer = "m_button_blink_end";
inline constexpr const char* kMonsterAttackTimer = "monster_attack";
inline constexpr const char* kPlayEndingBgmTimer = "play_ending_bgm";
inline constexpr const char* kPlayerAttackMagicCritTimer = "player_attack_magic_crit";
inline constexpr const char* kPlayerFirstMagicattackTimer = "player_first_magicattack";
inline constexpr const char* kPlayerSecondMagicattackTimer = "player_second_magicattack";
inline constexpr const char* kReduceAutoScrollTimeTimer = "reduce_auto_scroll_time";
inline constexpr const char* kSetSoundIntervalTimer = "set_soundInterval";
inline constexpr const char* kSetTouchIntervalTimer = "set_touchInterval";
inline constexpr const char* kShareResultDueTimer = "share_result_due";
inline constexpr const char* kStopAdInvincibleTimer = "stop_ad_invincible";

}  // namespace skr
