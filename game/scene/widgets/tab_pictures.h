#pragma once

namespace skr {

// The picture of tab button 1..4: plain, or marking the open tab.
const char* tab_picture(int tab, bool open);

}  // namespace skr
