#pragma once

#include <fstream>
#include <string>

namespace skr {

// Writes every random draw of the game, one a line: "TIME FUNCTION LOW HIGH VALUE" with the
// simulated time in seconds. Installed as the engine's draw observer while it is open.
class RandomDrawLog {
  public:
    RandomDrawLog() = default;
    ~RandomDrawLog();
    RandomDrawLog(const RandomDrawLog&) = delete;
    RandomDrawLog& operator=(const RandomDrawLog&) = delete;

    bool open(const std::string& path, std::string* error);
    bool close(std::string* error);

  private:
    std::ofstream out_;
    std::string path_;
};

}  // namespace skr
