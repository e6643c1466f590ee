#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace eng {
class KeyValueStore;
}

namespace skr {

// Opens DIR/save.sqlite. A save that had to be moved aside is told in one line on `err` and the
// game goes on with a fresh one; a save that cannot be made at all is told too and yields null
// (the game does not start, rather than be played without keeping progress). The save is locked
// for the process's life first; a save another running game holds yields null and one line
// naming that game's process.
std::unique_ptr<eng::KeyValueStore> open_save(const std::string& data_dir, std::ostream& err);

// At the end of a session, after the last flush: true when every change is in the save;
// otherwise says on `err` how many changes are lost, and the session is to exit 1.
bool all_changes_saved(const eng::KeyValueStore& store, const std::string& data_dir,
                       std::ostream& err);

}  // namespace skr
