#pragma once

namespace skr {

// What the process keeps across scenes: the app's background state, the touches in flight and
// the host's video and share results. Main thread only. The scene inherits it, so the host and
// the bridge reach it as HelloWorld::touchcount and so on.
struct ProcessState {
    static inline bool on_background = false;  // the app is in the background
    static inline int touchcount = 0;          // touches claimed and not yet ended
    // 1 while a rewarded video shows, else the host's last result.
    static inline int hide_succeed = 0;
    // 2 waiting for the host, 1 shared, 3 another outcome, anything else not shared.
    static inline int share_succeed = 0;
    // Keeps the host's share result and hands it back.
    static int closed_activity_controller(int result) {
        share_succeed = result;
        return result;
    }
};

}  // namespace skr
