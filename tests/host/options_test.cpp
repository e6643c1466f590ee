/*
 * Pins the command line: parse_options turns arguments into Options or an error message, and
 * usage_text and options_roff describe the same choices to the player. The help and manual tests
 * walk option_table and setting_table, so a row added there is checked without touching the tests.
 * Settings arrive through --setting or line by line from a --settings file.
 */
#include "host/common/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "run_binary.h"

namespace skr {
namespace {

// Takes the arguments without the program's name, so an empty list stands for a plain start.
ParseResult parse(std::vector<std::string> args) { return parse_options(args); }

TEST(Options, DefaultsLeaveTheEnvironmentDependentChoicesOpen) {
    ParseResult r = parse({});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    // These stay unset rather than holding a default, so "not given" can be told apart from a
    // chosen value.
    EXPECT_FALSE(r.options.data_dir);
    EXPECT_FALSE(r.options.frame_width);
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.run_for);
    EXPECT_EQ(r.options.services.adcolony_zone_name, ServiceSettings{}.adcolony_zone_name);
    EXPECT_TRUE(r.options.videos.adcolony);
    EXPECT_TRUE(r.options.videos.unity);
}

TEST(Options, EveryOptionInBothSpellings) {
    // The seed is 2^64 - 1, the largest a 64-bit unsigned number holds. The bad-input table tries
    // one more than that and expects a refusal.
    ParseResult a =
        parse({"--headless", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--frame", "720x1280",
               "--seed", "18446744073709551615", "--script", "s.txt", "--run-for", "2.5",
               "--screenshot", "p.png", "--dump-scene", "d.json", "--verbose"});
    // The same arguments joined with "=". Both results go through one loop, so the two spellings
    // cannot drift apart.
    ParseResult b = parse({"--headless", "--data-dir=/tmp/d", "--assets=/tmp/a", "--frame=720x1280",
                           "--seed=18446744073709551615", "--script=s.txt", "--run-for=2.5",
                           "--screenshot=p.png", "--dump-scene=d.json", "--verbose"});
    for (const ParseResult* r : {&a, &b}) {
        ASSERT_TRUE(r->ok()) << r->error;
        const Options& o = r->options;
        EXPECT_TRUE(o.headless);
        EXPECT_TRUE(o.verbose);
        EXPECT_EQ(o.data_dir, "/tmp/d");
        EXPECT_EQ(o.assets_dir, "/tmp/a");
        EXPECT_EQ(o.frame_width, 720);
        EXPECT_EQ(o.frame_height, 1280);
        EXPECT_EQ(o.seed, 18446744073709551615ull);
        EXPECT_EQ(o.script_file, "s.txt");
        EXPECT_DOUBLE_EQ(*o.run_for, 2.5);
        EXPECT_EQ(o.screenshot_file, "p.png");
        EXPECT_EQ(o.dump_file, "d.json");
    }
}

TEST(Options, HelpIsRecognisedAndTheUsageNamesEveryOption) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"-h"}).options.help);
    std::string usage = usage_text("skorrath");
    for (const char* name : {"--headless", "--data-dir", "--assets", "--frame", "--seed",
                             "--script", "--run-for", "--screenshot", "--dump-scene", "--setting",
                             "--settings", "--reduce-motion", "--verbose", "--help"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

TEST(Options, HelpFitsEightyColumnsAndListsTheDeveloperSettingsApart) {
    const std::string usage = usage_text("skorrath");
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    // The positions of the two headings serve as borders: what is found after the developer
    // heading counts as listed under it or later.
    const size_t developer = usage.find(option_group_title(OptionGroup::Developer));
    const size_t playing = usage.find(option_group_title(OptionGroup::Playing));
    ASSERT_NE(developer, std::string::npos);
    ASSERT_NE(playing, std::string::npos);
    for (const OptionRow& row : option_table()) {
        // Two blanks before and one after pin the option's own row. Without the closing blank,
        // "--setting" would also match inside "--settings".
        const size_t at = usage.find(std::string("  ") + row.name + " ");
        ASSERT_NE(at, std::string::npos) << row.name;
        // Checks both directions: Developer and About rows come after the developer heading,
        // Playing and Automation rows before it.
        EXPECT_EQ(at > developer,
                  row.group == OptionGroup::Developer || row.group == OptionGroup::About)
            << row.name;
    }
    for (const SettingRow& row : setting_table()) {
        const size_t at = usage.find(std::string("    ") + row.key + "=");
        ASSERT_NE(at, std::string::npos) << row.key;
        EXPECT_GT(at, developer) << row.key << " is listed among the player's options";
        // Every setting the help lists is one the parser knows.
        Options o;
        // "?" need not be a valid value. A complaint about the value is fine here; a complaint
        // about an unknown key is not.
        EXPECT_EQ(apply_setting(o, std::string(row.key) + "=?").find("unknown"), std::string::npos)
            << row.key;
    }
}

TEST(Options, TheManPageListsWhatHelpLists) {
    const std::string page = options_roff();
    // The page writes hyphens as "\-" so that roff keeps them as plain minus signs. "--seed" is
    // therefore searched for as "\-\-seed".
    auto in_roff = [](const std::string& text) {
        std::string out;
        for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
        return out;
    };
    for (const OptionRow& row : option_table()) {
        EXPECT_NE(page.find(in_roff(row.name)), std::string::npos) << row.name;
        EXPECT_NE(page.find(in_roff(row.help)), std::string::npos) << row.name;
    }
    for (const SettingRow& row : setting_table()) {
        EXPECT_NE(page.find(".BI \"" + in_roff(row.key) + "=\""), std::string::npos) << row.key;
    }
    for (OptionGroup g : {OptionGroup::Playing, OptionGroup::Automation, OptionGroup::Developer,
                          OptionGroup::About}) {
        EXPECT_NE(page.find(".SS " + in_roff(option_group_title(g))), std::string::npos);
    }
    // No line of the page may start as a roff request by accident.
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        // Roff reads a line starting with a dot as a request, so help text that happened to begin
        // with one would vanish from the page. The list holds the requests the page may use; the
        // ".B" prefix covers .BI too.
        if (!line.empty() && line[0] == '.') {
            EXPECT_TRUE(line.rfind(".SS ", 0) == 0 || line == ".TP" || line.rfind(".B", 0) == 0 ||
                        line == ".RS" || line == ".RE")
                << line;
        }
    }
}

TEST(Options, VersionOverlayAndTheEndOfOptions) {
    EXPECT_TRUE(parse({"--version"}).options.version);
    // rfind with position 0 can match at the very start and nowhere else, which makes it a prefix
    // test.
    EXPECT_EQ(version_text().rfind("skorrath ", 0), 0u);
    EXPECT_FALSE(parse({}).options.stats_overlay);
    EXPECT_TRUE(parse({"--setting", "stats_overlay=on"}).options.stats_overlay);
    // When a setting is repeated, the later one wins.
    EXPECT_FALSE(
        parse({"--setting=stats_overlay=on", "--setting=stats_overlay=off"}).options.stats_overlay);
    // Three states: unset, on and off. An explicit "off" must stay distinct from unset, or the
    // player could not overrule the desktop.
    EXPECT_FALSE(parse({}).options.reduce_motion) << "unset: the window asks the desktop";
    EXPECT_EQ(parse({"--reduce-motion"}).options.reduce_motion, true);
    EXPECT_EQ(parse({"--setting", "reduce_motion=off"}).options.reduce_motion, false);
    EXPECT_EQ(parse({"--setting=reduce_motion=on"}).options.reduce_motion, true);
    EXPECT_NE(parse({"--setting", "reduce_motion=maybe"}).error.find("is not on or off"),
              std::string::npos);
    EXPECT_NE(parse({"--reduce-motion=yes"}).error.find("takes no value"), std::string::npos);
    // "--" with nothing after it is accepted. Whatever follows it is a plain argument, which the
    // game refuses, even if it looks like an option.
    ParseResult ended = parse({"--headless", "--run-for", "1", "--"});
    ASSERT_TRUE(ended.ok()) << ended.error;
    EXPECT_TRUE(ended.options.headless);
}

TEST(Options, BadInputIsOneLineNamingTheCulprit) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  // must appear in the message
    };
    // Several rows sit right at a limit. 18446744073709551616 is 2^64, one too many for the seed,
    // and "12 " fails for its trailing blank. "inf" and "nan" are refused although common number
    // parsers accept them. "vz12" is too short for a zone id, while "vzXX23456789abcdef01" has the
    // length of the accepted one but the wrong letters. A value option at the end of the line has
    // nothing to take, and a switch such as --headless takes no value.
    const Case cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"game.sav"}, "game.sav"},
        {{"--frame", "540"}, "--frame"},
        {{"--frame", "540x"}, "--frame"},
        {{"--frame", "0x960"}, "0x960"},
        {{"--frame", "-5x960"}, "--frame"},
        {{"--frame", "540x960x2"}, "--frame"},
        {{"--frame", "99999x960"}, "--frame"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "12 "}, "--seed"},
        {{"--run-for", "-1"}, "--run-for"},
        {{"--run-for", "inf"}, "--run-for"},
        {{"--run-for", "nan"}, "--run-for"},
        {{"--run-for", "5s"}, "--run-for"},
        {{"--data-dir"}, "--data-dir"},
        {{"--headless", "--seed"}, "--seed"},
        {{"--script="}, "--script"},
        {{"--headless=yes"}, "--headless"},
        {{"--setting", "colour=red"}, "colour"},
        {{"--setting", "store_page_url"}, "store_page_url"},
        {{"--setting", "store_page_url=file:///etc/passwd"}, "store_page_url"},
        {{"--setting", "developer_page_url=https://x.example/a b"}, "developer_page_url"},
        {{"--setting", "developer_page_url=--help"}, "developer_page_url"},
        {{"--setting", "adcolony_zone_id=vz12"}, "adcolony_zone_id"},
        {{"--setting", "adcolony_zone_id=vzXX23456789abcdef01"}, "adcolony_zone_id"},
        {{"--setting", "videos=youtube"}, "videos"},
        {{"--setting", "video_seconds=-2"}, "video_seconds"},
        {{"--setting", "renderer=opengl"}, "renderer"},
        {{"--settings", "/nonexistent/skorrath.conf"}, "/nonexistent/skorrath.conf"},
        {{"--setting", "stats_overlay=yes"}, "stats_overlay"},
        {{"--", "--headless"}, "--headless"},
        {{"--headless", "--", "extra"}, "extra"},
        {{"-x"}, "-x"},
    };
    for (const Case& c : cases) {
        ParseResult r = parse(c.args);
        // The first two arguments are enough to recognise the case in a failure message. Every row
        // has at least one, so args[0] is valid.
        std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        // Stops at the first bad input that is accepted, as there would be no message to inspect.
        ASSERT_FALSE(r.ok()) << shown;
        EXPECT_NE(r.error.find(c.named), std::string::npos) << shown << " -> " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(Options, ReplayAndTablesTakeAPathInBothSpellings) {
    for (const auto& args : {std::vector<std::string>{"--replay", "r.txt", "--tables", "t"},
                             std::vector<std::string>{"--replay=r.txt", "--tables=t"}}) {
        const ParseResult r = parse(args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.replay_file, "r.txt");
        EXPECT_EQ(r.options.tables_dir, "t");
    }
    for (const char* name : {"--replay", "--tables"}) {
        EXPECT_NE(parse({name}).error.find(name), std::string::npos) << name;
        // An empty value is refused with a hint that a path is expected, apart from the missing
        // value checked above.
        EXPECT_NE(parse({std::string(name) + "="}).error.find("a path"), std::string::npos);
        EXPECT_NE(usage_text("skorrath").find(name), std::string::npos) << name;
    }
}

TEST(Options, ServiceSettingsReplaceTheDefaults) {
    // A setting is split at its first "=" alone, so developer_page_url keeps the "?a=b&c=d" in its
    // address. In the joined spelling the "=" after --setting comes off before that.
    ParseResult r = parse({"--setting", "store_page_url=https://store.example/skorrath",
                           "--setting=developer_page_url=http://dev.example/?a=b&c=d", "--setting",
                           "adcolony_zone_id=vzABCDEF0123456789ab", "--setting",
                           "adcolony_zone_name=reward", "--setting", "videos=unity", "--setting",
                           "video_seconds=0.5", "--setting", "renderer=software"});
    ASSERT_TRUE(r.ok()) << r.error;
    const Options& o = r.options;
    EXPECT_EQ(o.services.store_page_url, "https://store.example/skorrath");
    EXPECT_EQ(o.services.developer_page_url, "http://dev.example/?a=b&c=d");
    EXPECT_EQ(o.services.adcolony_zone_id, "vzABCDEF0123456789ab");
    EXPECT_EQ(o.services.adcolony_zone_name, "reward");
    // videos replaces the whole choice instead of adding to it: both are on by default, and
    // "unity" switches the other off.
    EXPECT_FALSE(o.videos.adcolony);
    EXPECT_TRUE(o.videos.unity);
    EXPECT_DOUBLE_EQ(o.video_seconds, 0.5);
    EXPECT_EQ(o.renderer, eng::RendererKind::Software);
    EXPECT_EQ(parse({}).options.renderer, eng::RendererKind::Automatic);

    struct VideosCase {
        const char* value;
        bool adcolony, unity;
    };
    // Naming the type in the first entry lets the compiler deduce the list; the remaining entries
    // can then be bare braces.
    for (VideosCase c : {VideosCase{"none", false, false},
                         {"both", true, true},
                         {"adcolony", true, false},
                         {"unity,adcolony", true, true}}) {
        ParseResult v = parse({"--setting", std::string("videos=") + c.value});
        ASSERT_TRUE(v.ok()) << v.error;
        EXPECT_EQ(v.options.videos.adcolony, c.adcolony) << c.value;
        EXPECT_EQ(v.options.videos.unity, c.unity) << c.value;
    }
}

TEST(Options, SettingsFileAppliesEachLineAndNamesTheBadOne) {
    const std::string path = testing_support::temp_path("skorrath_settings.conf");
    // The stream is a temporary, so the file is complete and closed before the parser opens it.
    // Opening also truncates, so a second call replaces the earlier text.
    auto write = [&](const char* text) { std::ofstream(path) << text; };
    // Lines apply from top to bottom: videos is first none, then adcolony, which is what remains.
    // Blanks around "=" and the comment behind the value are dropped.
    write(
        "# desktop stand-ins\n"
        "videos = none\n"
        "  videos=adcolony   # only one\n"
        "\n"
        "store_page_url=https://store.example/x\n");
    ParseResult r = parse({"--settings", path});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.videos.adcolony);
    EXPECT_FALSE(r.options.videos.unity);
    EXPECT_EQ(r.options.services.store_page_url, "https://store.example/x");

    write("videos=both\n\ncolour=red\n");
    ParseResult bad = parse({"--settings", path});
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find(path + ":3:"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("colour"), std::string::npos) << bad.error;
    std::remove(path.c_str());
}

}  // namespace
}  // namespace skr
