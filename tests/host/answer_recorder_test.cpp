// A recorded window run writes down each change of the share answer the game reads, so that a
// scripted replay gives the same answer at the same frame.
#include "host/record/answer_recorder.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/headless/scripted_services.h"

namespace skr {
namespace {

TEST(AnswerRecorder, EachChangeOfTheShareAnswerBecomesAShareResultEvent) {
    ScriptedServices inner;
    std::vector<int> noted;
    AnswerRecorder services(
        inner, [&](const ScriptAction& a) { noted.push_back(std::get<ev::ShareResult>(a).code); });
    EXPECT_EQ(services.share_result(), 0);  // nothing shared yet
    EXPECT_EQ(services.display_share("text", "picture.png"), 2);
    EXPECT_EQ(services.share_result(), 2);
    inner.set_share_result(1);
    EXPECT_EQ(services.share_result(), 1);
    EXPECT_EQ(services.share_result(), 1);
    inner.set_share_result(2);
    EXPECT_EQ(services.display_share("text", "picture.png"), 2);
    EXPECT_EQ(noted, (std::vector<int>{0, 2, 1, 2})) << "one event a change, none for repeats";
    ASSERT_EQ(inner.calls().size(), 2u) << "the calls reach the real services";
    EXPECT_EQ(inner.calls()[0].what, "share");
}

}  // namespace
}  // namespace skr
