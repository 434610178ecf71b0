// Steps every running action once per frame, node by node in the order the nodes first got
// an action, and on each node in the order its actions were started. Safe against actions
// whose end removes their own node, its parent, or other actions.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action.h"

namespace engine {

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAll();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Actions of nodes outside the running scene wait; an action added during this call
    // takes its first step in the next frame.
    void update(float dt);

  private:
    struct Element {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool removed = false;
        // Where it stands in _order.
        size_t slot = 0;
    };

    Element* find(const Node* target) const;
    // After a frame: drops the stopped actions and the nodes left with none.
    void prune();
    // Forgets a node between frames, leaving a hole in _order.
    void drop(Element* element);
    void compact();

    std::unordered_map<const Node*, std::unique_ptr<Element>> _elements;
    // Nodes in the order they first got an action; null where one has gone.
    std::vector<Element*> _order;
    size_t _holes = 0;
    bool _updating = false;
    bool _needsPrune = false;
};

}  // namespace engine
