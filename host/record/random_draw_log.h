#pragma once

#include <memory>
#include <string>

#include "engine/platform/output_file.h"

namespace skr {

// Writes every random draw of the game, one a line: "TIME FUNCTION LOW HIGH VALUE" with the
// simulated time in seconds. Installed as the engine's draw observer while it is open. Each line
// reaches the kernel as it is drawn, so a killed session leaves whole lines.
class RandomDrawLog {
  public:
    RandomDrawLog() = default;
    ~RandomDrawLog();
    RandomDrawLog(const RandomDrawLog&) = delete;
    RandomDrawLog& operator=(const RandomDrawLog&) = delete;

    bool open(const std::string& path, std::string* error);
    bool close(std::string* error);

  private:
    std::unique_ptr<eng::OutputFile> out_;
};

}  // namespace skr
