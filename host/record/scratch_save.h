#pragma once

#include <string>

namespace skr {

// A private save folder for a run that must leave the player's own save alone (a replay, a run
// with changed balance tables): made fresh under the temporary folder, removed with everything in
// it when the run is over.
class ScratchSave {
  public:
    ScratchSave() = default;
    ~ScratchSave();
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

    // Makes the folder; false with a reason.
    bool make(std::string* error);
    const std::string& dir() const { return dir_; }

  private:
    std::string dir_;
};

}  // namespace skr
