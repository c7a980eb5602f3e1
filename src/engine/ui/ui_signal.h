#pragma once
// Named user-interface signals. A signal travels on the stream of its category and name; the
// stream is created the first time anything sends on it or looks it up, and its creation is
// announced to every handler of the class-level stream-added event. Receivers connected to a
// stream get each signal sent on it, synchronously inside Send, in connection order. Main
// thread only. An exception thrown by a receiver propagates out of Send.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

struct UISignal {
  std::string category;
  std::string name;
  std::string message;

  /// Sends `message` on the stream (category, name), creating the stream if need be.
  static void Send(std::string_view category, std::string_view name, std::string_view message = "");
};

/// Something that reacts to signals; connect it to streams. Held by shared pointer: a stream
/// drops a receiver that no longer exists.
class UISignalReceiver {
 public:
  explicit UISignalReceiver(std::function<void(const UISignal&)> onSignal)
      : onSignal_(std::move(onSignal)) {}
  void Receive(const UISignal& s) const {
    if (onSignal_) onSignal_(s);
  }

 private:
  std::function<void(const UISignal&)> onSignal_;
};

class UISignalStream {
 public:
  const std::string& Category() const { return category_; }
  const std::string& Name() const { return name_; }

  /// Connects a receiver; a receiver connected twice receives twice.
  void Connect(const std::shared_ptr<UISignalReceiver>& receiver);
  void Disconnect(const UISignalReceiver* receiver);
  int ReceiverCount() const;
  /// Delivers the signal to every receiver connected when the send began.
  void Send(std::string_view message = "");

  /// The stream of (category, name), created and announced when it does not exist yet.
  static UISignalStream& Get(std::string_view category, std::string_view name);
  /// The stream if it exists; never creates one.
  static UISignalStream* Find(std::string_view category, std::string_view name);
  /// Every stream, in creation order.
  static std::vector<UISignalStream*> All();

  /// The class-level event announcing each new stream; returns an id for removal.
  static int AddStreamAddedHandler(std::function<void(UISignalStream&)> handler);
  static void RemoveStreamAddedHandler(int id);
  /// Observers of every signal sent on any stream (reports, the screen-flow graph), called
  /// before the stream's receivers. Observing creates no stream.
  static int AddSentObserver(std::function<void(const UISignal&)> observer);
  static void RemoveSentObserver(int id);

  /// Forgets every stream, handler and observer (between tests, between runs).
  static void ResetAll();

  UISignalStream(std::string category, std::string name)
      : category_(std::move(category)), name_(std::move(name)) {}

 private:
  std::string category_;
  std::string name_;
  std::vector<std::weak_ptr<UISignalReceiver>> receivers_;
};

}  // namespace ink
