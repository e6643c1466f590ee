/*
 * Logs random draws by installing a callback with the engine that formats each draw into the open
 * file. open() installs it, and close() or the destructor takes it out again.
 */
#include "host/record/random_draw_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/platform/draw_log.h"

namespace skr {

RandomDrawLog::~RandomDrawLog() {
    // The callback holds this, so it must not outlive the object.
    if (out_.is_open()) eng::set_draw_observer({});
}

bool RandomDrawLog::open(const std::string& path, std::string* error) {
    path_ = path;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        if (error) *error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    out_ << "# time function low high value\n";
    eng::set_draw_observer([this](const char* function, double low, double high, double value) {
        // Without a director there is no clock to read, and the time is written as 0.
        const eng::Director* d = eng::services().director;
        char line[160];
        std::snprintf(line, sizeof line, "%.6f %s %.9g %.9g %.9g\n", d ? d->time() : 0.0, function,
                      low, high, value);
        out_ << line;
    });
    return true;
}

bool RandomDrawLog::close(std::string* error) {
    if (!out_.is_open()) return true;
    // Detached before the stream closes, so no later draw writes to it.
    eng::set_draw_observer({});
    out_.flush();
    // Tested after the flush, so that failures in buffered writes are seen too.
    const bool ok = static_cast<bool>(out_);
    out_.close();
    if (!ok && error) *error = "cannot write '" + path_ + "'";
    return ok;
}

}  // namespace skr
