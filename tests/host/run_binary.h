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
// A path in the test temporary folder unique to this process, so tests run side by side (ctest
// runs each test in its own process, and several build folders may test at once) never share it.
std::string temp_path(const std::string& name);
bool program_on_path(const std::string& name);

}  // namespace skr::testing_support
