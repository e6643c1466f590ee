#pragma once

// The SQL of a save, in one place: the table every save holds and the statements the store runs
// on it. The start-up check compiles the statements too, so a save whose schema text was damaged
// into something SQLite still parses is caught there rather than at the first write.
namespace eng::store_detail {

inline constexpr const char* kSchema =
    "CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('bool','int','text')), value NOT NULL);";
inline constexpr const char* kSelectValue = "SELECT type, value FROM kv WHERE key = ?1";
inline constexpr const char* kUpsertValue =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO "
    "UPDATE SET type = excluded.type, value = excluded.value";

}  // namespace eng::store_detail
