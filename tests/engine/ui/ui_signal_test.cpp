/*
 * Checks how a signal travels from a send, by category and name, to the receivers connected to
 * that stream, and to the handlers and observers that watch the registry as a whole. The registry
 * is static and would outlive a test, so the fixture resets it on both sides; that is what lets
 * tests reuse stream names and expect exact counts. Receivers built by the fixture append to one
 * shared list, so a single comparison shows who heard what and in which order.
 */
#include "engine/ui/ui_signal.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/ui_fixture.h"

namespace ink::test {
namespace {

class SignalTest : public UITest {
 protected:
  // The receiver captures this, so it must not hear a signal after the test object is gone. An
  // empty message still leaves the last slash, as in a:Gameplay/OnLose/.
  std::shared_ptr<UISignalReceiver> Recorder(std::string tag) {
    return std::make_shared<UISignalReceiver>([this, tag](const UISignal& s) {
      got.push_back(tag + ":" + s.category + "/" + s.name + "/" + s.message);
    });
  }
  std::vector<std::string> got;
};

TEST_F(SignalTest, StreamsAreCreatedOnFirstUseAndAnnouncedOnce) {
  std::vector<std::string> announced;
  UISignalStream::AddStreamAddedHandler([&](UISignalStream& s) {
    announced.push_back(s.Category() + "/" + s.Name());
    // The new stream can be looked up from the handler without being made again.
    EXPECT_EQ(&UISignalStream::Get(s.Category(), s.Name()), &s);
  });
  // Find must not create the stream, or the Send below would have nothing new to announce.
  EXPECT_EQ(UISignalStream::Find("Gameplay", "OnWin"), nullptr);
  UISignal::Send("Gameplay", "OnWin");
  UISignalStream& lookedUp = UISignalStream::Get("Geral", "GoToGame");
  UISignal::Send("Gameplay", "OnWin");
  EXPECT_EQ(&UISignalStream::Get("Geral", "GoToGame"), &lookedUp);
  UISignalStream::Get("gameplay", "OnWin");  // names are case-sensitive: another stream
  EXPECT_EQ(announced,
            (std::vector<std::string>{"Gameplay/OnWin", "Geral/GoToGame", "gameplay/OnWin"}));
  EXPECT_EQ(UISignalStream::All().size(), 3u);
}

TEST_F(SignalTest, ReceiversGetEverySignalOfTheirStreamsInConnectionOrder) {
  auto a = Recorder("a"), b = Recorder("b");
  UISignalStream& win = UISignalStream::Get("Gameplay", "OnWin");
  win.Connect(b);
  win.Connect(a);
  win.Connect(b);  // connected twice: receives twice
  UISignalStream::Get("Gameplay", "OnLose").Connect(a);
  UISignal::Send("Gameplay", "OnWin", "m1");
  UISignal::Send("Gameplay", "OnLose");
  UISignal::Send("Gameplay", "OnTipShowed");
  EXPECT_EQ(got, (std::vector<std::string>{"b:Gameplay/OnWin/m1", "a:Gameplay/OnWin/m1",
                                           "b:Gameplay/OnWin/m1", "a:Gameplay/OnLose/"}));
}

TEST_F(SignalTest, AStreamCreatedBeforeASubscriberIsNeverAnnouncedToIt) {
  UISignalStream::Get("UIGameListeners", "RestartLevel");
  auto r = Recorder("late");
  // RestartLevel already exists, so the handler runs only for ShowTip, which the Send itself
  // creates; it connects the receiver in time for that same signal.
  UISignalStream::AddStreamAddedHandler([r](UISignalStream& s) { s.Connect(r); });
  UISignal::Send("UIGameListeners", "RestartLevel");
  UISignal::Send("UIGameListeners", "ShowTip");
  EXPECT_EQ(got, std::vector<std::string>{"late:UIGameListeners/ShowTip/"});
}

TEST_F(SignalTest, GoneReceiversAreDroppedAndLateConnectionsWaitForTheNextSignal) {
  UISignalStream& s = UISignalStream::Get("C", "N");
  auto keep = Recorder("keep");
  {
    auto gone = Recorder("gone");
    // The stream does not keep its receivers alive: three get connected, but this one dies with
    // the block, so two are counted.
    s.Connect(gone);
  }
  auto joiner = Recorder("joiner");
  // Connects joiner while signal 1 is being delivered, so joiner first hears 2. It is disconnected
  // before signal 2, which would otherwise connect joiner again.
  auto connecting = std::make_shared<UISignalReceiver>([&](const UISignal&) { s.Connect(joiner); });
  s.Connect(connecting);
  s.Connect(keep);
  EXPECT_EQ(s.ReceiverCount(), 2);
  s.Send("1");
  EXPECT_EQ(got, std::vector<std::string>{"keep:C/N/1"});
  s.Disconnect(connecting.get());
  s.Send("2");
  EXPECT_EQ(got, (std::vector<std::string>{"keep:C/N/1", "keep:C/N/2", "joiner:C/N/2"}));
}

TEST_F(SignalTest, AFailingReceiverStopsTheSendAndTheErrorReachesTheSender) {
  UISignalStream& s = UISignalStream::Get("C", "N");
  auto fails = std::make_shared<UISignalReceiver>(
      [](const UISignal&) { throw std::runtime_error("listener failed"); });
  auto after = Recorder("after");
  // The throwing receiver has to come first; the other way round, "after" would record the signal
  // before the throw.
  s.Connect(fails);
  s.Connect(after);
  EXPECT_THROW(s.Send(), std::runtime_error);
  EXPECT_TRUE(got.empty());
}

TEST_F(SignalTest, ObserversSeeEverySignalWithoutCreatingStreams) {
  std::vector<std::string> seen;
  int id = UISignalStream::AddSentObserver(
      [&](const UISignal& s) { seen.push_back(s.category + "/" + s.name + "/" + s.message); });
  // Checked before the first send, because a send creates its stream.
  EXPECT_TRUE(UISignalStream::All().empty());
  UISignal::Send("Geral", "GoToGame", "hi");
  UISignalStream::RemoveSentObserver(id);
  UISignal::Send("Geral", "GoToGame");
  EXPECT_EQ(seen, std::vector<std::string>{"Geral/GoToGame/hi"});
}

}  // namespace
}  // namespace ink::test
