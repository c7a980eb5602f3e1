/*
 * Runs a graph of named screens in which one node is active and its screen is shown. Signals reach
 * Apply, which looks for a matching transition, while GoTo and Back are direct moves; all three
 * end in Enter. Enter changes active_, switches the screens and raises onNodeChanged. history_
 * holds the nodes left by forward moves, and Back takes them off again.
 */
#include "engine/ui/screen_flow_graph.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_signal.h"

namespace ink {

INK_TYPE(ScreenFlowGraph, Component) {
  b.Method("GoTo", &ScreenFlowGraph::GoTo);
  b.RawMethod("Back", 0, [](ScreenFlowGraph& g, const Value&) { g.Back(); });
}

void ScreenFlowGraph::Serialize(Fields& f) {
  Super::Serialize(f);
  // Reading again replaces the graph rather than adding to it.
  nodes.clear();
  transitions.clear();
  std::vector<std::string> names;
  f.List("nodes", [this, &names](Fields& item) {
    nodes.emplace_back();
    size_t i = nodes.size() - 1;
    item.Field("name", nodes[i].name);
    if (nodes[i].name.empty()) throw DataError(item.Where("name") + ": expected a node name");
    names.push_back(nodes[i].name);
    // Captures the index, not a reference, because adding further nodes can move the vector's
    // elements.
    item.ObjectRef("screen", [this, i](SceneObject* o) { nodes[i].screen = o; });
  });
  f.List("transitions", [this, &names](Fields& item) {
    Transition t;
    item.Field("from", t.from);
    item.Field("category", t.category);
    item.Field("signal", t.signal);
    item.Field("to", t.to);
    // Works only because the nodes were read first and filled names. An empty from is allowed and
    // matches whichever node is active.
    if (std::find(names.begin(), names.end(), t.to) == names.end())
      throw DataError(item.Where("to") + ": expected the name of a node of this graph");
    if (!t.from.empty() && std::find(names.begin(), names.end(), t.from) == names.end())
      throw DataError(item.Where("from") + ": expected the name of a node of this graph");
    transitions.push_back(std::move(t));
  });
  f.Field("startNode", startNode);
  f.Field("onNodeChanged", onNodeChanged);
}

bool ScreenFlowGraph::HasNode(const std::string& name) const {
  for (const Node& n : nodes)
    if (n.name == name) return true;
  return false;
}

void ScreenFlowGraph::OnCreated() {
  // The registry of signals outlives worlds; a world torn down without destruction hooks must
  // not leave it calling a graph that is gone.
  Ref<ScreenFlowGraph> self(this);
  observer_ = UISignalStream::AddSentObserver([self](const UISignal& s) {
    // A disabled or inactive graph ignores signals, and they are not kept for later.
    if (ScreenFlowGraph* g = self.Get(); g && g->IsActiveAndEnabled()) g->Apply(s);
  });
  // Without a start node the first node is used; an unknown name is logged and falls back the same
  // way. A graph with no nodes ends up with an empty active_.
  std::string start = startNode.empty() && !nodes.empty() ? nodes.front().name : startNode;
  if (!start.empty() && !HasNode(start)) {
    Log::Error("[ScreenFlowGraph] start node '" + start + "' is not a node of the graph");
    start = nodes.empty() ? "" : nodes.front().name;
  }
  // Set directly instead of through Enter, so starting up raises no onNodeChanged and leaves no
  // history.
  active_ = start;
  ShowScreens();
}

void ScreenFlowGraph::OnDestroyed() {
  // An observer_ of 0 means none is registered.
  if (observer_) UISignalStream::RemoveSentObserver(observer_);
  observer_ = 0;
}

void ScreenFlowGraph::ShowScreens() const {
  // Hide first, so a screen shared by two nodes ends up shown.
  for (const Node& n : nodes)
    if (n.name != active_ && n.screen) n.screen->SetActive(false);
  for (const Node& n : nodes)
    if (n.name == active_ && n.screen) n.screen->SetActive(true);
}

void ScreenFlowGraph::Enter(const std::string& node, bool remember) {
  // Going to the node already active adds no history and raises no event.
  if (node == active_) return;
  if (remember && !active_.empty()) history_.push_back(active_);
  active_ = node;
  ShowScreens();
  // Raised last, so handlers find the new node active and its screen shown.
  onNodeChanged.Invoke(Value(node));
}

void ScreenFlowGraph::GoTo(std::string node) {
  if (!HasNode(node)) {
    Log::Error("[ScreenFlowGraph] no node named '" + node + "'");
    return;
  }
  Enter(node, true);
}

bool ScreenFlowGraph::Back() {
  if (history_.empty()) return false;
  // Copied because pop_back destroys the entry.
  std::string previous = history_.back();
  history_.pop_back();
  // Not remembered, or a second Back would return to the node just left. After A, B, C, two calls
  // lead to B and then A.
  Enter(previous, false);
  return true;
}

bool ScreenFlowGraph::Apply(const UISignal& s) {
  for (const Transition& t : transitions) {
    if (!t.from.empty() && t.from != active_) continue;
    if (t.category != s.category || t.signal != s.name) continue;
    // The first match in data order wins, so a transition from a given node must stand before one
    // with an empty from for the same signal. The return leaves the loop at once, so one signal
    // makes at most one move here.
    Enter(t.to, true);
    return true;
  }
  return false;
}

}  // namespace ink
