#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace skr {

// A plain http(s) address with no spaces or control characters: safe to hand to the desktop's
// opener as its only argument (it cannot pass for an option or a local file).
bool is_web_address(const std::string& s);

// Starts `program` (found on PATH) with the address as its single argument: no shell, so nothing
// in the address is interpreted, and its output goes nowhere (openers chatter on the terminal).
// Does not wait for the program; its exit is collected in the background and, when given,
// `on_exit` hears whether it succeeded, on that background thread. Returns false with a reason
// when the address is refused or the program cannot start.
bool open_web_address(const std::string& url, std::string* error,
                      const std::string& program = "xdg-open",
                      std::function<void(bool succeeded)> on_exit = {});

// Opens addresses for a session and keeps, for the main thread, the ones whose opener gave up
// (no browser, no desktop): the player is told there instead of never learning why nothing
// opened.
class WebOpener {
  public:
    explicit WebOpener(std::string program = "xdg-open");
    bool open(const std::string& url, std::string* error);
    // An address whose opener has failed since the last call, if any.
    std::optional<std::string> take_failure();

  private:
    struct Failures;
    std::string program_;
    std::shared_ptr<Failures> failures_;  // shared with the background threads, which may outlive
                                          // the opener
};

}  // namespace skr
