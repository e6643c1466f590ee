/*
 * Reads a recording in two passes: the header from the top of the file, then the events through
 * load_script, which needs the header's frame size. The checks run in order and the first to fail
 * sets plan.error and returns, so script and ends_at are filled only in a plan that passed them
 * all.
 */
#include "host/record/replay.h"

#include <fstream>
#include <sstream>

namespace skr {

ReplayPlan load_replay(const std::string& path, const std::string& this_version) {
    ReplayPlan plan;
    std::ifstream in(path, std::ios::binary);
    std::string head;
    // The header is a few comment lines at the top; the events are read by the script loader.
    for (std::string line; head.size() < 4096 && std::getline(in, line);) head += line + '\n';
    // A file that cannot be opened and an empty one both end here, since neither yields a line.
    if (!in && head.empty()) {
        plan.error = path + ": cannot read the recording";
        return plan;
    }
    if (!read_recording_header(head, &plan.header)) {
        plan.error = path + ": not a recording (no header with its frame and seed); play a " +
                     "hand-written script with --script";
        return plan;
    }
    if (plan.header.version != this_version) {
        plan.error = path + ": recorded by skorrath " +
                     (plan.header.version.empty() ? "of an unknown version" : plan.header.version) +
                     ", which may play differently from this skorrath " + this_version;
        return plan;
    }
    ScriptParse parsed = load_script(path, plan.header.frame_width, plan.header.frame_height);
    if (!parsed.ok()) {
        plan.error = parsed.error;
        return plan;
    }
    // 0 means that no line goes back in time.
    if (int line = parsed.script.first_line_back_in_time; line != 0) {
        plan.error = path + ":" + std::to_string(line) +
                     ": earlier than the line before it; a recording's times never go back";
        return plan;
    }
    plan.script = std::move(parsed.script);
    // With times in order the last event is also the latest; without events ends_at stays 0.
    if (!plan.script.events.empty()) plan.ends_at = plan.script.events.back().at;
    return plan;
}

}  // namespace skr
