/*
 * Writes a run as script text and reads the header of such text back. open puts out the comment
 * header, note turns an action into a line through event_text and stamps it through time_of_frame,
 * and close commits the file. The writer in open and the parser in read_recording_header share one
 * set of "# key value" lines, so a change to a key or its form must be made in both.
 */
#include "host/record/session_recorder.h"

#include <cstdio>
#include <sstream>
#include <type_traits>

#include "host/headless/headless_game.h"

#ifndef SKORRATH_VERSION
#define SKORRATH_VERSION "0.1"
#endif

namespace skr {
namespace {

// Shortest text that reads back as the same float.
std::string number(float v) {
    // Nine significant digits bring any finite float back exactly, and %g drops trailing zeros:
    // 12.5f gives "12.5", 0.1f gives "0.100000001".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Finger 0 is the default and goes unwritten: finger 0 gives "up", finger 1 gives "up 1".
std::string finger_suffix(int finger) { return finger == 0 ? "" : " " + std::to_string(finger); }

}  // namespace

bool SessionRecorder::open(const std::string& path, const RecordingHeader& header,
                           std::string* error) {
    // The header is built in memory first, so it goes out in a single write. The version comes
    // from the macro; header.version is not looked at.
    std::ostringstream head;
    head << "# skorrath recording\n"
         << "# version " << SKORRATH_VERSION << "\n"
         << "# frame " << header.frame_width << "x" << header.frame_height << "\n"
         << "# seed " << header.seed << "\n"
         << "# video_seconds " << header.video_seconds << "\n";
    if (!header.tables_dir.empty()) head << "# tables " << header.tables_dir << "\n";
    head << "# replay: skorrath --replay THIS_FILE\n";
    out_ = std::make_unique<eng::OutputFile>(path);
    // In place from the header on, so a killed session leaves a recording that replays.
    if (out_->write(head.str()) && out_->publish()) return true;
    if (error) *error = out_->error();
    // Without a file is_open is false and note does nothing, so a failed open leaves a recorder
    // that can still be called.
    out_.reset();
    return false;
}

double SessionRecorder::time_of_frame(uint64_t frame) {
    // Frame 0 has no earlier half frame; the formula would give a negative time. Frame 1 lands at
    // 0.5 frame lengths and frame 3 at 2.5.
    if (frame == 0) return 0;
    return (static_cast<double>(frame) - 0.5) * HeadlessGame::kFrameSeconds;
}

std::string SessionRecorder::event_text(const ScriptAction& action) {
    // The branch is picked at compile time for the type the action holds. The return type is
    // spelled out because std::visit needs the same one from every alternative, and some branches
    // return plain literals.
    return std::visit(
        [](const auto& a) -> std::string {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, ev::Tap>) {
                return "tap " + number(a.x) + " " + number(a.y);
            } else if constexpr (std::is_same_v<T, ev::Down>) {
                return "down " + number(a.x) + " " + number(a.y) + finger_suffix(a.finger);
            } else if constexpr (std::is_same_v<T, ev::Move>) {
                return "move " + number(a.x) + " " + number(a.y) + finger_suffix(a.finger);
            } else if constexpr (std::is_same_v<T, ev::Up>) {
                return "up" + finger_suffix(a.finger);
            } else if constexpr (std::is_same_v<T, ev::Cancel>) {
                return "cancel" + finger_suffix(a.finger);
            } else if constexpr (std::is_same_v<T, ev::KeyBack>) {
                return "key back";
            } else if constexpr (std::is_same_v<T, ev::Background>) {
                return "background";
            } else if constexpr (std::is_same_v<T, ev::Foreground>) {
                return "foreground";
            } else if constexpr (std::is_same_v<T, ev::Quit>) {
                return "quit";
            } else if constexpr (std::is_same_v<T, ev::ShareResult>) {
                return "share-result " + std::to_string(a.code);
            } else if constexpr (std::is_same_v<T, ev::VideoReady>) {
                return std::string("video-ready ") +
                       (a.service == ev::VideoReady::Service::AdColony ? "adcolony" : "unity") +
                       (a.ready ? " yes" : " no");
            } else if constexpr (std::is_same_v<T, ev::VideoResult>) {
                return "video-result " + std::to_string(a.code);
            } else if constexpr (std::is_same_v<T, ev::VideoClose>) {
                return "video-close";
            } else if constexpr (std::is_same_v<T, ev::Key>) {
                // A press is a single "key" line, while a key held down and let go makes two
                // lines, "key-down" and "key-up".
                const char* verb = a.phase == ev::Key::Phase::Press  ? "key "
                                   : a.phase == ev::Key::Phase::Down ? "key-down "
                                                                     : "key-up ";
                return verb + std::string(desktop_key_name(a.key));
            } else if constexpr (std::is_same_v<T, ev::Wheel>) {
                std::string text = "wheel " + number(a.dy);
                // The pointer's place is optional and is written only when both coordinates are
                // there, so a line never carries one alone.
                if (a.x && a.y) text += " " + number(*a.x) + " " + number(*a.y);
                return text;
            } else {
                // An action type added without a branch of its own also lands here, and note would
                // then leave it out of the recording without an error.
                return "";  // screenshot, dump
            }
        },
        action);
}

void SessionRecorder::note(uint64_t frame, const ScriptAction& action) {
    if (!out_) return;
    const std::string text = event_text(action);
    // Empty text marks an action that is not recorded; writing it would leave a bare "at TIME"
    // line.
    if (text.empty()) return;
    char at[32];
    std::snprintf(at, sizeof at, "%.6f", time_of_frame(frame));
    // One whole line per write: a kill never leaves half an event.
    out_->write("at " + std::string(at) + " " + text + "\n");
}

bool SessionRecorder::close(std::string* error) {
    // Nothing open counts as success, so close may be called on a recorder that was never opened,
    // or twice.
    if (!out_) return true;
    const bool ok = out_->commit();
    // The reason is copied before the reset, which destroys the file object that holds it.
    if (!ok && error) *error = out_->error();
    out_.reset();
    return ok;
}

// Only frame and seed are required; for other keys that are missing the header keeps the values it
// came with. Fields are filled as the lines are read, so a false result can leave some of them
// changed.
bool read_recording_header(const std::string& text, RecordingHeader* header) {
    std::istringstream in(text);
    std::string line;
    bool seen_frame = false, seen_seed = false;
    // The header ends at the first line that does not begin with '#', a blank one included.
    // Comment lines with other keys, such as the title and the replay hint, are passed over.
    while (std::getline(in, line) && line.rfind("#", 0) == 0) {
        std::istringstream words(line.substr(1));
        std::string key;
        words >> key;
        if (key == "version") {
            words >> header->version;
        } else if (key == "frame") {
            std::string wh;
            words >> wh;
            // Both numbers must be read: "800x600" converts 2 and counts, "800" converts 1 and
            // does not.
            seen_frame =
                std::sscanf(wh.c_str(), "%dx%d", &header->frame_width, &header->frame_height) == 2;
        } else if (key == "seed") {
            seen_seed = static_cast<bool>(words >> header->seed);
        } else if (key == "video_seconds") {
            words >> header->video_seconds;
        } else if (key == "tables") {
            // The rest of the line: a folder's name may hold spaces.
            std::string rest;
            // std::ws eats the space after the key, which getline would otherwise keep at the
            // front of the name.
            std::getline(words >> std::ws, rest);
            header->tables_dir = rest;
        }
    }
    return seen_frame && seen_seed;
}

}  // namespace skr
