/*
 * Brackets a scope with begin_action and end_action on the same SaveSink.
 */
#include "game/scene/core/player_action.h"

#include "game/scene/core/save_sink.h"

namespace skr {

PlayerAction::PlayerAction(SaveSink& saves) : saves_(saves) { saves_.begin_action(); }

PlayerAction::~PlayerAction() { saves_.end_action(); }

}  // namespace skr
