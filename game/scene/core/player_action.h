#pragma once

namespace skr {

class SaveSink;

// Every save write of one player action (a purchase, a spent point, a collected reward) goes to
// the disk in one commit when this leaves scope, so a failure or a kill halfway never takes the
// price without the goods. The writes' own flushes still happen; they only wait for the end.
class PlayerAction {
  public:
    explicit PlayerAction(SaveSink& saves);
    ~PlayerAction();
    PlayerAction(const PlayerAction&) = delete;
    PlayerAction& operator=(const PlayerAction&) = delete;

  private:
    SaveSink& saves_;
};

}  // namespace skr
