#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/output_file.h"
#include "host/common/script.h"

namespace skr {

// What a recording's header says, so a replay can be run the same way.
struct RecordingHeader {
    int frame_width = 0;
    int frame_height = 0;
    uint64_t seed = 0;
    double video_seconds = 5.0;
    std::string version;     // read back from a header (the writer names its own); empty if none
    std::string tables_dir;  // the --tables folder the run played with; empty for the built-in
};

// Writes a session as a script in the ordinary format: a comment header (version, frame, seed),
// then one line per input event or service answer. Events are stamped with the frame they came
// before: frame k is written half a frame before the end of frame k, so the headless runner,
// which applies events once its clock reaches their time, applies each before the same frame
// however its clock rounds.
class SessionRecorder {
  public:
    // Writes the header into a new file under path (by the rule of eng::OutputFile) and puts it
    // in place; every event after it is handed to the kernel as it comes, one whole line at a
    // time. False with a reason when it cannot.
    bool open(const std::string& path, const RecordingHeader& header, std::string* error);
    bool is_open() const { return out_ != nullptr; }

    // `frame`: how many frames have been stepped before the event takes effect.
    void note(uint64_t frame, const ScriptAction& action);
    // Ends the file; false when anything failed to be written.
    bool close(std::string* error);

    static double time_of_frame(uint64_t frame);
    // The script line for an action ("tap 10 20"); empty for what a recording leaves out
    // (screenshots and dumps change nothing in the game).
    static std::string event_text(const ScriptAction& action);

  private:
    std::unique_ptr<eng::OutputFile> out_;
};

// Reads the header of a recording; false when the text has none.
bool read_recording_header(const std::string& text, RecordingHeader* header);

}  // namespace skr
