/*
 * Reads a folder of CSV files into overrides for the game's balance tables. A file's name selects
 * its entry in kKinds, and a TableReader checks each row before storing its values; the first
 * error ends the whole read. Reading changes nothing in the running game: use_table_files installs
 * the result and remembers its description, and stop_using_table_files undoes both.
 */
#include "host/tables/table_files.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace skr {
namespace {

namespace fs = std::filesystem;

// 1 MiB for one file.
constexpr size_t kMaxTableBytes = 1 << 20;

enum class Column { Gold, Exp, Hp };

// One kind of table, with the columns a file may change. check_key and store compare the file name
// again, so a new entry needs a case in both: without one its keys go unchecked, and its values
// land in the meteor table.
struct TableKind {
    const char* file;
    const char* key;  // "level" or "stage"
    std::vector<std::pair<const char*, Column>> columns;
};

const TableKind kKinds[] = {
    {"item_upgrade_gold.csv", "level", {{"gold", Column::Gold}}},
    {"normal_magic_level_up_gold.csv", "level", {{"gold", Column::Gold}}},
    {"meteor_level_up_gold.csv", "level", {{"gold", Column::Gold}}},
    {"player_level_up_exp.csv", "level", {{"exp", Column::Exp}}},
    {"bosses.csv", "stage", {{"hp", Column::Hp}, {"exp", Column::Exp}, {"gold", Column::Gold}}},
    {"pools.csv", "stage", {{"hp", Column::Hp}, {"exp", Column::Exp}, {"gold", Column::Gold}}},
};

// Dropping the carriage return lets files with Windows line endings read the same.
std::string trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Gives at least one field, and an empty last one after a trailing comma, so "5, 100," has three.
// Quotes have no special meaning.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        // On the last field comma is npos, and substr cuts the huge length down to the rest of the
        // line.
        fields.push_back(trim(line.substr(start, comma - start)));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

// The number must fill the whole field: "12x", "1e3" and "1.5" fail, as does a value beyond 64
// bits.
bool parse_whole(const std::string& s, uint64_t* out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The rows of one table file, checked against what the game's table holds.
class TableReader {
  public:
    // Use a new reader for each file, since the header and the keys seen build up inside it. kind
    // and out are borrowed and must outlive it.
    TableReader(const TableKind& kind, std::string name, TableOverrides* out)
        : kind_(kind), name_(std::move(name)), out_(out) {}

    // Returns an empty string on success, else the file, line and reason. rows and columns are
    // filled only on success, but after an error the overrides may already hold the earlier rows.
    std::string read(const std::string& text, size_t* rows, std::vector<std::string>* columns) {
        size_t start = 0;
        int number = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = trim(text.substr(start, end - start));
            start = end + 1;
            // Blank lines and notes count too, so the number matches what an editor shows.
            ++number;
            if (line.empty() || line[0] == '#') continue;
            // The first line that is neither blank nor a note is the header; the rest are rows.
            const std::string err = header_.empty() ? header(line) : row(line);
            if (!err.empty()) return name_ + ":" + std::to_string(number) + ": " + err;
        }
        if (header_.empty()) return name_ + ": no header line (" + wanted_header() + ")";
        *rows = keys_.size();
        for (size_t i = 1; i < header_.size(); ++i) columns->push_back(header_names_[i]);
        return "";
    }

  private:
    std::string wanted_header() const {
        std::string h = kind_.key;
        for (const auto& [name, column] : kind_.columns) h += std::string(",") + name;
        return h;
    }

    // After the key, columns may come in any order and some may be left out, but at least one is
    // needed and none may repeat.
    std::string header(const std::string& line) {
        const std::vector<std::string> names = fields_of(line);
        if (names[0] != kind_.key) {
            return "the first column must be '" + std::string(kind_.key) + "' (" + wanted_header() +
                   ")";
        }
        if (names.size() < 2) return "no column to change (" + wanted_header() + ")";
        header_.push_back(Column::Gold);  // the key's place; never read
        header_names_.push_back(names[0]);
        std::set<std::string> seen;
        for (size_t i = 1; i < names.size(); ++i) {
            const auto it = std::find_if(kind_.columns.begin(), kind_.columns.end(),
                                         [&](const auto& c) { return names[i] == c.first; });
            if (it == kind_.columns.end()) {
                return "unknown column '" + names[i] + "' (" + wanted_header() + ")";
            }
            if (!seen.insert(names[i]).second) return "column '" + names[i] + "' is given twice";
            // header_, header_names_ and the fields of a row share one index, which is why the key
            // holds place 0.
            header_.push_back(it->second);
            header_names_.push_back(names[i]);
        }
        return "";
    }

    // With the header "stage,hp,gold" in bosses.csv, the row "5,100,20" sets hp 100 and gold 20
    // for stage 5, if it has a boss, and leaves exp alone.
    std::string row(const std::string& line) {
        const std::vector<std::string> fields = fields_of(line);
        if (fields.size() != header_.size()) {
            return std::to_string(fields.size()) + " fields where the header has " +
                   std::to_string(header_.size());
        }
        uint64_t key = 0;
        // The limit is tested before the cast to int below, which could otherwise change the key.
        if (!parse_whole(fields[0], &key) || key > INT_MAX) {
            return "bad " + std::string(kind_.key) + " '" + fields[0] + "'";
        }
        const int k = static_cast<int>(key);
        if (std::string err = check_key(k); !err.empty()) return err;
        // A repeated key is an error rather than a silent win for the later row.
        if (!keys_.insert(k).second) {
            return std::string(kind_.key) + " " + fields[0] + " is given twice";
        }
        for (size_t i = 1; i < fields.size(); ++i) {
            uint64_t v = 0;
            if (!parse_whole(fields[i], &v)) {
                return "bad " + header_names_[i] + " '" + fields[i] + "' (a whole number)";
            }
            if (std::string err = store(k, header_[i], header_names_[i], v); !err.empty()) {
                return err;
            }
        }
        return "";
    }

    // Both ends of a level range are included. A stage must already have its boss or pool, so a
    // file can change monsters but not add them.
    std::string check_key(int k) const {
        const std::string file = kind_.file;
        auto in = [&](TableLevels levels) -> std::string {
            if (k >= levels.first && k <= levels.last) return "";
            return "level " + std::to_string(k) + " is not in the table (" +
                   std::to_string(levels.first) + " to " + std::to_string(levels.last) + ")";
        };
        if (file == "item_upgrade_gold.csv") return in(kItemUpgradeLevels);
        if (file == "normal_magic_level_up_gold.csv") return in(kNormalMagicLevels);
        if (file == "meteor_level_up_gold.csv") return in(kMeteorLevels);
        if (file == "player_level_up_exp.csv") return in(kPlayerLevels);
        if (file == "bosses.csv" && !find_boss(k)) {
            return "stage " + std::to_string(k) + " has no boss";
        }
        if (file == "pools.csv" && !find_pool(k)) {
            return "stage " + std::to_string(k) + " has no pool of monsters";
        }
        return "";
    }

    // A price or an experience requirement of 0 would make a level free or endless; a monster
    // needs at least 1 HP.
    std::string store(int k, Column column, const std::string& name, uint64_t v) {
        const std::string file = kind_.file;
        const bool roster = file == "bosses.csv" || file == "pools.csv";
        if (!roster) {
            if (v == 0) return name + " must be above 0";
            if (file == "player_level_up_exp.csv") {
                // This table holds 32-bit values, and a larger one would be cut off by the cast.
                if (v > UINT32_MAX) return "exp " + std::to_string(v) + " is too large";
                out_->player_level_up_exp[k] = static_cast<uint32_t>(v);
            } else if (file == "item_upgrade_gold.csv") {
                out_->item_upgrade_gold[k] = v;
            } else if (file == "normal_magic_level_up_gold.csv") {
                out_->normal_magic_level_up_gold[k] = v;
            } else {
                out_->meteor_level_up_gold[k] = v;
            }
            return "";
        }
        // Creates the entry on first use and finds it again for the row's other columns, so they
        // gather in one override.
        MonsterOverride& m = (file == "bosses.csv" ? out_->bosses : out_->pools)[k];
        if (column == Column::Gold) {
            m.gold = v;
            return "";
        }
        // Gold has returned by now with its full 64 bits; hp and exp are stored as int. An exp of
        // 0 is allowed here, unlike in the level table.
        if (v > INT_MAX) return name + " " + std::to_string(v) + " is too large";
        if (column == Column::Hp) {
            if (v == 0) return "hp must be above 0";
            m.hp = static_cast<int>(v);
        } else {
            m.exp = static_cast<int>(v);
        }
        return "";
    }

    const TableKind& kind_;
    std::string name_;
    TableOverrides* out_;
    std::vector<Column> header_;
    std::vector<std::string> header_names_;
    std::set<int> keys_;
};

// Stops soon after the limit is passed, so a huge file is never loaded whole. The caller sees from
// the size that it was too large.
bool read_text(const fs::path& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char piece[1 << 14];
    // The last short piece sets the stream's fail state but still holds bytes, so the loop goes by
    // the count.
    while (text->size() <= kMaxTableBytes && in.read(piece, sizeof piece).gcount() > 0) {
        text->append(piece, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end also counts as a failed read, so only bad() tells a real error.
    return !in.bad();
}

std::string known_names() {
    std::string names;
    for (const TableKind& k : kKinds) names += (names.empty() ? "" : ", ") + std::string(k.file);
    return names;
}

// The one description of the tables in use, which starts as "built-in" on the first call.
nlohmann::json& remembered() {
    static nlohmann::json tables = {{"source", "built-in"}};
    return tables;
}

}  // namespace

// On an error the overrides may be partly filled and the description is not set, so check error
// before passing the result on.
TableFiles read_table_files(const std::string& dir) {
    TableFiles r;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // Other file types are ignored, but a .csv with an unknown name is an error below, so a
        // misspelt table does not go unnoticed.
        if (entry.path().extension() == ".csv") files.push_back(entry.path());
    }
    if (ec) {
        r.error = dir + ": cannot read the folder: " + ec.message();
        return r;
    }
    // Folder order is not defined; sorting makes the listing and the first error reported the same
    // each time.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        r.error = dir + ": no balance tables here (" + known_names() + ")";
        return r;
    }
    nlohmann::json listed = nlohmann::json::array();
    for (const fs::path& path : files) {
        const std::string name = (fs::path(dir) / path.filename()).string();
        const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                       [&](const auto& k) { return path.filename() == k.file; });
        if (kind == std::end(kKinds)) {
            r.error = name + ": not a balance table (the tables are " + known_names() + ")";
            return r;
        }
        std::string text;
        if (!read_text(path, &text)) {
            r.error = name + ": cannot read the file";
            return r;
        }
        if (text.size() > kMaxTableBytes) {
            r.error = name + ": larger than any balance table";
            return r;
        }
        size_t rows = 0;
        std::vector<std::string> columns;
        // All files add to the same overrides, each in its own table.
        r.error = TableReader(*kind, name, &r.overrides).read(text, &rows, &columns);
        if (!r.error.empty()) return r;
        listed.push_back(
            {{"file", path.filename().string()}, {"rows", rows}, {"columns", columns}});
    }
    r.description = {{"source", "overrides"}, {"dir", dir}, {"files", listed}};
    return r;
}

// Does not look at files.error, so call it only with a result that was read without one. The
// overrides and their description change together, which keeps tables_in_use true.
void use_table_files(const TableFiles& files) {
    set_table_overrides(files.overrides);
    remembered() = files.description;
}

void stop_using_table_files() {
    clear_table_overrides();
    remembered() = {{"source", "built-in"}};
}

// A reference to the live value, so it changes with the next use or stop; copy it to keep it.
const nlohmann::json& tables_in_use() { return remembered(); }

}  // namespace skr
