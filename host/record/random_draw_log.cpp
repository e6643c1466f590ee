/*
 * Opens a text file and gives the engine a lambda that formats a draw and writes it there. The
 * lambda captures this, so both close and the destructor take it out of the engine before out_
 * goes away.
 */
#include "host/record/random_draw_log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/platform/draw_log.h"

namespace skr {

RandomDrawLog::~RandomDrawLog() {
    if (out_) eng::set_draw_observer({});
}

bool RandomDrawLog::open(const std::string& path, std::string* error) {
    out_ = std::make_unique<eng::OutputFile>(path);
    // In place from the first line on, so a killed session leaves every draw made so far.
    if (!out_->write("# time function low high value\n") || !out_->publish()) {
        if (error) *error = out_->error();
        // Reset, so a later close finds nothing open and does not report the same failure again.
        out_.reset();
        return false;
    }
    eng::set_draw_observer([this](const char* function, double low, double high, double value) {
        const eng::Director* d = eng::services().director;
        char line[160];
        const int n = std::snprintf(line, sizeof line, "%.6f %s %.9g %.9g %.9g\n",
                                    d ? d->time() : 0.0, function, low, high, value);
        // snprintf returns the length the full line would need, so it is capped at 159, the
        // characters that fit beside the null.
        if (n > 0) out_->write(line, std::min(static_cast<size_t>(n), sizeof line - 1));
    });
    return true;
}

bool RandomDrawLog::close(std::string* error) {
    if (!out_) return true;
    eng::set_draw_observer({});
    const bool ok = out_->commit();
    if (!ok && error) *error = out_->error();
    out_.reset();
    return ok;
}

}  // namespace skr
