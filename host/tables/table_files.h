#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/tables/table_overrides.h"

namespace skr {

// A folder of CSV files that replace rows of the balance tables, in the built-in tables' own
// columns. Each file starts with a header naming its columns; the first is the row's key, the
// others the values it replaces (any of them, in any order); rows not listed keep their values.
//
//   item_upgrade_gold.csv           level,gold   weapon and shield, levels 0..99
//   normal_magic_level_up_gold.csv  level,gold   fire, ice and thunder, levels 0..99
//   meteor_level_up_gold.csv        level,gold   levels 1..9
//   player_level_up_exp.csv         level,exp    levels 1..100
//   bosses.csv                      stage,hp,exp,gold
//   pools.csv                       stage,hp,exp,gold   (tier-1 values of the stage's pool)
//
// Blank lines and lines starting with # are skipped. A folder with no table, a file of another
// name, or a malformed line is refused with its file and line.
struct TableFiles {
    TableOverrides overrides;
    // {"source": "overrides", "dir": ..., "files": [{"file", "rows", "columns"}...]}
    nlohmann::json description;
    std::string error;  // "DIR/FILE:LINE: what is wrong"; empty on success
    bool ok() const { return error.empty(); }
};

TableFiles read_table_files(const std::string& dir);

// Installs the overrides for the rest of the run and remembers what they were, for the reports.
void use_table_files(const TableFiles& files);
// Back to the built-in tables (tests that try several).
void stop_using_table_files();
// {"source": "built-in"} until use_table_files.
const nlohmann::json& tables_in_use();

}  // namespace skr
