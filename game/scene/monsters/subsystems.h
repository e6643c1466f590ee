#pragma once

// The monsters' subsystems: their life, kill rewards, coins, chests, notices, tutorial hints.
// The composition root builds them all; a subsystem includes only the peers it calls.
#include "game/scene/monsters/gold_coins.h"
#include "game/scene/monsters/gold_pack_offer.h"
#include "game/scene/monsters/monster_life.h"
#include "game/scene/monsters/player_rewards.h"
#include "game/scene/monsters/reward_notice.h"
#include "game/scene/monsters/treasure_chest.h"
#include "game/scene/monsters/tutorial_hints.h"
