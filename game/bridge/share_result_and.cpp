/*
 * Passes the host's share codes through HelloWorld::closed_activity_controller, both when the
 * sheet opens and on each poll, so the shared result stays current.
 */
#include "game/bridge/share_result_and.h"

#include "game/bridge/platform_services.h"
#include "game/scene/hello_world.h"

namespace skr {

int openTweetDialogJNI(PlatformServices& host, const std::string& text,
                       const std::string& image_path) {
    // A 2 here means undecided, so the caller must go on polling with getResultCode.
    return HelloWorld::closed_activity_controller(host.display_share(text, image_path));
}

int getResultCodeJNI(PlatformServices& host) {
    return HelloWorld::closed_activity_controller(host.share_result());
}

int ShareResultAnd::openTweetDialog(PlatformServices& host, const std::string& text,
                                    const std::string& image_path) {
    return openTweetDialogJNI(host, text, image_path);
}

int ShareResultAnd::getResultCode(PlatformServices& host) { return getResultCodeJNI(host); }

}  // namespace skr
