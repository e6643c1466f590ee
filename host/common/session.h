#pragma once

#include <iosfwd>
#include <string>
#include <variant>

#include "host/common/script.h"

namespace skr {

class DesktopInput;

// The answers a script gives in place of the platform services.
using ServiceAnswer = std::variant<ev::ShareResult, ev::VideoReady, ev::VideoResult>;

// One game as a host runs it (window, headless, browser): what a script, a recording or a player
// does to it. play_event() is the one place a script event turns into these calls.
class Session {
  public:
    virtual ~Session() = default;

    // Touches in frame pixels from the top-left corner; fingers 0..ev::kMaxFinger.
    virtual void tap(float x, float y) = 0;  // down now, up after the next frame
    virtual void touch_down(float x, float y, int finger) = 0;
    virtual void touch_move(float x, float y, int finger) = 0;  // only while that finger is down
    virtual void touch_up(int finger) = 0;                      // where the finger last was
    virtual void touch_cancel(int finger) = 0;                  // lost: let go without acting
    virtual void key_back() = 0;
    // The desktop's keys and wheel, which every host plays the same way.
    virtual DesktopInput& desktop_keys() = 0;
    // Minimised, a hidden tab: the game pauses; nothing happens when it is already there.
    virtual void background() = 0;
    virtual void foreground() = 0;
    // False with the reason when the file cannot be written.
    virtual bool dump(const std::string& file, std::string* why) = 0;
    virtual bool screenshot(const std::string& file, std::string* why) = 0;
    // False where the host's own services answer for themselves.
    virtual bool answer(const ServiceAnswer& answer) = 0;
    // The player closes the rewarded video early; nothing when none is showing.
    virtual void close_video() = 0;
    // Hears each event just before it is played (a window's recording). Background, foreground
    // and video-close are left to the host, which notes them only where they take effect.
    virtual void about_to_play(const ScriptAction&) {}
};

// Plays one event on the session. A file that cannot be written, or an answer the session
// refuses, is told on `err`; the first also sets `failed`. False when the event ends the run.
bool play_event(Session& session, const ScriptEvent& event, std::ostream& err, bool* failed);

}  // namespace skr
