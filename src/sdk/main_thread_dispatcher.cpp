#include "sdk/main_thread_dispatcher.h"

#include <deque>
#include <memory>
#include <mutex>

namespace sdk {

INK_TYPE(MainThreadDispatcher, ink::Component) {}

namespace {

// The routine an entry starts; shared so that the entry can be copied into the queue.
using Entry = std::shared_ptr<ink::Routine>;

struct Queue {
  std::recursive_mutex lock;
  std::deque<Entry> entries;
};

// Never destroyed: a worker or timer thread may post until the process ends, and nothing is
// drained or discarded at exit.
Queue& TheQueue() {
  static Queue* queue = new Queue;
  return *queue;
}

void Append(Entry entry) {
  Queue& q = TheQueue();
  std::lock_guard guard(q.lock);
  q.entries.push_back(std::move(entry));
}

}  // namespace

ink::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
  action();  // an absent action fails here, inside the routine
  co_await ink::NextFrame();
}

void MainThreadDispatcher::Enqueue(ink::Routine routine) {
  Append(std::make_shared<ink::Routine>(std::move(routine)));
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  Post(std::move(action));
}

void MainThreadDispatcher::Post(std::function<void()> action) {
  Append(std::make_shared<ink::Routine>(ActionWrapper(std::move(action))));
}

std::future<void> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> result = done->get_future();
  Post([done, action = std::move(action)] {
    try {
      action();
      done->set_value();
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  return result;
}

void MainThreadDispatcher::OnFrame() {
  Queue& q = TheQueue();
  std::lock_guard guard(q.lock);
  // Routines go to the registered dispatcher, so a duplicate about to be removed never cuts a
  // routine short.
  MainThreadDispatcher* runner = Current() ? Current() : this;
  while (!q.entries.empty()) {
    Entry entry = std::move(q.entries.front());
    q.entries.pop_front();
    runner->StartRoutine(std::move(*entry));
  }
}

void MainThreadDispatcher::ClearQueueForTests() {
  Queue& q = TheQueue();
  std::lock_guard guard(q.lock);
  q.entries.clear();
}

size_t MainThreadDispatcher::QueuedCount() {
  Queue& q = TheQueue();
  std::lock_guard guard(q.lock);
  return q.entries.size();
}

}  // namespace sdk
