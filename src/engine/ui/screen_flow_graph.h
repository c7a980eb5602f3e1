#pragma once
// The flow of screens: named nodes, each showing its screen object (the others are hidden),
// and transitions taken when a signal is sent. The graph watches every sent signal without
// creating streams, so it never makes a stream exist before the listeners that want it.
// In a scene:
//   {"type": "ScreenFlowGraph", "startNode": "Menu",
//    "nodes": [{"name": "Menu", "screen": {"object": "Canvas/Menu"}},
//              {"name": "Game", "screen": {"object": "Canvas/Game"}}],
//    "transitions": [{"from": "Levels", "category": "Geral", "signal": "GoToGame", "to": "Game"},
//                    {"category": "UIGameListeners", "signal": "CloseGameplay", "to": "Menu"}]}
// A transition without "from" applies from any node; the first that matches is taken.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ink {

class SceneObject;
struct UISignal;

class ScreenFlowGraph : public Component {
  INK_OBJECT(ScreenFlowGraph, Component)
 public:
  struct Node {
    std::string name;
    Ref<SceneObject> screen;  // may be none
  };
  struct Transition {
    std::string from;  // empty: any node
    std::string category;
    std::string signal;
    std::string to;
  };

  std::vector<Node> nodes;
  std::vector<Transition> transitions;
  std::string startNode;  // empty: the first node
  /// Raised after the active node changed, with the new node's name.
  BoundEvent onNodeChanged;

  void Serialize(Fields& f) override;
  void OnCreated() override;
  void OnDestroyed() override;

  /// The active node's name; empty before the graph is created or when it has no nodes.
  const std::string& ActiveNodeName() const { return active_; }
  /// Makes `node` active (screens follow, the event is raised); an unknown name is logged and
  /// changes nothing, as does the active node's own name.
  void GoTo(std::string node);
  /// Returns to the node that was active before the last change; false when there is none.
  bool Back();
  /// Takes the first transition matching the active node and the signal; false when none.
  bool Apply(const UISignal& signal);
  bool HasNode(const std::string& name) const;

 private:
  void Enter(const std::string& node, bool remember);
  void ShowScreens() const;

  std::string active_;
  std::vector<std::string> history_;
  int observer_ = 0;
};

}  // namespace ink
