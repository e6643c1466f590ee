/*
 * Compares the start of the reason with the whole lead, path and colon included, before adding it.
 */
#include "host/common/write_failure.h"

namespace skr {

std::string write_failure(const std::string& path, const std::string& why) {
    const std::string lead = "cannot write " + path + ":";
    if (why.compare(0, lead.size(), lead) == 0) return why;
    return lead + " " + why;
}

}  // namespace skr
