/*
 * Routes each signal through a process-wide registry that holds one stream per pair of category
 * and name. A send looks the stream up or creates it, runs the sent observers, then calls the
 * stream's receivers. The registry owns the streams, so pointers from Find, Get or All are valid
 * only until ResetAll.
 */
#include "engine/ui/ui_signal.h"

#include <algorithm>
#include <map>

namespace ink {
namespace {

// Ids start at 1 and next is not reset when the list is cleared, so an old id, or 0, removes
// nothing.
template <class F>
struct Handlers {
  std::vector<std::pair<int, F>> list;
  int next = 1;
  int Add(F f) {
    list.emplace_back(next, std::move(f));
    return next++;
  }
  void Remove(int id) {
    std::erase_if(list, [id](auto& h) { return h.first == id; });
  }
};

struct Registry {
  std::map<std::pair<std::string, std::string>, std::unique_ptr<UISignalStream>, std::less<>>
      streams;
  // Non-owning pointers; the map is sorted by key, so creation order is kept here.
  std::vector<UISignalStream*> order;
  Handlers<std::function<void(UISignalStream&)>> added;
  Handlers<std::function<void(const UISignal&)>> sent;
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

void UISignal::Send(std::string_view category, std::string_view name, std::string_view message) {
  UISignalStream::Get(category, name).Send(message);
}

void UISignalStream::Connect(const std::shared_ptr<UISignalReceiver>& receiver) {
  if (receiver) receivers_.push_back(receiver);
}

void UISignalStream::Disconnect(const UISignalReceiver* receiver) {
  // Also sweeps out receivers that have died, and drops both connections of a receiver connected
  // twice.
  std::erase_if(receivers_, [receiver](const std::weak_ptr<UISignalReceiver>& w) {
    auto p = w.lock();
    return !p || p.get() == receiver;
  });
}

int UISignalStream::ReceiverCount() const {
  return static_cast<int>(
      std::count_if(receivers_.begin(), receivers_.end(), [](auto& w) { return !w.expired(); }));
}

void UISignalStream::Send(std::string_view message) {
  UISignal s{category_, name_, std::string(message)};
  auto observers = Reg().sent.list;  // an observer may add or remove observers
  for (auto& [id, f] : observers) f(s);
  // Receivers connected by what a receiver does join from the next signal on.
  std::vector<std::shared_ptr<UISignalReceiver>> now;
  // Locking happens after the observers ran, so a receiver that one of them connected gets this
  // signal. The shared pointers keep receivers alive through the loop: one disconnected by an
  // earlier receiver is still called.
  for (auto& w : receivers_)
    if (auto p = w.lock()) now.push_back(std::move(p));
  std::erase_if(receivers_, [](auto& w) { return w.expired(); });
  for (auto& r : now) r->Receive(s);
}

UISignalStream* UISignalStream::Find(std::string_view category, std::string_view name) {
  auto& streams = Reg().streams;
  auto it = streams.find(std::make_pair(std::string(category), std::string(name)));
  return it == streams.end() ? nullptr : it->second.get();
}

UISignalStream& UISignalStream::Get(std::string_view category, std::string_view name) {
  if (UISignalStream* s = Find(category, name)) return *s;
  Registry& r = Reg();
  auto stream = std::make_unique<UISignalStream>(std::string(category), std::string(name));
  UISignalStream& ref = *stream;
  // Stored before the handlers run, so a handler asking for the same names finds this stream
  // instead of creating another.
  r.streams[{ref.Category(), ref.Name()}] = std::move(stream);
  r.order.push_back(&ref);
  auto handlers = r.added.list;  // a handler may subscribe further handlers
  for (auto& [id, h] : handlers) h(ref);
  return ref;
}

std::vector<UISignalStream*> UISignalStream::All() {
  return Reg().order;
}

int UISignalStream::AddStreamAddedHandler(std::function<void(UISignalStream&)> handler) {
  return Reg().added.Add(std::move(handler));
}

void UISignalStream::RemoveStreamAddedHandler(int id) {
  Reg().added.Remove(id);
}

int UISignalStream::AddSentObserver(std::function<void(const UISignal&)> observer) {
  return Reg().sent.Add(std::move(observer));
}

void UISignalStream::RemoveSentObserver(int id) {
  Reg().sent.Remove(id);
}

void UISignalStream::ResetAll() {
  Registry& r = Reg();
  r.added.list.clear();
  r.sent.list.clear();
  // Cleared before the map frees the streams that these pointers refer to.
  r.order.clear();
  r.streams.clear();
}

}  // namespace ink
