// The signal dispatcher: which listener methods a signal reaches, in which order, and when a
// dispatch stops with an error.

#include "framework/ui_listeners.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/data_loader.h"
#include "engine/ui/popup.h"
#include "engine/ui/popup_link.h"
#include "framework/show_popup_link.h"
#include "framework/ui_listener.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

// Filled by the listener methods below, each before it does anything else, so a method that ran
// and then threw can be told from one that was never entered. It outlives a single test, which is
// why SetUp has to clear it.
std::vector<std::string> g_calls;

class AlphaListeners : public UIListener<AlphaListeners> {
  INK_OBJECT(AlphaListeners, Component)
 public:
  void RestartLevel() { g_calls.push_back(Object().Name() + ".RestartLevel"); }
  void Twin() { g_calls.push_back("Twin"); }
  void WithArg(int) { g_calls.push_back("WithArg"); }
  void Fail() {
    g_calls.push_back(Object().Name() + ".Fail");
    // Depends on the object's name, so a second listener of this class can show whether the walk
    // went on: if it had, that listener's own entry would follow "A1.Fail".
    if (Object().Name() == "A1") throw std::runtime_error("boom");
  }
  void Grow();
};

class BetaListeners : public UIListener<BetaListeners> {
  INK_OBJECT(BetaListeners, Component)
 public:
  void RestartLevel() { g_calls.push_back(Object().Name() + ".RestartLevel"); }
  void Ping() { g_calls.push_back(Object().Name() + ".Ping"); }
};

// Adds a listener while the dispatcher is still walking its list. The new component registers
// itself as it is added, so the list changes in the middle of the walk.
void AlphaListeners::Grow() {
  g_calls.push_back("Grow");
  Object().GetWorld().CreateObject("B1")->AddComponent<BetaListeners>();
}

}  // namespace

INK_TYPE(AlphaListeners, Component) {
  b.Method("RestartLevel", &AlphaListeners::RestartLevel);
  b.Method("Twin", &AlphaListeners::Twin);
  // Puts a second method with the same signature under the name "Twin". The lookup becomes
  // ambiguous, so the dispatch throws and neither method runs, which is why the Twin case expects
  // an empty call list.
  b.Method("Twin", &AlphaListeners::RestartLevel);
  b.Method("WithArg", &AlphaListeners::WithArg);
  b.Method("Fail", &AlphaListeners::Fail);
  b.Method("Grow", &AlphaListeners::Grow);
}
INK_TYPE(BetaListeners, Component) {
  b.Method("RestartLevel", &BetaListeners::RestartLevel);
  b.Method("Ping", &BetaListeners::Ping);
}

namespace {

class UIListenersTest : public test::WorldTest {
 protected:
  // Streams are reached through static functions and keep their receivers, so they are reset
  // before each test. Without that, the ReceiverCount checks and the test about a stream older
  // than its dispatcher would depend on which tests ran earlier.
  void SetUp() override {
    WorldTest::SetUp();
    UISignalStream::ResetAll();
    g_calls.clear();
  }
  void TearDown() override {
    WorldTest::TearDown();
    UISignalStream::ResetAll();
  }
  // Call this before MakeListener. A listener that finds no dispatcher creates one of its own, and
  // listeners then register with that one.
  UIListeners* MakeDispatcher(const std::string& name = "Dispatcher") {
    return world->CreateObject(name)->AddComponent<UIListeners>();
  }
  template <class T>
  T* MakeListener(const std::string& name) {
    // The component registers as it is added, so the order of these calls in a test is the order
    // in which a signal reaches the listeners.
    return world->CreateObject(name)->AddComponent<T>();
  }
};

// The calls field is compared exactly even when throws is set; it then holds whatever ran before
// the error, such as "A1.Fail".
struct DispatchCase {
  std::string category;
  std::string name;
  std::vector<std::string> calls;
  bool throws = false;
};

// GoogleTest finds this overload through the struct's namespace and uses it in failure messages;
// without it a failing case would be printed as raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) {
  *os << c.category << "." << c.name;
}

class DispatchRules : public UIListenersTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchRules, CallsExactlyTheNamedMethodOfTheNamedClass) {
  const DispatchCase& c = GetParam();
  MakeDispatcher();
  MakeListener<AlphaListeners>("A1");
  MakeListener<BetaListeners>("B1");
  if (c.throws) {
    // The throwing cases fail for different reasons (an ambiguous name, a missing argument, an
    // exception from the method itself), so just their common base class is asked for.
    EXPECT_THROW(UISignal::Send(c.category, c.name), std::exception);
  } else {
    UISignal::Send(c.category, c.name);
  }
  EXPECT_EQ(g_calls, c.calls);
}

// A1 and B1 both have RestartLevel, so the first two rows prove that the category picks the class.
// Twin and WithArg are refused before the call and leave no entry, while Fail is entered and
// leaves one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchRules,
    ::testing::Values(
        DispatchCase{"AlphaListeners", "RestartLevel", {"A1.RestartLevel"}},
        DispatchCase{"BetaListeners", "RestartLevel", {"B1.RestartLevel"}},
        DispatchCase{"BetaListeners", "Ping", {"B1.Ping"}},
        DispatchCase{"AlphaListeners", "Ping", {}},               // Beta's method, Alpha's class
        DispatchCase{"AlphaListeners", "restartlevel", {}},       // name in other letter case
        DispatchCase{"alphalisteners", "RestartLevel", {}},       // category in other letter case
        DispatchCase{"ink::AlphaListeners", "RestartLevel", {}},  // the short name only
        DispatchCase{"Gameplay", "OnWin", {}},                    // no listener class of that name
        DispatchCase{"AlphaListeners", "Missing", {}},
        DispatchCase{"AlphaListeners", "Twin", {}, true},     // two methods of one name
        DispatchCase{"AlphaListeners", "WithArg", {}, true},  // needs an argument
        DispatchCase{"AlphaListeners", "Fail", {"A1.Fail"}, true}),
    [](const auto& info) { return ::test::CaseName(info.param.category + "_" + info.param.name); });

TEST_F(UIListenersTest, ADuplicateIsCalledTooInRegistrationOrderUntilItIsDestroyed) {
  MakeDispatcher();
  MakeListener<AlphaListeners>("A2");
  MakeListener<AlphaListeners>("A1");  // a duplicate: registered, destroyed at the frame's end
  UISignal::Send("AlphaListeners", "RestartLevel");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A2.RestartLevel", "A1.RestartLevel"}));
  // Lets the pending destruction of the duplicate A1 happen. Until then it is a live listener and
  // is called like A2.
  Frames(1);
  g_calls.clear();
  UISignal::Send("AlphaListeners", "RestartLevel");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A2.RestartLevel"}));
  // The entry of the destroyed A1 stays in the list, so code that walks the list has to cope with
  // entries whose listener is gone.
  EXPECT_EQ(Singleton<UIListeners>::Instance()->listeners.size(), 2u) << "never removed";
}

TEST_F(UIListenersTest, AFailingCallStopsTheListenersAfterIt) {
  MakeDispatcher();
  MakeListener<AlphaListeners>("A1");
  MakeListener<AlphaListeners>("A3");
  // The exact type matters here: the method's own exception reaches the sender of the signal
  // without being wrapped in another one.
  EXPECT_THROW(UISignal::Send("AlphaListeners", "Fail"), std::runtime_error);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A1.Fail"}));
}

// A dispatcher attaches to streams as they are created and does not look back at existing ones.
// The receiver counts at the end show it: 1 for the stream made after it, 0 for the one made
// before.
TEST_F(UIListenersTest, AStreamCreatedBeforeTheDispatcherIsNeverHeard) {
  UISignalStream::Get("AlphaListeners", "RestartLevel");
  MakeDispatcher();
  MakeListener<AlphaListeners>("A1");
  UISignal::Send("AlphaListeners", "RestartLevel");
  EXPECT_TRUE(g_calls.empty());
  UISignal::Send("AlphaListeners", "Missing", "any message");  // a newer stream is heard
  // Still empty for another reason than above: the dispatcher did hear this signal, but the class
  // has no method called "Missing".
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(UISignalStream::Find("AlphaListeners", "Missing")->ReceiverCount(), 1);
  EXPECT_EQ(UISignalStream::Find("AlphaListeners", "RestartLevel")->ReceiverCount(), 0);
}

TEST_F(UIListenersTest, AListenerMadeBeforeAnyDispatcherCreatesItAndComesFirst) {
  AlphaListeners* a = MakeListener<AlphaListeners>("A1");
  ASSERT_NE(world->FindByPath("/UIListeners_AutoCreated"), nullptr);
  UIListeners* d = Singleton<UIListeners>::Instance();
  ASSERT_EQ(d->listeners.size(), 1u);
  EXPECT_EQ(d->listeners[0].Get(), a);
  UISignal::Send("AlphaListeners", "RestartLevel");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A1.RestartLevel"}));
}

// Both dispatchers attach to the stream, hence two receivers. Listeners register with one
// dispatcher alone, here D1, so D2 walks an empty list and A1 is not called twice.
TEST_F(UIListenersTest, ASecondDispatcherHearsStreamsButListsNobody) {
  UIListeners* first = MakeDispatcher("D1");
  UIListeners* second = MakeDispatcher("D2");
  MakeListener<AlphaListeners>("A1");
  UISignal::Send("AlphaListeners", "RestartLevel");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A1.RestartLevel"})) << "called once, by D1";
  EXPECT_EQ(first->listeners.size(), 1u);
  EXPECT_TRUE(second->listeners.empty());
  EXPECT_EQ(UISignalStream::Find("AlphaListeners", "RestartLevel")->ReceiverCount(), 2);
}

TEST_F(UIListenersTest, AListenerRegisteredDuringTheWalkEndsTheDispatchWithAnError) {
  MakeDispatcher();
  MakeListener<AlphaListeners>("A1");
  EXPECT_THROW(UISignal::Send("AlphaListeners", "Grow"), CallError);
  // Grow makes its entry before it creates B1, so it is listed although the dispatch ends in an
  // error.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Grow"}));
}

TEST_F(UIListenersTest, ADestroyedListenerIsSkipped) {
  MakeDispatcher();
  AlphaListeners* a = MakeListener<AlphaListeners>("A1");
  MakeListener<BetaListeners>("B1");
  world->Destroy(&a->Object());
  // Destruction takes effect during the frame. Afterwards the dead entry still stands ahead of B1
  // in the list, and the second signal shows that it does not keep B1 from being called.
  Frames(1);
  UISignal::Send("AlphaListeners", "RestartLevel");
  UISignal::Send("BetaListeners", "Ping");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B1.Ping"}));
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

using ShowPopupLinkTest = test::WorldTest;

TEST_F(ShowPopupLinkTest, ShowsThePopupTheLinkNamesAndNothingForAnUnknownOne) {
  DataLoader::AddTemplateText(R"({"name": "Hello", "components": [{"type": "Popup"}]})", "Hello",
                              "Hello.json", db);
  PopupLink hello, nowhere;
  hello.TemplateName = "Hello";
  nowhere.TemplateName = "Nowhere";
  ShowPopupLink show;
  show.Show(&hello);
  ASSERT_EQ(Popup::Visible().size(), 1u);
  EXPECT_EQ(Popup::Visible()[0]->TemplateName(), "Hello");
  show.Show(&nowhere);
  show.Show(nullptr);
  EXPECT_EQ(Popup::Visible().size(), 1u);
  // Counts over all three calls: the unknown template gives the single warning, so the null link
  // is ignored without a message.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "the unknown template is reported";
}

}  // namespace
}  // namespace ink
