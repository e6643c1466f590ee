#pragma once

namespace skr {

class ModalGate;
class SceneTimers;
struct SceneFlags;

// A popup straight out of a fight stops it: no input, no strikes, spells or game_state tick, the
// side buttons off, and the monster waits for a first tap again once the popup has gone.
void freeze_battle_for_popup(SceneFlags& flags, SceneTimers& timers, ModalGate& gate);

}  // namespace skr
