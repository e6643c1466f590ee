#pragma once
// An environment of the test's own, for the host code that reads variables through an EnvLookup.

#include <map>
#include <optional>
#include <string>

#include "host/common/data_paths.h"

namespace skr::testing_support {

inline EnvLookup env_of(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace skr::testing_support
