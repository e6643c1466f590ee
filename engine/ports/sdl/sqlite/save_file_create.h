#pragma once

#include <string>

namespace eng::store_detail {

// Makes an empty save at path: the database is built under a temporary name in the same folder
// and renamed into place, so a kill halfway leaves either no save or a whole one, never half a
// schema that would later look like a foreign file. replace_existing allows replacing a file that
// holds nothing (zero length); otherwise an existing file is never replaced. Returns an empty
// string on success, else why it failed.
std::string create_fresh_save(const std::string& path, bool replace_existing);

// Removes what a create_fresh_save killed halfway left behind: "<path>.new-XXXXXX" and its
// companions. Only for a caller that holds the save's lock, so no other creator is at work.
void remove_stray_temp_files(const std::string& path);

}  // namespace eng::store_detail
