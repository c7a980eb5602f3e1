// The SDK's process-wide state joins the engine's reset in every binary that links the SDK.

#include "sdk/main_thread_dispatcher.h"
#include "support/engine_statics.h"

namespace {

const bool kAdded = [] {
  ink::test::AddStaticsReset([] { sdk::MainThreadDispatcher::ClearQueueForTests(); });
  return true;
}();

}  // namespace
