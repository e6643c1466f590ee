/*
 * Checks a web address, hands it to an external opener program and waits for that program on a
 * detached thread. WebOpener builds on this: its exit callback queues the address of an opener
 * that failed, under a mutex, and take_failure gives the queue out one address at a time, oldest
 * first. The callback holds the queue only weakly, so it may run after the WebOpener is gone.
 */
#include "host/common/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

namespace skr {

bool is_web_address(const std::string& s) {
    size_t rest = 0;
    if (s.rfind("https://", 0) == 0) {
        rest = 8;
    } else if (s.rfind("http://", 0) == 0) {
        rest = 7;
    } else {
        return false;
    }
    if (s.size() <= rest) return false;
    // Taken as unsigned, bytes from 0x80 up, as in UTF-8 text, pass; as negative chars they would
    // fall below 0x20 and be refused.
    for (unsigned char c : s) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool open_web_address(const std::string& url, std::string* error, const std::string& program,
                      std::function<void(bool succeeded)> on_exit) {
    if (!is_web_address(url)) {
        if (error) *error = "refused to open '" + url + "': not an http(s) address";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                            nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so the message below is made
    // from rc.
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error) *error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    // The opener may run for a while (a browser that stays in front); collect it off the main
    // thread so it never lingers as a zombie.
    std::thread([pid, on_exit = std::move(on_exit)] {
        int status = 0;
        const bool waited = waitpid(pid, &status, 0) == pid;
        // Success means a normal exit with status 0; an opener killed by a signal counts as
        // failed.
        if (on_exit) on_exit(waited && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }).detach();
    return true;
}

struct WebOpener::Failures {
    std::mutex mutex;
    std::deque<std::string> urls;
};

WebOpener::WebOpener(std::string program)
    : program_(std::move(program)), failures_(std::make_shared<Failures>()) {}

bool WebOpener::open(const std::string& url, std::string* error) {
    std::weak_ptr<Failures> failures = failures_;
    return open_web_address(url, error, program_, [failures, url](bool succeeded) {
        if (succeeded) return;
        // Once the WebOpener is destroyed this lock yields null and the failure is dropped.
        if (auto f = failures.lock()) {
            std::lock_guard<std::mutex> lock(f->mutex);
            f->urls.push_back(url);
        }
    });
}

std::optional<std::string> WebOpener::take_failure() {
    std::lock_guard<std::mutex> lock(failures_->mutex);
    if (failures_->urls.empty()) return std::nullopt;
    std::string url = std::move(failures_->urls.front());
    failures_->urls.pop_front();
    return url;
}

}  // namespace skr
