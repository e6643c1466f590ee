#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace skr::testing_support {

struct RunResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell) and waits for it. `env_changes` sets variables, or
// removes them when the value is empty-optional.
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::optional<std::string>>& env_changes = {});

std::string read_file(const std::string& path);
bool program_on_path(const std::string& name);

}  // namespace skr::testing_support
