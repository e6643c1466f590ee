// Looking captions up: the catalogue seam, formatted captions that a faulty translation must not
// break, the compiled catalogue reader the browser uses, and which languages an environment asks
// for.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/caption_languages.h"
#include "engine/text/captions.h"
#include "engine/text/mo_catalogue.h"
#include "game/format/captions.h"
#include "host/common/gettext_captions.h"

namespace skr {
namespace {

// Checks how a caption gets from English to the player's language: single captions and formatted
// ones against a catalogue held in a map, the compiled German catalogue read by two readers side
// by side, and the language lists made from environment variables or browser tags. The installed
// catalogue is shared by the whole process, so a test that needs one holds an Installed, which
// takes it away again at the end of the scope. FakeCatalogue answers null for a missing caption
// and hands out an empty translation as it stands, which leaves both cases to the lookup.
class FakeCatalogue : public eng::CaptionCatalogue {
  public:
    explicit FakeCatalogue(std::map<std::string, std::string> m) : m_(std::move(m)) {}
    // The pointer leads into the map's own string, so it holds only as long as this catalogue
    // lives.
    const char* find(const char* english) const override {
        auto it = m_.find(english);
        return it == m_.end() ? nullptr : it->second.c_str();
    }

  private:
    std::map<std::string, std::string> m_;
};

// Installs a catalogue for one test and takes it away again.
struct Installed {
    // The catalogue goes in by address, so it must be declared before this object: locals are
    // destroyed in reverse order, and the pointer is then cleared before the catalogue dies.
    explicit Installed(const eng::CaptionCatalogue& c) { eng::set_caption_catalogue(&c, "xx"); }
    ~Installed() { eng::set_caption_catalogue(nullptr); }
};

TEST(Captions, TheCatalogueGivesTheTranslationAndEnglishOtherwise) {
    FakeCatalogue c({{"SHOP", "LADEN"}, {"BUY", ""}});
    // Asked before anything is installed, which also shows that no earlier test left its catalogue
    // behind.
    EXPECT_STREQ(eng::tr("SHOP"), "SHOP") << "no catalogue yet";
    Installed in(c);
    EXPECT_EQ(eng::caption_language(), "xx");
    EXPECT_STREQ(eng::tr("SHOP"), "LADEN");
    EXPECT_STREQ(eng::tr("OK"), "OK") << "missing";
    EXPECT_STREQ(eng::tr("BUY"), "BUY") << "an empty translation is none";
    EXPECT_STREQ(eng::tr(""), "")
        << "the empty caption is no lookup (gettext would give its header)";
}

TEST(Captions, SameConversionsComparesEveryConversionAsWritten) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"LV %d", "Stufe %d", true},
        {"%d-%d Guardian", "Wächter %d-%d", true},
        {"(+%0.1f HIT%% , +%d CRIT%%)", "(+%0.1f TREFFER %%, +%d KRIT%%)", true},
        {"LV %d", "Stufe %s", false},
        {"LV %d", "Stufe", false},
        {"LV %d", "Stufe %d %d", false},
        {"%0.1f", "%.2f", false},  // a number must keep the game's own way of writing it
        {"%llu%s", "%llu%s", true},
        {"%d-%d", "%d", false},
        {"no number", "keine Zahl", true},
    };
    // Only the conversions count and the words around them are free: "HIT%% ," against "TREFFER
    // %%," passes, while %0.1f against %.2f fails although both take a double.
    for (const Case& c : cases)
        EXPECT_EQ(eng::same_conversions(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// A format that asks for other arguments would make printf read an int as a string pointer or
// leave a number out. "LP %s" for "HP %d" is therefore passed over, and 40 comes out as "HP 40".
TEST(Captions, AFormattedCaptionWhoseTranslationTakesOtherArgumentsStaysEnglish) {
    FakeCatalogue c({{"LV %d", "Stufe %d"}, {"HP %d", "LP %s"}, {"%d-%d Guardian", "Wächter %d"}});
    Installed in(c);
    EXPECT_EQ(tr_printf("LV %d", 30), "Stufe 30");
    EXPECT_EQ(tr_printf("HP %d", 40), "HP 40");
    EXPECT_EQ(tr_printf("%d-%d Guardian", 2, 3), "2-3 Guardian");
    EXPECT_EQ(tr_printf("DMG %d", 7), "DMG 7") << "missing";
}

std::string file_bytes(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that does not open gives an empty string
    // instead of an error, so callers have to check the size or the load.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kLocaleDir = std::string(SKORRATH_ASSET_DIR) + "/locale";

TEST(MoCatalogue, RefusesBytesThatAreNoCatalogue) {
    const std::string good = file_bytes(eng::catalogue_path(kLocaleDir, "de"));
    ASSERT_GT(good.size(), 100u);
    std::string wrong_magic = good;
    wrong_magic[0] ^= 1;
    std::string far_offset = good;
    far_offset[12] = '\x7f';  // the table of English texts beyond the end
    // The 20 bytes are less than the 28-byte header of a compiled catalogue, while half of the
    // file keeps the header and loses what comes later.
    for (const std::string& bytes : {std::string(), std::string("abc"), good.substr(0, 20),
                                     good.substr(0, good.size() / 2), wrong_magic, far_offset}) {
        // A fresh reader for each input, so an empty message list shows what the refused load
        // itself left behind.
        eng::MoCatalogue c;
        EXPECT_FALSE(c.load(bytes)) << bytes.size() << " bytes";
        EXPECT_TRUE(c.messages().empty());
    }
    eng::MoCatalogue c;
    EXPECT_TRUE(c.load(good));
    EXPECT_GT(c.messages().size(), 100u);
}

// The browser's reader and glibc's gettext read the same compiled catalogue alike.
TEST(MoCatalogue, ReadsEveryCaptionAsGettextDoes) {
    eng::MoCatalogue browser;
    ASSERT_TRUE(browser.load(file_bytes(eng::catalogue_path(kLocaleDir, "de"))));
    // Only LANG is answered and every other name counts as unset, so the machine's own settings
    // cannot change the language chosen.
    const GettextCaptions desktop(kLocaleDir,
                                  [](const std::string& name) -> std::optional<std::string> {
                                      if (name == "LANG") return "de_DE.UTF-8";
                                      return std::nullopt;
                                  });
    ASSERT_EQ(desktop.language(), "de");
    setenv("LANGUAGE", "de", 1);  // this process's locale may well be C.UTF-8
    // Counts the captions whose German differs from the English. Without it the comparison would
    // also pass if both readers gave the English text back.
    int differing = 0;
    for (const auto& [english, german] : browser.messages()) {
        const char* shown = desktop.find(english.c_str());
        ASSERT_NE(shown, nullptr) << english;
        EXPECT_EQ(german, shown);
        differing += german != english;
    }
    EXPECT_GT(differing, 100) << "the German catalogue translates";
}

TEST(CaptionLanguages, TheEnvironmentChoosesAsGettextDoes) {
    using Env = std::map<std::string, std::string>;
    // The cases fix the precedence: LC_ALL before LC_MESSAGES before LANG, with the LANGUAGE
    // entries ahead of the locale's own names. Each name goes from exact to general without its
    // codeset, so de_AT.ISO-8859-15@euro gives de_AT@euro, de_AT, de.
    struct Case {
        Env env;
        std::vector<std::string> wanted;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}},  // the C locale ignores LANGUAGE
        {{{"LANG", "POSIX"}, {"LANGUAGE", "de"}}, {}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de:fr"}}, {"de", "fr"}},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr_CA:de"}}, {"fr_CA", "fr", "de", "en_US", "en"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR", "fr"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}, {"LANGUAGE", "de"}}, {}},
        {{{"LANG", "de_AT.ISO-8859-15@euro"}}, {"de_AT@euro", "de_AT", "de"}},
    };
    for (const Case& c : cases) {
        const Env env = c.env;
        const auto lookup = [env](const std::string& name) -> std::optional<std::string> {
            auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        std::string where;
        for (const auto& [k, v] : env) where += k + "=" + v + " ";
        EXPECT_EQ(wanted_languages(lookup), c.wanted) << where;
    }
}

TEST(CaptionLanguages, TheFirstWantedLanguageWithACatalogueIsTaken) {
    struct Case {
        std::vector<std::string> browser_tags;
        std::string chosen;
    } cases[] = {
        {{"de-DE", "en"}, "de"}, {{"fr-FR", "de"}, "de"},
        {{"en-US", "de"}, ""},  // English has no catalogue: it is the captions' own
        {{"en-XA"}, "en_XA"},   // the pseudo-translation has one
        {{"fr-FR"}, ""},         {{}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> wanted;
        // Every tag adds its names behind those already there, so the order of the browser's tags
        // is the order of preference.
        for (const std::string& t : c.browser_tags) eng::add_language_names(t, wanted);
        // For fr-FR, de the French names have no catalogue and de is taken. For en-US, de the
        // search ends at English with an empty name, although de would have one.
        EXPECT_EQ(eng::first_catalogued_language(wanted, kLocaleDir), c.chosen)
            << (c.browser_tags.empty() ? "" : c.browser_tags.front());
    }
}

}  // namespace
}  // namespace skr
