/*
 * Batches the scene's store writes for the object's lifetime, ending the batch before it checks
 * for failing saves.
 */
#include "game/scene/player_action.h"

#include "engine/store/kv_store.h"
#include "game/scene/hello_world.h"

namespace skr {

PlayerAction::PlayerAction(HelloWorld& scene) : scene_(scene) { scene_.store().begin_batch(); }

PlayerAction::~PlayerAction() {
    scene_.store().end_batch();
    scene_.show_save_warning_if_failing();
}

}  // namespace skr
