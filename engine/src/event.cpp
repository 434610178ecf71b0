/*
 * Keeps the registered listeners and passes touch, key and custom events to them. Each new event
 * asks for a sorted snapshot: negative fixed priorities, then scene-graph listeners from the top
 * down, then the other fixed priorities. A touch is remembered as a claim, under its id, by the
 * listeners that accepted its start, and its later moves and its end go to those listeners alone.
 * Removal only clears a flag; prune erases flagged entries once no dispatch is running, so
 * callbacks may add or remove listeners freely.
 */
#include "engine/event.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {
namespace {

// Positions of the running scene's nodes in drawing order: a node draws after its children
// of negative z and before the others, so a higher number is nearer the top.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // Relies on the children being sorted by z, since the first loop stops at the first
    // non-negative one. With children at z -1 and 0, the numbers are 0 for the first child, 1 for
    // the node and 2 for the second child.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], order, next);
}

}  // namespace

TouchListener* TouchListener::create() {
    return createAutoreleased<TouchListener>();
}
KeyListener* KeyListener::create() {
    return createAutoreleased<KeyListener>();
}

CustomListener* CustomListener::create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback) {
    return createAutoreleased<CustomListener>(eventName, std::move(callback));
}

bool CustomListener::init(const std::string& eventName,
                          std::function<void(EventCustom*)> callback) {
    _eventName = eventName;
    _callback = std::move(callback);
    return true;
}

EventDispatcher::~EventDispatcher() {
    // Listeners can outlive the dispatcher through other references, so their flag and node
    // pointer are cleared, not just the list.
    removeAllListeners();
}

void EventDispatcher::addListener(EventListener* listener, Node* node) {
    // A listener holds one registration at a time; adding it again is ignored until it has been
    // removed.
    if (!listener || listener->_registered || !node)
        return;
    listener->_registered = true;
    listener->_node = node;
    listener->_serial = _nextSerial++;
    _listeners.emplace_back(listener);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->_registered)
        return;
    listener->_registered = true;
    listener->_node = nullptr;
    // Zero is stored as 1, so such a listener runs after the scene-graph ones and ties with those
    // given 1.
    listener->_fixedPriority = priority == 0 ? 1 : priority;
    listener->_serial = _nextSerial++;
    _listeners.emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->_registered)
        return;
    listener->_registered = false;
    listener->_node = nullptr;
    prune();
}

void EventDispatcher::removeListenersForNode(Node* node, bool recursive) {
    if (!node)
        return;
    // Only flags change in this loop. The recursive calls below may erase from the same vector, so
    // they must not start until the iteration is over.
    for (auto& listener : _listeners) {
        if (listener->_registered && listener->_node == node) {
            listener->_registered = false;
            listener->_node = nullptr;
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren())
            removeListenersForNode(child, true);
    }
    prune();
}

void EventDispatcher::removeAllListeners() {
    for (auto& listener : _listeners) {
        listener->_registered = false;
        listener->_node = nullptr;
    }
    // Dropping the claims means touches in progress get no further move, end or cancel callbacks.
    _claims.clear();
    prune();
}

void EventDispatcher::prune() {
    // Dispatches can nest. Flagged entries stay in the list until the outermost one has brought
    // the count back to zero and calls prune itself.
    if (_dispatching > 0)
        return;
    std::erase_if(_listeners, [](const RefPtr<EventListener>& l) { return !l->_registered; });
}

size_t EventDispatcher::listenerCount() const {
    // Skips entries that are flagged as removed but still wait for prune, so the count is right
    // even inside a callback.
    return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(),
                                             [](const auto& l) { return l->_registered; }));
}

bool EventDispatcher::canHear(const EventListener* listener) {
    // Fixed-priority listeners have no node and need only be registered and enabled; the others
    // also fall silent while their node is not running.
    return listener->_registered && listener->_enabled &&
           (!listener->_node || listener->_node->isRunning());
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Kind kind) const {
    std::vector<RefPtr<EventListener>> before, graph, after;
    for (const auto& listener : _listeners) {
        if (listener->_kind != kind || !canHear(listener.get()))
            continue;
        if (!listener->_node) {
            (listener->_fixedPriority < 0 ? before : after).push_back(listener);
        } else {
            graph.push_back(listener);
        }
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    // The list is in registration order and the sort is stable, so equal priorities run in the
    // order they were added.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    if (!graph.empty()) {
        std::unordered_map<const Node*, int> order;
        int next = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            numberInDrawOrder(scene, order, next);
        }
        auto rank = [&](const RefPtr<EventListener>& l) {
            // Nodes outside the running scene get -1 and sort behind those in it. Without a
            // running scene all tie at -1 and the newest listener comes first.
            auto it = order.find(l->_node);
            return it == order.end() ? -1 : it->second;
        };
        // Topmost node first; on one node, the listener added last first.
        std::stable_sort(graph.begin(), graph.end(), [&](const auto& a, const auto& b) {
            const int ra = rank(a), rb = rank(b);
            return ra != rb ? ra > rb : a->_serial > b->_serial;
        });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    // An id that starts again while still claimed has its old touch cancelled first, so its
    // listeners see an end to it.
    if (_claims.count(id))
        finishTouch(id, location, true);
    Claim claim;
    claim.touch._id = id;
    claim.touch._location = claim.touch._previous = claim.touch._start = location;

    ++_dispatching;
    // The snapshot holds references, so a listener removed by a callback stays alive through the
    // loop. One added by a callback is not in it and waits for the next event.
    for (auto& listener : ordered(EventListener::Kind::Touch)) {
        auto* touch = static_cast<TouchListener*>(listener.get());
        // Checked again although ordered filtered already: an earlier callback may have removed or
        // disabled this listener or stopped its node.
        if (!canHear(touch) || !touch->onTouchBegan)
            continue;
        if (!touch->onTouchBegan(&claim.touch))
            continue;
        // Returning true claims the touch. Without swallowing, listeners further down are still
        // asked, so several can share one touch.
        claim.listeners.emplace_back(touch);
        if (touch->isSwallowTouches())
            break;
    }
    --_dispatching;
    if (!claim.listeners.empty())
        _claims[id] = std::move(claim);
    prune();
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) {
    auto it = _claims.find(id);
    if (it == _claims.end())
        return;
    it->second.touch._previous = it->second.touch._location;
    it->second.touch._location = location;
    // Work on copies: a callback may end or cancel this very touch, which erases the map entry the
    // iterator points to.
    Touch touch = it->second.touch;
    auto listeners = it->second.listeners;
    ++_dispatching;
    for (auto& listener : listeners) {
        if (canHear(listener.get()) && listener->onTouchMoved)
            listener->onTouchMoved(&touch);
    }
    --_dispatching;
    prune();
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) {
    finishTouch(id, location, false);
}

void EventDispatcher::cancelAllTouches() {
    // Starts from begin() every round because callbacks can change the map. finishTouch erases the
    // entry before calling anyone, so each round makes progress.
    while (!_claims.empty()) {
        auto it = _claims.begin();
        finishTouch(it->first, it->second.touch._location, true);
    }
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
    auto it = _claims.find(id);
    if (it == _claims.end())
        return;
    // The claim leaves the map before any callback runs, so a nested call for the same id finds
    // nothing and the touch is not finished twice.
    Claim claim = std::move(it->second);
    _claims.erase(it);
    claim.touch._previous = claim.touch._location;
    claim.touch._location = location;
    ++_dispatching;
    for (auto& listener : claim.listeners) {
        if (!canHear(listener.get()))
            continue;
        auto& hook = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
        if (hook)
            hook(&claim.touch);
    }
    --_dispatching;
    prune();
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    ++_dispatching;
    for (auto& listener : ordered(EventListener::Kind::Key)) {
        auto* key = static_cast<KeyListener*>(listener.get());
        if (canHear(key) && key->onKeyPressed)
            key->onKeyPressed(keyCode);
    }
    --_dispatching;
    prune();
}

void EventDispatcher::dispatchKeyReleased(int keyCode) {
    ++_dispatching;
    for (auto& listener : ordered(EventListener::Kind::Key)) {
        auto* key = static_cast<KeyListener*>(listener.get());
        if (canHear(key) && key->onKeyReleased)
            key->onKeyReleased(keyCode);
    }
    --_dispatching;
    prune();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // One event object on the stack serves all listeners in turn, so a callback must not keep the
    // pointer after it returns.
    EventCustom event(eventName, userData);
    ++_dispatching;
    for (auto& listener : ordered(EventListener::Kind::Custom)) {
        auto* custom = static_cast<CustomListener*>(listener.get());
        // ordered sorts by kind only; the name is matched here, so listeners for other names are
        // passed over.
        if (canHear(custom) && custom->_eventName == eventName && custom->_callback) {
            custom->_callback(&event);
        }
    }
    --_dispatching;
    prune();
}

}  // namespace engine
