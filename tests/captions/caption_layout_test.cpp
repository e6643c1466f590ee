// Every gallery screen in the pseudo-translation (each caption accented, bracketed and 30 %
// longer) and in German, on a full and on a short screen: no text runs off the screen or off the
// picture it is written on, no two texts overlap, and in the pseudo-translation every word on
// screen comes from the catalogue. The seeded games play and save exactly as in English.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "art/gallery_states.h"
#include "support/binary_run.h"
#include "support/label_boxes.h"
#include "support/save_rows.h"
#include "support/shown_labels.h"

namespace skr {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::Box;
using testing_support::LabelBox;

constexpr double kEdgeSlack = 1.0;  // design units a box may pass an edge by (rounding)

const std::vector<art::GalleryState>& states() {
    static const std::vector<art::GalleryState> s =
        art::load_gallery_states(SKORRATH_SOURCE_DIR "/tools/gallery/states.txt");
    return s;
}

// What of a pseudo-translated text did not come from the catalogue: the text without its
// bracketed captions, when letters are left in it beyond the unit letter of a gold amount.
std::string outside_catalogue(const std::string& text) {
    static const std::regex caption(R"(\[[^\]]*\])");
    static const std::regex amount(R"([0-9][KMGTPE])");
    const std::string rest = std::regex_replace(std::regex_replace(text, caption, ""), amount, "");
    for (unsigned char c : rest)
        if (std::isalpha(c) || c >= 0x80) return rest;
    return "";
}

// What a text is written on, when it has to stay inside it: a picture or a button.
bool holds_its_text(const json* parent) {
    if (!parent) return false;
    const std::string type = parent->value("type", "");
    return type == "sprite" || type == "image_button" || type == "push_button";
}

std::string where(const LabelBox& l) {
    std::ostringstream s;
    s << "\"" << (*l.node)["text"].get<std::string>() << "\" (" << l.path << ") at " << l.box.x0
      << "," << l.box.y0 << " size " << l.box.width() << "x" << l.box.height();
    return s.str();
}

bool has_letters(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

// Faults by what they are about (kind and node paths), so the same fault in English is known.
using Faults = std::map<std::string, std::string>;

Faults layout_faults(const json& dump, bool pseudo) {
    Faults faults;
    const Box screen = testing_support::visible_area(dump);
    for (const LabelBox& l : testing_support::visible_labels(dump["scene"])) {
        const std::string text = (*l.node)["text"];
        if (pseudo) {
            if (const std::string rest = outside_catalogue(text); !rest.empty())
                faults["words " + l.path] =
                    where(l) + " has words outside the catalogue: \"" + rest + "\"";
        }
        if (l.cut_by_scrolling) continue;
        if (!screen.contains(l.box, kEdgeSlack))
            faults["screen " + l.path] = where(l) + " runs off the screen";
        // Numbers may stand on a picture's edge as badges; words stay on what they label.
        if (has_letters(text) && holds_its_text(l.parent) &&
            !l.parent_box.contains(l.box, kEdgeSlack))
            faults["picture " + l.path] =
                where(l) + " runs off its " + l.parent->value("picture", "picture");
    }
    // Texts over texts, as a player sees them (the check the English gallery passes too).
    static const auto pictures = testing_support::pack_pictures(SKORRATH_ASSET_DIR);
    for (const std::string& f : testing_support::overlapping_labels(
             testing_support::shown_labels(dump["scene"], pictures)))
        faults["overlap " + f] = f;
    return faults;
}

std::map<std::string, std::optional<std::string>> language_env(const std::string& language) {
    return {{"LANG", std::string("C.UTF-8")},
            {"LANGUAGE", language},
            {"LC_ALL", std::nullopt},
            {"LC_MESSAGES", std::nullopt}};
}

class CaptionLayoutTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CaptionLayoutTest, EveryScreenKeepsItsTextsApartAndInside) {
    const std::string language = GetParam();
    const bool pseudo = language == "en_XA";
    ASSERT_GT(states().size(), 30u) << "the gallery lost its states";
    for (const std::pair<int, int>& frame : {std::pair{640, 1136}, std::pair{480, 800}}) {
        for (const art::GalleryState& state : states()) {
            SCOPED_TRACE(state.name + " at " + std::to_string(frame.first) + "x" +
                         std::to_string(frame.second));
            const testing_support::TestDir translated("skorrath_caption_layout");
            const testing_support::TestDir english("skorrath_caption_layout_en");
            ASSERT_TRUE(art::run_gallery_state(state, frame.first, frame.second, translated.path(),
                                               false, language_env(language)));
            ASSERT_TRUE(art::run_gallery_state(state, frame.first, frame.second, english.path(),
                                               false, language_env("")));
            // The language changes what is read, never what is played or saved.
            EXPECT_EQ(testing_support::save_rows(translated.path() / "save.sqlite"),
                      testing_support::save_rows(english.path() / "save.sqlite"));
            for (const auto& [at, suffix] : state.shots) {
                const std::string shot =
                    state.name + (suffix.empty() ? "" : "_" + suffix) + ".json";
                EXPECT_EQ(testing_support::load_dump(translated.path() / shot)["timers"],
                          testing_support::load_dump(english.path() / shot)["timers"]);
                // What is wrong in English already is not the translation's doing.
                const Faults in_english =
                    layout_faults(testing_support::load_dump(english.path() / shot), false);
                for (const auto& [what, message] :
                     layout_faults(testing_support::load_dump(translated.path() / shot), pseudo))
                    if (!in_english.count(what)) ADD_FAILURE() << shot << ": " << message;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionLayoutTest, ::testing::Values("en_XA", "de"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace skr
