// balance-summary: the distributions across the per-seed balance reports that tools/balance
// gathers, or two such summaries compared.
//
//   balance-summary --runs DIR --out DIR          DIR/seed-N.json -> balance.json, index.html
//   balance-summary --compare DIR_A DIR_B --out DIR
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/output_file.h"
#include "host/common/scene_dump.h"
#include "host/report/balance_lab.h"

namespace {

namespace fs = std::filesystem;
// Exit status for unusable arguments or input; status 1 is for a failed write or a report left
// out.
constexpr int kBadInput = 2;

// Returns the exit status, so a caller can print the reason and leave in one statement.
int usage(const std::string& why) {
    std::cerr << "balance-summary: " << why << "\n"
              << "usage: balance-summary --runs DIR --out DIR\n"
              << "       balance-summary --compare DIR_A DIR_B --out DIR\n";
    return kBadInput;
}

// Parsing runs with exceptions off, so malformed text yields a discarded value instead of a throw.
// Valid JSON that is not an object is refused too. Once the file opens, *out is overwritten even
// when the result is false.
bool read_json(const fs::path& path, nlohmann::json* out) {
    std::ifstream in(path);
    if (!in) return false;
    *out = nlohmann::json::parse(in, nullptr, false);
    return !out->is_discarded() && out->is_object();
}

bool write_page(const fs::path& path, const std::string& html) {
    eng::OutputFile file(path.string());
    if (file.write(html) && file.commit()) return true;
    std::cerr << "balance-summary: " << file.error() << '\n';
    return false;
}

// The page is attempted only after the JSON is written, so a failure there leaves the new JSON in
// place.
bool write_both(const fs::path& out, const char* json_name, const nlohmann::json& doc,
                const std::string& html) {
    std::error_code ec;
    fs::create_directories(out, ec);
    std::string why;
    if (!skr::write_json_file(doc, (out / json_name).string(), &why)) {
        std::cerr << "balance-summary: " << why << '\n';
        return false;
    }
    return write_page(out / "index.html", html);
}

// The seed in "seed-N.json", or -1.
long long seed_of(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.rfind("seed-", 0) != 0 || file.extension() != ".json") return -1;
    try {
        // For "seed-12.json" this parses "12.json" and stops at the dot, giving 12. A name without
        // a number, or with one too large for long long, throws and becomes -1.
        return std::stoll(name.substr(5));
    } catch (...) {
        return -1;
    }
}

int summarize(const fs::path& runs, const fs::path& out) {
    std::vector<std::pair<long long, fs::path>> files;
    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at its end and the loop does nothing; ec
    // is then reported below.
    for (const auto& entry : fs::directory_iterator(runs, ec)) {
        const long long seed = seed_of(entry.path());
        if (seed >= 0) files.emplace_back(seed, entry.path());
    }
    if (ec) return usage("cannot read " + runs.string() + ": " + ec.message());
    // Directory order is unspecified. Sorting on the numeric seed keeps the output order stable
    // and puts 9 before 10, which sorting by name would not.
    std::sort(files.begin(), files.end());
    std::vector<nlohmann::json> reports;
    std::vector<std::string> seeds;
    int missing = 0;
    for (const auto& [seed, path] : files) {
        nlohmann::json report;
        if (!read_json(path, &report)) {
            std::cerr << "balance-summary: " << path.string() << " holds no report; left out\n";
            ++missing;
            continue;
        }
        // reports and seeds grow together, so the same index in both refers to one run.
        reports.push_back(std::move(report));
        seeds.push_back(std::to_string(seed));
    }
    if (reports.empty()) return usage("no reports (seed-N.json) in " + runs.string());
    const nlohmann::json summary = skr::summarize_runs(reports, seeds);
    if (!write_both(out, "balance.json", summary, skr::lab_page(summary))) return 1;
    // A partial summary is still written, but the exit status tells a calling script that some
    // reports were left out.
    return missing == 0 ? 0 : 1;
}

// Reads the balance.json that an earlier --runs call wrote in each folder; the folders' last path
// components are passed on as names for the two sides.
int compare(const fs::path& a, const fs::path& b, const fs::path& out) {
    nlohmann::json sa, sb;
    if (!read_json(a / "balance.json", &sa)) return usage("no balance.json in " + a.string());
    if (!read_json(b / "balance.json", &sb)) return usage("no balance.json in " + b.string());
    const nlohmann::json comparison =
        skr::compare_summaries(sa, sb, a.filename().string(), b.filename().string());
    return write_both(out, "compare.json", comparison, skr::compare_page(comparison, sa, sb)) ? 0
                                                                                              : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string runs, out;
    std::vector<std::string> pair;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option. It captures i by reference, so the loop
        // then skips the value it consumed.
        auto value = [&](std::string* to) {
            if (i + 1 >= args.size()) return false;
            *to = args[++i];
            return true;
        };
        if (a == "--runs") {
            if (!value(&runs)) return usage("--runs needs a folder");
        } else if (a == "--out") {
            if (!value(&out)) return usage("--out needs a folder");
        } else if (a == "--compare") {
            // Being non-empty is also what selects comparison mode after the loop.
            pair.resize(2);
            if (!value(&pair[0]) || !value(&pair[1])) return usage("--compare needs two folders");
        } else {
            return usage("unknown argument '" + a + "'");
        }
    }
    if (out.empty()) return usage("--out DIR is needed");
    // Comparison is tested first, so --runs is ignored when both are given.
    if (!pair.empty()) {
        // A folder given with a trailing slash still names itself.
        auto named = [](std::string p) {
            while (p.size() > 1 && p.back() == '/') p.pop_back();
            // "old/a/" becomes "old/a", whose filename() is "a"; with the slash kept it would be
            // empty. The size test leaves a lone "/" intact.
            return fs::path(p);
        };
        return compare(named(pair[0]), named(pair[1]), out);
    }
    if (runs.empty()) return usage("--runs DIR or --compare DIR_A DIR_B is needed");
    return summarize(runs, out);
}
