#pragma once

#include <string>

namespace skr {

class PlatformServices;

// The game's side of the host's share sheet. Stateless: every result code it hears goes straight
// into HelloWorld::share_succeed through closed_activity_controller.
class ShareResultAnd {
  public:
    // Shows the share sheet for the text and the picture; returns the host's current result code.
    static int openTweetDialog(PlatformServices& host, const std::string& text,
                               const std::string& image_path);
    // Polls the host; 2 while the player has not decided.
    static int getResultCode(PlatformServices& host);
};

// The bridge calls behind ShareResultAnd; each passes the host's code to
// HelloWorld::closed_activity_controller and returns it.
int openTweetDialogJNI(PlatformServices& host, const std::string& text,
                       const std::string& image_path);
int getResultCodeJNI(PlatformServices& host);

}  // namespace skr
