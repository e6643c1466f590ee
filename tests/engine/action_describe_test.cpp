// The dump's view of a running action: the whole tree with each kind's own figures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/actions/action.h"
#include "engine/core/node.h"
#include "engine_fixture.h"

namespace eng {
namespace {

using testing::EngineTest;

// Each test runs actions on n, advances them through root and reads back the JSON that describe()
// writes for n. The tree under root owns n, so the raw pointer stays good while the fixture lives;
// root is declared first because n's initialiser uses it.
class ActionTree : public EngineTest {
  protected:
    // Falls back to an empty array if n wrote no "actions" key, so a later at(0) throws instead of
    // reading a null value.
    nlohmann::json running() {
        nlohmann::json out;
        n->describe(out);
        return out.value("actions", nlohmann::json::array());
    }
    NodePtr root = Node::create();
    Node* n = root->add_child(Node::create());
};

TEST_F(ActionTree, EachKindShowsItsOwnFigures) {
    struct Case {
        ActionPtr action;
        const char* want;  // the figures besides kind, tag, duration and elapsed
    };
    Case cases[] = {
        {act::move_by(1, {6, -2}), R"({"by":[6.0,-2.0]})"},
        {act::move_to(1, {3, 4}), R"({"to":[3.0,4.0]})"},
        {act::jump_by(1, {0, 6}, 12, 1), R"({"by":[0.0,6.0],"height":12.0,"jumps":1})"},
        {act::jump_to(1, {5, 6}, 8, 3), R"({"to":[5.0,6.0],"height":8.0,"jumps":3})"},
        {act::scale_to(1, 1.5f), R"({"to":[1.5,1.5]})"},
        {act::scale_by(1, 2), R"({"by":[2.0,2.0]})"},
        {act::blink(1, 2), R"({"blinks":2})"},
        {act::fade_to(1, 100), R"({"to":100})"},
        {act::tint_to(1, {10, 20, 30}), R"({"to":[10,20,30]})"},
        {act::delay(1), R"({})"},
    };
    for (Case& c : cases) {
        // The previous case's action is still unfinished at 0.25 s of 1 s; without this, at(0)
        // could pick that one up.
        n->stop_all_actions();
        // Copied before the move below, since c.action can't be used afterwards.
        const std::string kind = c.action->kind();
        n->run_action(std::move(c.action), 7);
        root->update_actions(0.25f);
        nlohmann::json got = running().at(0);
        EXPECT_EQ(got["kind"], kind);
        EXPECT_EQ(got["tag"], 7) << kind;
        EXPECT_FLOAT_EQ(got["duration"].get<float>(), 1.0f) << kind;
        EXPECT_NEAR(got["elapsed"].get<double>(), 0.25, 1e-6) << kind;
        // With the shared keys gone, the whole object is compared, so an unexpected extra figure
        // fails the case just as a missing one does.
        for (const char* common : {"kind", "tag", "duration", "elapsed"}) got.erase(common);
        EXPECT_EQ(got, nlohmann::json::parse(c.want)) << kind;
    }
}

TEST_F(ActionTree, ASequenceShowsWhichPartsAreDoneRunningAndToCome) {
    // Blinks twice in 0.3 s, then waits 0.2 s, then says so.
    n->run_action(act::seq(act::blink(0.3f, 2), act::delay(0.2f), act::call([] {})));
    // 0.4 s covers the 0.3 s blink and 0.1 s of the delay, which leaves the call unreached.
    root->update_actions(0.4f);
    const nlohmann::json seq = running().at(0);
    EXPECT_EQ(seq["kind"], "sequence");
    EXPECT_NEAR(seq["duration"].get<double>(), 0.5, 1e-6);
    const nlohmann::json& parts = seq["actions"];
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]["kind"], "blink");
    EXPECT_EQ(parts[0]["blinks"], 2);
    EXPECT_NEAR(parts[0]["elapsed"].get<double>(), 0.3, 1e-6) << "done: its whole length";
    EXPECT_EQ(parts[1]["kind"], "delay");
    EXPECT_NEAR(parts[1]["elapsed"].get<double>(), 0.1, 1e-6) << "running";
    EXPECT_EQ(parts[2]["kind"], "call");
    EXPECT_EQ(parts[2]["elapsed"], 0.0) << "still to come";
}

TEST_F(ActionTree, ARepeatCountsItsRoundsAndShowsTheRoundInside) {
    // Jumps 6 units once per 0.5 s round, three rounds; a later round's parts start afresh.
    n->run_action(act::repeat(act::seq(act::jump_by(0.25f, {0, 6}, 6, 1), act::delay(0.25f)), 3));
    // A round lasts 0.25 + 0.25 = 0.5 s, so 0.6 s is one finished round plus 0.1 s of the second,
    // still within its jump.
    root->update_actions(0.6f);
    const nlohmann::json rep = running().at(0);
    EXPECT_EQ(rep["kind"], "repeat");
    EXPECT_EQ(rep["times"], 3);
    EXPECT_EQ(rep["count"], 1);
    EXPECT_NEAR(rep["duration"].get<double>(), 1.5, 1e-6);
    const nlohmann::json& round = rep["actions"].at(0);
    EXPECT_EQ(round["kind"], "sequence");
    EXPECT_NEAR(round["elapsed"].get<double>(), 0.1, 1e-5);
    EXPECT_EQ(round["actions"][0]["jumps"], 1);
    EXPECT_EQ(round["actions"][0]["by"], nlohmann::json::parse("[0.0,6.0]"));
    EXPECT_EQ(round["actions"][1]["elapsed"], 0.0) << "the delay of round two has not begun";

    n->stop_all_actions();
    n->run_action(act::repeat_forever(act::par(act::fade_to(1, 0), act::scale_to(2, 3))));
    // The parallel lasts 2 s, its longer part, so 1.5 s is still the first round; the 1 s fade
    // stops counting at its own length.
    root->update_actions(1.5f);
    const nlohmann::json forever = running().at(0);
    // An endless repeat still has to write both keys, as null: operator[] on a const json object
    // requires the key to exist.
    EXPECT_TRUE(forever["duration"].is_null());
    EXPECT_TRUE(forever["times"].is_null());
    const nlohmann::json& both = forever["actions"].at(0);
    EXPECT_EQ(both["kind"], "parallel");
    EXPECT_NEAR(both["elapsed"].get<double>(), 1.5, 1e-6);
    EXPECT_NEAR(both["actions"][0]["elapsed"].get<double>(), 1.0, 1e-6) << "the fade is done";
}

}  // namespace
}  // namespace eng
