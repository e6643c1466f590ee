#pragma once

// The shop's subsystems: the crystal shop, the amulets, the collection of rewards.
// The composition root builds them all; a subsystem includes only the peers it calls.
#include "game/scene/shop/amulet_collection.h"
#include "game/scene/shop/crystal_shop.h"
#include "game/scene/shop/reward_collector.h"
