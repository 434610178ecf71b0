/*
 * Steps the actions attached to nodes, one list per node, visited in the order the nodes got their
 * first action. The map owns the elements, while _order holds raw pointers to them, with null
 * where one was dropped. While update() runs, removals just stop actions and set marks, so its
 * indexes stay valid, and prune() frees what was marked afterwards. Outside update() a removal
 * frees its entries at once.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAll();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _elements.find(target);
    return it == _elements.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target)
        return;
    Element* element = find(target);
    if (!element) {
        auto owned = std::make_unique<Element>();
        owned->target = target;
        owned->slot = _order.size();
        element = owned.get();
        _elements.emplace(target, std::move(owned));
        _order.push_back(element);
    }
    // Revives an element that removeAllActionsFromTarget() marked earlier in the same frame; its
    // stopped actions are still listed and go in prune().
    element->removed = false;
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->isRunning())
        return;
    Element* element = find(action->getTarget());
    action->stop();
    if (!element)
        return;
    if (_updating) {
        _needsPrune = true;
        return;
    }
    // Outside a frame only this node's list holds a stopped action.
    std::erase_if(element->actions, [](const RefPtr<Action>& a) { return !a->isRunning(); });
    // The list may have held the last reference, so action is not touched from here on.
    if (element->actions.empty())
        drop(element);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    // The return right after the removal matters: outside a frame removeAction() edits this very
    // list and may free the element.
    for (auto& action : element->actions) {
        if (action->isRunning() && action->getTag() == tag) {
            removeAction(action.get());
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element)
        return;
    // Stopping can run no game code, but a copy keeps the loop honest if it ever does.
    std::vector<RefPtr<Action>> running = element->actions;
    for (auto& action : running) {
        if (action->isRunning())
            action->stop();
    }
    element->removed = true;
    if (_updating)
        _needsPrune = true;
    else
        drop(element);
}

void ActionManager::removeAll() {
    // Targets are gathered first because, outside a frame, each removal punches a hole in _order
    // and may compact it.
    std::vector<Node*> targets;
    for (Element* element : _order) {
        if (element)
            targets.push_back(element->target);
    }
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

// Frees the element, so the caller's pointer dangles afterwards. Must not run during update(),
// whose indexes a compaction would shift. With five slots the third hole compacts, as 3 * 2 > 5.
void ActionManager::drop(Element* element) {
    _order[element->slot] = nullptr;
    ++_holes;
    _elements.erase(element->target);
    // Holes are squeezed out once they are half the list, so dropping stays cheap.
    if (_holes * 2 > _order.size())
        compact();
}

void ActionManager::compact() {
    std::erase(_order, nullptr);
    for (size_t i = 0; i < _order.size(); ++i)
        _order[i]->slot = i;
    _holes = 0;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target)) {
        for (const auto& action : element->actions) {
            if (action->isRunning() && action->getTag() == tag)
                return action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element)
        return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const auto& a) { return a->isRunning(); }));
}

void ActionManager::update(float dt) {
    _updating = true;
    // Taken up front, so a node that gets its first action during this frame waits for the next
    // one.
    const size_t targets = _order.size();
    for (size_t i = 0; i < targets; ++i) {
        Element* element = _order[i];
        if (!element || element->removed || !element->target->isRunning())
            continue;
        // The node may lose its last owner in one of its own actions; it goes after the loop.
        RefPtr<Node> keep(element->target);
        const size_t count = element->actions.size();
        for (size_t j = 0; j < count && !element->removed; ++j) {
            // A step may append to this list and move its storage, hence the index and a reference
            // of our own.
            RefPtr<Action> action = element->actions[j];
            if (!action->isRunning())
                continue;
            action->step(dt);
            // The step itself may have stopped the action, so it is asked again before being
            // finished here.
            if (action->isRunning() && action->isDone()) {
                action->stop();
                _needsPrune = true;
            }
        }
    }
    _updating = false;
    prune();
}

void ActionManager::prune() {
    if (!_needsPrune)
        return;
    _needsPrune = false;
    for (Element*& element : _order) {
        if (!element)
            continue;
        std::erase_if(element->actions, [](const RefPtr<Action>& a) { return !a->isRunning(); });
        // Erasing frees the element, so its slot is nulled through the reference before compact()
        // renumbers the rest.
        if (element->actions.empty() || element->removed) {
            _elements.erase(element->target);
            element = nullptr;
            ++_holes;
        }
    }
    compact();
}

}  // namespace engine
