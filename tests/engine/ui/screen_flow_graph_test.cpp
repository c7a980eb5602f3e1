/*
 * Drives a graph of screens by signals, by direct calls and by a sender built from data. The
 * fixture builds one scene, finds its graph and records each node change, so a test can compare
 * the active node, the screens shown and the events raised. Signal state is static and shared
 * between worlds, which is why the tests without the fixture reset it themselves before and after.
 */
#include "engine/ui/screen_flow_graph.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/data/data_loader.h"
#include "engine/ui/ui_fixture.h"

namespace ink::test {
namespace {

// The last transition has no "from" and so applies in any node. None of the three screens is
// marked inactive, so seeing Menu alone after loading shows that the graph hid the others.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "children": [{"name": "Menu"}, {"name": "Levels"}, {"name": "Game"}]},
  {"name": "Flow", "components": [{"type": "ScreenFlowGraph", "startNode": "Menu",
    "nodes": [{"name": "Menu", "screen": {"object": "Canvas/Menu"}},
              {"name": "Levels", "screen": {"object": "Canvas/Levels"}},
              {"name": "Game", "screen": {"object": "Canvas/Game"}}],
    "transitions": [
      {"from": "Menu", "category": "Geral", "signal": "Play", "to": "Levels"},
      {"from": "Levels", "category": "Geral", "signal": "GoToGame", "to": "Game"},
      {"category": "UIGameListeners", "signal": "CloseGameplay", "to": "Menu"}]}]}]})";

class FlowTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    DataLoader::BuildSceneText(*world, kScene, "flow.json");
    graph = world->FindByPath("/Flow")->GetComponent<ScreenFlowGraph>();
    // Added once the scene is built, so changes holds the moves a test makes and not the arrival
    // at the start node.
    graph->onNodeChanged.AddListener(
        [this](const Value& v) { changes.push_back(std::get<std::string>(v)); });
  }
  // Joins the names of the active screens in a fixed order. Comparing with a single name therefore
  // also checks that the others are hidden: Menu and Game together would give "MenuGame".
  std::string Shown() {
    std::string out;
    for (const char* n : {"Menu", "Levels", "Game"})
      if (world->FindByPath(std::string("/Canvas/") + n)->ActiveSelf()) out += n;
    return out;
  }
  ScreenFlowGraph* graph = nullptr;
  std::vector<std::string> changes;
};

TEST_F(FlowTest, StartsOnItsStartNodeShowingOnlyThatScreen) {
  EXPECT_EQ(graph->ActiveNodeName(), "Menu");
  EXPECT_EQ(Shown(), "Menu");
}

TEST_F(FlowTest, SignalsTakeTheTransitionsOfTheActiveNode) {
  UISignal::Send("Geral", "GoToGame");  // only from Levels
  EXPECT_EQ(graph->ActiveNodeName(), "Menu");
  UISignal::Send("Geral", "Play");
  EXPECT_EQ(graph->ActiveNodeName(), "Levels");
  UISignal::Send("Geral", "GoToGame");
  EXPECT_EQ(graph->ActiveNodeName(), "Game");
  EXPECT_EQ(Shown(), "Game");
  UISignal::Send("UIGameListeners", "CloseGameplay");  // from any node
  EXPECT_EQ(graph->ActiveNodeName(), "Menu");
  EXPECT_EQ(changes, (std::vector<std::string>{"Levels", "Game", "Menu"}));
}

TEST_F(FlowTest, WatchingSignalsCreatesNoStreams) {
  // SetUp has already built a graph with three transitions, so listening for a signal must not by
  // itself add a stream to the list.
  EXPECT_TRUE(UISignalStream::All().empty());
}

TEST_F(FlowTest, GoToAndBackMoveBetweenNodesAndUnknownNamesChangeNothing) {
  // No transition leads from Menu to Game; GoTo does not need one.
  graph->GoTo("Game");
  graph->GoTo("Game");  // already there: no event
  graph->GoTo("Store");
  EXPECT_TRUE(log.Contains("no node named 'Store'"));
  EXPECT_EQ(graph->ActiveNodeName(), "Game");
  // The repeated and the unknown GoTo left nothing to go back to, so one step returns to Menu and
  // the next finds no earlier node. Going back raises the change event as well.
  EXPECT_TRUE(graph->Back());
  EXPECT_EQ(graph->ActiveNodeName(), "Menu");
  EXPECT_FALSE(graph->Back());
  EXPECT_EQ(changes, (std::vector<std::string>{"Game", "Menu"}));
  EXPECT_EQ(Shown(), "Menu");
}

TEST_F(FlowTest, AnInactiveGraphIgnoresSignals) {
  graph->Object().SetActive(false);
  UISignal::Send("Geral", "Play");
  EXPECT_EQ(graph->ActiveNodeName(), "Menu");
}

TEST_F(FlowTest, ASenderInDataSendsTheSignalThatMovesTheGraph) {
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "PlayButton", "components": [
      {"type": "UISignalSender", "category": "Geral", "name": "Play", "message": "tap"}]}]})",
                             "button.json");
  std::vector<std::string> messages;
  UISignalStream::AddSentObserver([&](const UISignal& s) { messages.push_back(s.message); });
  Component* sender = world->FindByPath("/PlayButton")->GetComponentByType("UISignalSender");
  ASSERT_NE(sender, nullptr);
  // Called by method name, as data would do it. Send uses the message given in the data, while
  // SendMessage below puts its argument in its place.
  ASSERT_TRUE(CallMethod(*sender, "Send"));
  EXPECT_EQ(graph->ActiveNodeName(), "Levels");
  // The graph is now on Levels, which has no transition for Play, so this second signal reaches
  // the observer without moving the graph.
  ASSERT_TRUE(CallMethod(*sender, "SendMessage", Value(std::string("other"))));
  EXPECT_EQ(messages, (std::vector<std::string>{"tap", "other"}));
}

// "Gmae" matches no node, so loading must throw. The error has to give both the file name and the
// path of the bad field, counted from 0, so that the typing mistake can be found in the data.
TEST(FlowData, TransitionsToUnknownNodesAreRefused) {
  UISignalStream::ResetAll();
  World w;
  try {
    DataLoader::BuildSceneText(w, R"({"objects": [{"name": "Flow", "components": [
        {"type": "ScreenFlowGraph", "nodes": [{"name": "Menu"}],
         "transitions": [{"category": "a", "signal": "b", "to": "Gmae"}]}]}]})",
                               "bad_flow.json");
    FAIL() << "accepted";
  } catch (const DataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("bad_flow.json"), std::string::npos) << what;
    EXPECT_NE(what.find("transitions[0].to"), std::string::npos) << what;
  }
  UISignalStream::ResetAll();
}

}  // namespace
}  // namespace ink::test

namespace ink::test {
namespace {

// The inner block destroys the world before the signal is sent. The transition has no "from", so a
// graph still listening would react whichever node it was on. There is no result to compare: the
// test passes if Send returns without touching the destroyed graph.
TEST(FlowData, AGraphWhoseWorldIsGoneIsNotCalled) {
  UISignalStream::ResetAll();
  {
    World w;
    DataLoader::BuildSceneText(w, R"({"objects": [{"name": "Flow", "components": [
        {"type": "ScreenFlowGraph", "nodes": [{"name": "A"}, {"name": "B"}],
         "transitions": [{"category": "c", "signal": "s", "to": "B"}]}]}]})",
                               "flow.json");
  }                          // the world goes without running destruction hooks
  UISignal::Send("c", "s");  // must not reach the destroyed graph
  SUCCEED();
  UISignalStream::ResetAll();
}

}  // namespace
}  // namespace ink::test
