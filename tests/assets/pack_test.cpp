// The asset pack holds every file the game asks for, at the sizes the screen layout relies on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pack_files.hpp"

namespace skr::asset_test {
namespace {

// Checks the asset pack from two sides: the manifest must list the file names the game asks for,
// and the pack directory must hold the listed pictures and sounds at their listed size or length.
// The names come from tables built here and from string literals scanned out of the sources under
// game/. Both sets are looked up in manifest(), which is parsed once and shared by the tests. The
// layout tests near the end read sizes from the manifest alone, so they speak for the real
// pictures only together with the test that compares the PNG headers with it.
const std::string kManifest = std::string(SKORRATH_SOURCE_DIR) + "/tools/assetgen/manifest.json";
const std::string kPack = SKORRATH_ASSET_DIR;

// The two maps keep the whole JSON entry, because later tests need its width, height, seconds or
// loop. The set also holds the fonts and serves lookups by name alone.
struct Listed {
    std::map<std::string, nlohmann::json> pictures, sounds;
    std::set<std::string> all;
};

// The parse runs on the first call and the result lives until the program ends, so references into
// it stay valid across tests. A missing or malformed manifest makes json::parse throw inside
// whichever test calls first.
const Listed& manifest() {
    static const Listed listed = [] {
        std::ifstream in(kManifest);
        nlohmann::json doc = nlohmann::json::parse(in);
        Listed l;
        // Assigning by name means that a picture listed twice keeps its last entry.
        for (auto& p : doc["pictures"]) l.pictures[p["name"]] = p;
        for (auto& s : doc["sounds"]) l.sounds[s["name"]] = s;
        for (auto& [n, _] : l.pictures) l.all.insert(n);
        for (auto& [n, _] : l.sounds) l.all.insert(n);
        for (auto& f : doc["fonts"]) l.all.insert(f["name"].get<std::string>());
        return l;
    }();
    return listed;
}

// Callers with a one-number format still pass b as 0; printf ignores arguments beyond those the
// format uses. The format must take only ints, and a name longer than 63 characters would be cut
// by snprintf.
std::string fmt(const char* f, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// The file-name families the game builds with printf formats, with the ranges they are used over.
struct Family {
    // Must match the literal in the game's sources character for character, since the source scan
    // compares the two as strings before it expands the family.
    std::string format;
    // Both ends of each range are included: 0 to 33 gives 34 names.
    int a0, a1, b0, b1;  // b0 > b1: one number only
};
// A new numbered file needs its upper bound raised here, or neither the required list nor the
// source scan will ask for it through its family.
const std::vector<Family> kFamilies = {
    {"bgm%d.ogg", 1, 7, 1, 0},       {"world%02d.png", 1, 7, 1, 0},
    {"share_%d_%d.png", 1, 7, 1, 5}, {"share_popup_%d_%d.png", 1, 7, 1, 5},
    {"a%03d.png", 1, 50, 1, 0},      {"b%03d.png", 1, 50, 1, 0},
    {"h%03d.png", 1, 19, 1, 0},      {"w%02d.png", 0, 33, 1, 0},
    {"s%02d.png", 0, 33, 1, 0},      {"punch%d.ogg", 1, 3, 1, 0},
    {"f%03d.png", 1, 10, 1, 0},      {"i%03d.png", 1, 10, 1, 0},
    {"t%03d.png", 1, 10, 1, 0},      {"m%03d.png", 1, 5, 1, 0},
    {"ending%d.png", 1, 8, 1, 0},    {"s_world%02d.png", 1, 7, 1, 0},
};

// The second number runs fastest. {"share_%d_%d.png", 1, 7, 1, 5} gives share_1_1.png,
// share_1_2.png and so on to share_7_5.png, 35 names. {"world%02d.png", 1, 7, 1, 0} has b0 above
// b1, so it takes the one-number branch and gives world01.png to world07.png.
std::vector<std::string> expand(const Family& f) {
    std::vector<std::string> out;
    for (int a = f.a0; a <= f.a1; ++a) {
        if (f.b0 > f.b1)
            out.push_back(fmt(f.format.c_str(), a));
        else
            for (int b = f.b0; b <= f.b1; ++b) out.push_back(fmt(f.format.c_str(), a, b));
    }
    return out;
}

// Every monster picture of the roster, by its base name.
std::vector<std::string> monster_bases() {
    std::vector<std::string> out;
    // Maps a world to the areas that have a boss picture. World 1 starts at area 2, so no b1_1 is
    // asked for; the seven worlds give 34 bosses.
    const std::map<int, std::vector<int>> bosses = {
        {1, {2, 3, 4, 5}},    {2, {1, 2, 3, 4, 5}}, {3, {1, 2, 3, 4, 5}}, {4, {1, 2, 3, 4, 5}},
        {5, {1, 2, 3, 4, 5}}, {6, {1, 2, 3, 4, 5}}, {7, {1, 2, 3, 4, 5}}};
    // Maps a world to how many pictures its pool has, numbered from 1: {1, 6} stands for s1_1 to
    // s1_6. The counts add up to 49.
    const std::map<int, int> pool = {{1, 6}, {2, 8}, {3, 7}, {4, 7}, {5, 6}, {6, 7}, {7, 8}};
    for (auto& [w, areas] : bosses)
        for (int a : areas) out.push_back(fmt("b%d_%d", w, a));
    for (auto& [w, n] : pool)
        for (int k = 1; k <= n; ++k) out.push_back(fmt("s%d_%d", w, k));
    return out;
}

// Fixed names come first, then the sets that follow a pattern are appended by loops. Order does
// not matter, and a name that appeared twice would just be looked up twice.
std::vector<std::string> required_names() {
    std::vector<std::string> names = {"skr_loading.png",
                                      "skr_ending.ogg",
                                      "fonts/brisak_bold.ttf",
                                      "world07_02.png",
                                      "m006_final.png",
                                      "_box1.png",
                                      "_box1s.png",
                                      "_box2.png",
                                      "_box2s.png",
                                      "tab_button.png",
                                      "down_box.png",
                                      "up_box.png",
                                      "half_popup_bg.png",
                                      "pull_popup_bg.png",
                                      "popup_bg2.png",
                                      "close.png",
                                      "ok_bg.png",
                                      "gold.png",
                                      "gold_80.png",
                                      "mini_coin.png",
                                      "diamond.png",
                                      "diamond_112x80.png",
                                      "levelup.png",
                                      "badge.png",
                                      "main_menu_bg.png",
                                      "main_menu_b_bg.png",
                                      "tab4_store.png",
                                      "tutorial_bg.png",
                                      "up_arrow.png",
                                      "down_arrow.png",
                                      "glow_map.png",
                                      "glow_ring.png",
                                      "unlimited.png",
                                      "sale_20p.png",
                                      "sale_hot.png",
                                      "salecoupon.png",
                                      "s_stat.png",
                                      "q_mark_united.png",
                                      "main_btn_map2.png",
                                      "background.png",
                                      "s_world_u.png",
                                      "map_o.png",
                                      "map_x.png",
                                      "map_final.png",
                                      "map_final_clear.png",
                                      "map_here.png",
                                      "map_bridge.png",
                                      "setting_bg.png",
                                      "setting_s_on.png",
                                      "setting_s_off.png",
                                      "setting_rev.png",
                                      "acce_bg.png",
                                      "acce_bg2.png",
                                      "acce_bg3.png",
                                      "ws_yes.png",
                                      "ws_no.png",
                                      "buy_amulet_on.png",
                                      "buy_amulet_to.png",
                                      "buy_amulet_so_on.png",
                                      "shop_a_on.png",
                                      "shop_a_to.png",
                                      "shop_soldout_on.png",
                                      "stat_btn_on.png",
                                      "stat_btn_to.png",
                                      "stat_btn_off.png",
                                      "equip_on.png",
                                      "equip_to.png",
                                      "equip_off.png",
                                      "magic_btn_on.png",
                                      "magic_btn_to.png",
                                      "magic_btn_off.png",
                                      "magic_btn_comp.png",
                                      "magic_bg_on.png",
                                      "magic_meteor_bg.png",
                                      "magic_meteor_on.png",
                                      "main_btn_map.png",
                                      "main_btn_ring.png",
                                      "main_btn_set.png",
                                      "main_btn_spell.png"};
    // Four letters times two states give eight names, from main_menu_a_on.png to
    // main_menu_d_off.png.
    for (const char* t : {"a", "b", "c", "d"})
        for (const char* st : {"on", "off"})
            names.push_back(std::string("main_menu_") + t + "_" + st + ".png");
    for (const char* el : {"fire", "ice", "thun"})
        for (const char* st : {"on", "off"})
            names.push_back(std::string("magic_") + el + "_" + st + ".png");
    for (const char* fx :
         {"big_death",     "big_pain",      "coin",         "critical",    "death",
          "got_item",      "hit_001",       "hit_003",      "hit_006",     "hit_008",
          "hit_013",       "hit_015",       "hit_016",      "levelup",     "magic_fire",
          "magic_ice",     "magic_thunder", "magic_meteor", "small_death", "small_pain",
          "treasure_open", "upgrade_b"})
        names.push_back(std::string(fx) + ".ogg");
    for (const auto& f : kFamilies)
        for (auto& n : expand(f)) names.push_back(n);
    // Each base stands for two files, the full picture and a small variant with an s before the
    // extension: b1_2 gives b1_2.png and b1_2s.png.
    for (auto& base : monster_bases()) {
        names.push_back(base + ".png");
        names.push_back(base + "s.png");
    }
    return names;
}

// EXPECT instead of ASSERT lets one run report all the missing names.
TEST(AssetManifest, ListsEveryNameTheGameAsksFor) {
    for (const auto& name : required_names())
        EXPECT_TRUE(manifest().all.count(name)) << "missing from the manifest: " << name;
}

// The source text with its comments blanked out, so names written in prose ("bgm<world>.ogg")
// are not taken for files the game loads. String and character literals are kept whole: a "//"
// inside a web address is not a comment.
std::string without_comments(const std::string& src) {
    std::string out;
    // The result is never longer than the source, because even the two characters that open a
    // block comment leave just one space.
    out.reserve(src.size());
    // The state says what the current character belongs to. Comment openers are looked for only in
    // the code state, which is what protects a "//" inside a literal.
    enum class In { code, line_comment, block_comment, string, character } in = In::code;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i], next = i + 1 < src.size() ? src[i + 1] : '\0';
        switch (in) {
            case In::code:
                if (c == '/' && next == '/') {
                    in = In::line_comment;
                    ++i;
                    continue;
                }
                if (c == '/' && next == '*') {
                    in = In::block_comment;
                    ++i;
                    // A space takes the comment's place so that the tokens on either side of it do
                    // not run together.
                    out += ' ';
                    continue;
                }
                if (c == '"') in = In::string;
                if (c == '\'') in = In::character;
                out += c;
                break;
            case In::line_comment:
                // The newline that ends a line comment is kept, so the next line does not join
                // this one.
                if (c == '\n') {
                    in = In::code;
                    out += c;
                }
                break;
            case In::block_comment:
                if (c == '*' && next == '/') {
                    in = In::code;
                    // Steps over the closing slash, which would otherwise land in the output or
                    // pair with a following slash as a new comment.
                    ++i;
                } else if (c == '\n') {
                    out += c;
                }
                break;
            case In::string:
            case In::character:
                out += c;
                // A backslash carries the next character along unexamined, so an escaped quote
                // does not end the literal. The bounds check keeps a backslash at the very end of
                // the text from reading past it.
                if (c == '\\' && i + 1 < src.size()) {
                    out += src[++i];
                } else if ((in == In::string && c == '"') || (in == In::character && c == '\'')) {
                    in = In::code;
                }
                break;
        }
    }
    return out;
}

TEST(AssetManifest, SourceScanIgnoresOnlyComments) {
    struct Case {
        const char* source;
        const char* kept;
    };
    const Case cases[] = {
        {"f(\"a.png\"); // \"b.png\"\n", "f(\"a.png\"); \n"},
        {"/* \"b.png\" */ g(\"c.ogg\");", "  g(\"c.ogg\");"},
        {"open(\"http://x.org/d.png\");", "open(\"http://x.org/d.png\");"},
        {"s(\"q\\\"//\"); // e.png", "s(\"q\\\"//\"); "},
        {"c('\"'); h(\"f.png\");", "c('\"'); h(\"f.png\");"},
        {"/* one\n two */x", " \nx"},
    };
    for (const auto& c : cases) EXPECT_EQ(without_comments(c.source), c.kept) << c.source;
}

// Files the game writes itself rather than loads from the pack.
const std::set<std::string> kWrittenByTheGame = {"screenShot.png"};

// String literals of the game's sources that name a picture, sound or font.
std::set<std::string> literals_in_game_sources(std::set<std::string>& skipped) {
    std::set<std::string> found;
    // The whole literal must be a name: a blank, a backslash or another quote inside it prevents a
    // match. Group 1 is the name without its quotes. The raw string needs its own delimiter
    // because the pattern itself contains a closing parenthesis followed by a quote.
    std::regex literal(R"re("([^"\\\s]*\.(png|ogg|ttf))")re");
    std::filesystem::path root = std::filesystem::path(SKORRATH_SOURCE_DIR) / "game";
    // Without a game directory the set stays empty; the directory iterator below would throw on a
    // missing path.
    if (!std::filesystem::exists(root)) return found;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp" && ext != ".h" && ext != ".cc") continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        // The regex iterator keeps pointers into this string, so it has to be a named variable
        // that outlives the loop.
        std::string text = without_comments(ss.str());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            std::string name = (*it)[1];
            // A name without a percent sign is complete and is taken as it stands; the rest are
            // printf formats and need a family.
            if (name.find('%') == std::string::npos) {
                found.insert(name);
                continue;
            }
            bool known = false;
            // A known format is replaced by its full expansion: "bgm%d.ogg" adds bgm1.ogg to
            // bgm7.ogg, and each of them must then be in the manifest.
            for (const auto& f : kFamilies)
                if (f.format == name) {
                    for (auto& n : expand(f)) found.insert(n);
                    known = true;
                }
            if (!known) skipped.insert(name);  // "%s.png" and the like: covered by the roster table
        }
    }
    return found;
}

TEST(AssetManifest, ListsEveryAssetNamedInTheGameSources) {
    std::set<std::string> skipped;
    for (const auto& name : literals_in_game_sources(skipped)) {
        if (manifest().all.count(name) || kWrittenByTheGame.count(name)) continue;
        // an ending joined to a prefix ("_death.ogg", "s.png", ".png") must end some listed file
        bool fragment = name.front() == '_' || name.front() == '.' || name == "s.png";
        bool ends_some = false;
        // Compares the tail of each listed name. For "_death.ogg" against big_death.ogg the
        // lengths are 10 and 13, so the comparison starts at position 3 and matches. Requiring a
        // longer listed name also keeps the start position from wrapping below zero.
        for (const auto& listed : manifest().all)
            ends_some =
                ends_some || (listed.size() > name.size() &&
                              listed.compare(listed.size() - name.size(), name.size(), name) == 0);
        EXPECT_TRUE(fragment && ends_some) << "named in game/ but not in the manifest: " << name;
    }
}

TEST(AssetPack, EveryPictureExistsAtItsListedSize) {
    for (const auto& [name, entry] : manifest().pictures) {
        // A missing file reads as an empty vector, which png_size rejects, so absence and a wrong
        // format end in the same message.
        auto data = read_all(kPack + "/" + name);
        auto size = png_size(data);
        // Has to be an ASSERT, since size is dereferenced right after it; the first bad picture
        // therefore ends the test.
        ASSERT_TRUE(size) << "missing or not a PNG in the pack: " << name;
        EXPECT_EQ(size->width, entry["width"].get<int>()) << name;
        EXPECT_EQ(size->height, entry["height"].get<int>()) << name;
    }
}

TEST(AssetPack, EverySoundIsVorbisOfItsListedLength) {
    for (const auto& [name, entry] : manifest().sounds) {
        auto seconds = vorbis_seconds(read_all(kPack + "/" + name));
        ASSERT_TRUE(seconds) << "missing or not Ogg Vorbis in the pack: " << name;
        double listed = entry["seconds"].get<double>();
        // An entry without a loop field counts as a one-shot sound.
        if (entry.value("loop", false)) {
            // loops are whole bars, never shorter than half a minute
            EXPECT_GE(*seconds, 30.0) << name;
            // A loop may differ from its listed length: one listed at 40 seconds passes anywhere
            // from 30 to 50.
            EXPECT_LE(*seconds, listed + 10.0) << name;
        } else {
            // One-shots are held tightly: a sound listed at 1.2 seconds must last between 1.15 and
            // 1.25.
            EXPECT_NEAR(*seconds, listed, 0.05) << name;
        }
    }
}

TEST(AssetPack, FontIsATrueTypeFile) {
    auto d = read_all(kPack + "/fonts/brisak_bold.ttf");
    // Also guards the indexing below, because a missing file gives an empty vector.
    ASSERT_GE(d.size(), 1000u) << "fonts/brisak_bold.ttf missing or truncated";
    // A TrueType file opens with the bytes 0, 1, 0, 0 or with the tag "true". An OpenType font
    // with CFF outlines opens with "OTTO" and fails here.
    bool ttf = d[0] == 0 && d[1] == 1 && d[2] == 0 && d[3] == 0;
    EXPECT_TRUE(ttf || std::string(d.begin(), d.begin() + 4) == "true");
}

TEST(AssetPack, LeavesNoHalfWrittenFiles) {
    // The search covers the full path, so a directory with .part in its name fails as well as a
    // file.
    for (auto& entry : std::filesystem::recursive_directory_iterator(kPack))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

// Reads the manifest, not the PNG. at() throws for a name that is not listed, which fails the
// calling test instead of giving a size of zero.
int width_of(const std::string& n) { return manifest().pictures.at(n)["width"]; }
int height_of(const std::string& n) { return manifest().pictures.at(n)["height"]; }

// The main screen composes from these sizes: a change that breaks one of them breaks the layout.
TEST(AssetLayout, SizesFitTheScreenLayout) {
    const int design_w = 640, design_h = 1136;
    // Tab row and panel stacked: the height that the world background has to fill up to 1136. If
    // the two came to 500, world01.png would have to be 636 high.
    const int panel_top = height_of("main_menu_a_off.png") + height_of("main_menu_bg.png");
    struct Case {
        const char* what;
        bool holds;
    };
    // The conditions are evaluated while the table is built, so an unlisted name throws before any
    // row is reported. Five stage buttons have four gaps, hence 4 * 126 plus one button: with
    // buttons 100 wide the strip needs at least 604. The halved button height is integer division,
    // so 61 counts as 30.
    const Case cases[] = {
        {"four tabs of 156 span 624", 4 * width_of("main_menu_a_on.png") == 624},
        {"panels are the design width",
         width_of("main_menu_bg.png") == design_w && width_of("main_menu_b_bg.png") == design_w},
        {"panels hold the stats rows (269 below the top plus half a plus button)",
         height_of("main_menu_bg.png") >= 269 + height_of("stat_btn_on.png") / 2 + 8},
        {"world background reaches the top of a tall screen",
         panel_top + height_of("world01.png") == design_h},
        {"final arena as tall as the other backgrounds",
         height_of("world07_02.png") == height_of("world01.png")},
        {"dimmers cover the whole design frame",
         width_of("down_box.png") >= design_w && height_of("down_box.png") >= design_h &&
             width_of("up_box.png") >= design_w && height_of("up_box.png") >= design_h},
        {"experience bar cut fits tab_button.png",
         width_of("tab_button.png") >= 640 && height_of("tab_button.png") >= 18},
        {"map buttons fit 126 apart",
         width_of("map_o.png") < 126 && width_of("map_final.png") < 126},
        {"world strips hold five stage buttons",
         width_of("s_world01.png") >= 4 * 126 + width_of("map_o.png")},
        {"boss stands below its name label on a tall screen",
         panel_top + 36 + height_of("b1_2.png") + 24 + 10 <= 895},
        {"side buttons stay apart from the edge (44 inside)", width_of("main_btn_map.png") <= 88},
        {"spell cards fit columns 198 apart", width_of("magic_fire_off.png") < 198},
        {"shop rows 102 apart hold their buttons", height_of("shop_a_on.png") < 102},
    };
    // Goes through the whole table even after a failure, so one resized picture shows each rule it
    // breaks.
    for (const auto& c : cases) EXPECT_TRUE(c.holds) << c.what;
}

TEST(AssetLayout, SmallMonsterVariantsAreSmaller) {
    for (auto& base : monster_bases()) {
        // The comparison is strict, so a small variant that is a plain copy of the full picture
        // fails.
        EXPECT_LT(height_of(base + "s.png"), height_of(base + ".png")) << base;
        EXPECT_LT(width_of(base + "s.png"), width_of(base + ".png")) << base;
    }
    // The two box pictures are not part of the monster roster and are compared by name, by height
    // alone.
    EXPECT_LT(height_of("_box1s.png"), height_of("_box1.png"));
    EXPECT_LT(height_of("_box2s.png"), height_of("_box2.png"));
    // bosses tower over ordinary monsters
    EXPECT_GT(height_of("b1_2.png"), height_of("s1_1.png"));
}

}  // namespace
}  // namespace skr::asset_test
