#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/window_event.h"

namespace skr {

// The events a script can hold. Coordinates are frame pixels from the top-left corner.
namespace ev {
struct Tap {
    float x, y;
};
// Fingers are numbered 0..kMaxFinger; a plain tap and the mouse are finger 0.
inline constexpr int kMaxFinger = 9;
struct Down {
    float x, y;
    int finger = 0;
};
// Moves the finger while it is down (a drag); ignored when that finger is not down.
struct Move {
    float x, y;
    int finger = 0;
};
struct Up {
    int finger = 0;
};
// The finger is lost without a release (the window lost the focus while it was down): whatever
// it pressed is let go without acting.
struct Cancel {
    int finger = 0;
};
struct KeyBack {};
// A desktop key: pressed and let go ("key NAME"), or held and let go separately.
struct Key {
    enum class Phase { Press, Down, Up };
    eng::DesktopKey key;
    Phase phase;
};
// A wheel scroll of dy notches (above 0: away from the user) at X Y, else where the pointer is
// (the last point a tap, down or move went to).
struct Wheel {
    float dy;
    std::optional<float> x, y;
};
struct Background {};
struct Foreground {};
struct Screenshot {
    std::string file;
};
struct Dump {
    std::string file;
};
struct Quit {};
struct ShareResult {
    int code;
};
struct VideoReady {
    enum class Service { AdColony, Unity } service;
    bool ready;
};
struct VideoResult {
    int code;
};
// The player closes the rewarded video before its end.
struct VideoClose {};
}  // namespace ev

using ScriptAction =
    std::variant<ev::Tap, ev::Down, ev::Move, ev::Up, ev::KeyBack, ev::Background, ev::Foreground,
                 ev::Screenshot, ev::Dump, ev::Quit, ev::ShareResult, ev::VideoReady,
                 ev::VideoResult, ev::Key, ev::Wheel, ev::VideoClose, ev::Cancel>;

// The script name of a desktop key ("space", "1", "f11"...), and the key of a name.
const char* desktop_key_name(eng::DesktopKey key);
std::optional<eng::DesktopKey> desktop_key_named(const std::string& name);

struct ScriptEvent {
    double at = 0;  // simulated seconds
    ScriptAction action;
    int line = 0;  // where it came from, for messages
};

struct Script {
    std::vector<ScriptEvent> events;  // sorted by time; equal times keep file order
    // The first line whose time is earlier than the line before it; 0 when the file is in order.
    // A hand-written script may be in any order; a recording never is.
    int first_line_back_in_time = 0;
};

struct ScriptParse {
    Script script;
    std::string error;  // "FILE:LINE: what is wrong"; empty on success
    bool ok() const { return error.empty(); }
};

// Parses script text; `name` is used in messages. Coordinates must lie inside the frame.
ScriptParse parse_script(const std::string& text, const std::string& name, int frame_width,
                         int frame_height);
// Reads and parses a file; an unreadable file is an error naming it.
ScriptParse load_script(const std::string& path, int frame_width, int frame_height);

}  // namespace skr
