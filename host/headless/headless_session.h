#pragma once

#include "host/common/desktop_input.h"
#include "host/common/session.h"

namespace skr {

class HeadlessGame;

// The headless host's session: a script's events played on a HeadlessGame, with the desktop's
// keys beside it and the scripted services taking the script's answers.
class HeadlessSession : public Session {
  public:
    explicit HeadlessSession(HeadlessGame& game);

    void tap(float x, float y) override;
    void touch_down(float x, float y, int finger) override;
    void touch_move(float x, float y, int finger) override;
    void touch_up(int finger) override;
    void touch_cancel(int finger) override;
    void key_back() override;
    DesktopInput& desktop_keys() override { return desktop_; }
    void background() override;
    void foreground() override;
    bool dump(const std::string& file, std::string* why) override;
    bool screenshot(const std::string& file, std::string* why) override;
    bool answer(const ServiceAnswer& answer) override;
    void close_video() override;

  private:
    HeadlessGame& game_;
    DesktopInput desktop_;
};

}  // namespace skr
