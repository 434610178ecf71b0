/*
 * Delivers touches, keys, wheel turns and custom events to registered listeners, in an order drawn
 * from fixed priorities and from what lies on top in the scene. Each dispatch walks a sorted copy
 * made by ordered() and asks canHear() again before every call, so handlers may add, remove or
 * disable listeners meanwhile. Removal only unregisters while a dispatch runs; prune() erases the
 * entries once the outermost one ends. A touch is remembered in _claims from its beginning, and
 * its moves and end go just to the listeners that accepted it.
 */
#include "engine/event.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {
namespace {

// Where a child stands among its parent's children. Hearing is decided among a few listeners,
// so a walk up from each of them costs far less than numbering the whole scene.
size_t indexAmongSiblings(const Node* child) {
    const auto& siblings = child->getParent()->getChildren();
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), child) -
                               siblings.begin());
}

// A node's place in its parent's drawing, as a slot that orders it against the parent
// itself: child i takes 2i + 1, and the parent, which draws after its children of negative z
// and before the others, takes twice their number. Null stands for the parent.
size_t drawingSlot(const Node* parent, const Node* child) {
    // With children of z -1, 0 and 2 the slots are 1, 3 and 5, and the parent gets 2 * 1 = 2,
    // between the first and the second. The partition_point below relies on the children being
    // sorted by z.
    if (child)
        return 2 * indexAmongSiblings(child) + 1;
    const auto& children = parent->getChildren();
    const auto firstNotBelow = std::partition_point(
        children.begin(), children.end(), [](const Node* n) { return n->getLocalZOrder() < 0; });
    return 2 * static_cast<size_t>(firstNotBelow - children.begin());
}

size_t depthOf(const Node* node) {
    size_t depth = 0;
    for (; node->getParent(); node = node->getParent())
        ++depth;
    return depth;
}

// True when a is drawn before b, so b lies nearer the top; both belong to one tree.
bool drawnBefore(const Node* a, const Node* b) {
    // std::sort needs a strict order, so a node is never before itself.
    if (a == b)
        return false;
    size_t depthA = depthOf(a);
    size_t depthB = depthOf(b);
    // Each climbs to the common ancestor, remembering the child it came through.
    const Node* fromA = nullptr;
    const Node* fromB = nullptr;
    // The deeper node climbs first; once level, both climb together and meet at the common
    // ancestor. Nodes without one would run past their roots, so callers must compare within one
    // tree.
    for (; depthA > depthB; --depthA) {
        fromA = a;
        a = a->getParent();
    }
    for (; depthB > depthA; --depthB) {
        fromB = b;
        b = b->getParent();
    }
    while (a != b) {
        fromA = a;
        a = a->getParent();
        fromB = b;
        b = b->getParent();
    }
    // If one node is the other's ancestor, it never climbed and its "from" is null, so the
    // parent's own slot is compared with the child's.
    return drawingSlot(a, fromA) < drawingSlot(a, fromB);
}

const Node* rootOf(const Node* node) {
    while (node->getParent())
        node = node->getParent();
    return node;
}

}  // namespace

TouchListener* TouchListener::create() {
    return createAutoreleased<TouchListener>();
}
KeyListener* KeyListener::create() {
    return createAutoreleased<KeyListener>();
}
WheelListener* WheelListener::create() {
    return createAutoreleased<WheelListener>();
}

CustomListener* CustomListener::create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback) {
    return createAutoreleased<CustomListener>(eventName, std::move(callback));
}

// An empty callback is accepted here and skipped at dispatch.
bool CustomListener::init(const std::string& eventName,
                          std::function<void(EventCustom*)> callback) {
    _eventName = eventName;
    _callback = std::move(callback);
    return true;
}

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

// A listener already registered is left as it is, not moved to the new node. One added by a
// handler is not in the copy being walked, so it first hears the next event.
void EventDispatcher::addListener(EventListener* listener, Node* node) {
    if (!listener || listener->_registered || !node)
        return;
    listener->_registered = true;
    listener->_node = node;
    listener->_serial = _nextSerial++;
    _listeners.emplace_back(listener);
    // Kept in step with the registered listeners, so removeListenersForNode() can tell without a
    // search that a node has none.
    ++_listenersOfNode[node];
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->_registered)
        return;
    listener->_registered = true;
    listener->_node = nullptr;
    // Zero is stored as 1: such a listener comes after the scene graph and shares its turn with
    // priority 1, the earlier added first.
    listener->_fixedPriority = priority == 0 ? 1 : priority;
    listener->_serial = _nextSerial++;
    _listeners.emplace_back(listener);
}

// A listener removed in the middle of a touch hears neither its end nor a cancellation, although
// the claim still holds a reference to it. Outside a dispatch, prune() may free the listener.
void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->_registered)
        return;
    if (listener->_node) {
        auto it = _listenersOfNode.find(listener->_node);
        if (it != _listenersOfNode.end() && --it->second == 0)
            _listenersOfNode.erase(it);
    }
    listener->_registered = false;
    listener->_node = nullptr;
    prune();
}

void EventDispatcher::removeListenersForNode(Node* node, bool recursive) {
    if (!node)
        return;
    if (recursive) {
        for (Node* child : node->getChildren())
            removeListenersForNode(child, true);
    }
    // Every node that goes asks: most have no listener, and must not cost a look at all.
    if (_listenersOfNode.erase(node) == 0)
        return;
    for (auto& listener : _listeners) {
        if (listener->_registered && listener->_node == node) {
            listener->_registered = false;
            listener->_node = nullptr;
        }
    }
    prune();
}

// Open touches are forgotten without calling onTouchCancelled; use cancelAllTouches() first where
// listeners must be told.
void EventDispatcher::removeAllListeners() {
    for (auto& listener : _listeners) {
        listener->_registered = false;
        listener->_node = nullptr;
    }
    _listenersOfNode.clear();
    _claims.clear();
    prune();
}

// Dispatches can nest, hence a counter and not a flag: the entries go when the outermost dispatch
// is over.
void EventDispatcher::prune() {
    if (_dispatching > 0)
        return;
    std::erase_if(_listeners, [](const RefPtr<EventListener>& l) { return !l->_registered; });
}

size_t EventDispatcher::listenerCount() const {
    // Unregistered entries can linger until prune(), so the vector's size would be too large
    // during a dispatch.
    return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(),
                                             [](const auto& l) { return l->_registered; }));
}

// A listener bound to a node is silent while that node is not running; one with a fixed priority
// has no such condition.
bool EventDispatcher::canHear(const EventListener* listener) {
    return listener->_registered && listener->_enabled &&
           (!listener->_node || listener->_node->isRunning());
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Kind kind) const {
    // The copies hold references, so a listener removed by an earlier handler stays alive until
    // the walk is over.
    std::vector<RefPtr<EventListener>> listeners;
    for (const auto& listener : _listeners) {
        if (listener->_kind == kind && canHear(listener.get()))
            listeners.push_back(listener);
    }
    const Scene* scene = Director::getInstance()->getRunningScene();
    // Negative fixed priorities first, then the scene graph, then the other fixed ones; nodes
    // outside the running scene come last in the graph.
    auto group = [scene](const EventListener* l) {
        if (!l->_node)
            return l->_fixedPriority < 0 ? 0 : 3;
        return scene && rootOf(l->_node) == scene ? 1 : 2;
    };
    std::sort(listeners.begin(), listeners.end(), [&](const auto& x, const auto& y) {
        const EventListener* a = x.get();
        const EventListener* b = y.get();
        const int groupA = group(a), groupB = group(b);
        if (groupA != groupB)
            return groupA < groupB;
        if (!a->_node)
            return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority
                                                          : a->_serial < b->_serial;
        // Topmost node first; on one node, the listener added last first.
        if (groupA == 1 && a->_node != b->_node)
            return drawnBefore(b->_node, a->_node);
        // Nodes outside the running scene are ordered by serial alone, as they may belong to
        // separate trees that drawnBefore() cannot compare. Newest goes first here, the reverse of
        // equal fixed priorities.
        return a->_serial > b->_serial;
    });
    return listeners;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    // The same id beginning again means its end never came, so the old claim is cancelled before a
    // new one starts.
    if (_claims.count(id))
        finishTouch(id, location, true);
    Claim claim;
    claim.touch._id = id;
    claim.touch._location = claim.touch._previous = claim.touch._start = location;

    ++_dispatching;
    for (auto& listener : ordered(EventListener::Kind::Touch)) {
        auto* touch = static_cast<TouchListener*>(listener.get());
        if (!canHear(touch) || !touch->onTouchBegan)
            continue;
        if (!touch->onTouchBegan(&claim.touch))
            continue;
        // Returning true from onTouchBegan claims the touch. Several listeners can claim it, until
        // one that swallows stops the search.
        claim.listeners.emplace_back(touch);
        if (touch->isSwallowTouches())
            break;
    }
    --_dispatching;
    // With no claim stored, later moves and the end of this id find nothing and are ignored.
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
    // Touch and listeners are copied because a handler may cancel touches and erase this claim,
    // after which the iterator would be invalid.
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
    while (!_claims.empty()) {
        // Starts from begin() each time, since finishTouch() erases the entry and its handlers may
        // change the map further.
        auto it = _claims.begin();
        finishTouch(it->first, it->second.touch._location, true);
    }
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
    auto it = _claims.find(id);
    if (it == _claims.end())
        return;
    // The claim leaves the map before any handler runs, so a handler that cancels all touches
    // cannot finish this one twice.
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

// Every key listener able to hear gets the key; none can stop it, unlike a wheel listener, whose
// true return ends the dispatch.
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

void EventDispatcher::dispatchWheel(Vec2 location, float distance) {
    ++_dispatching;
    for (auto& listener : ordered(EventListener::Kind::Wheel)) {
        auto* wheel = static_cast<WheelListener*>(listener.get());
        if (canHear(wheel) && wheel->onWheel && wheel->onWheel(location, distance))
            break;
    }
    --_dispatching;
    prune();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on this stack frame, so a callback must not keep the pointer. Callbacks have
    // all run by the time this returns.
    EventCustom event(eventName, userData);
    ++_dispatching;
    for (auto& listener : ordered(EventListener::Kind::Custom)) {
        auto* custom = static_cast<CustomListener*>(listener.get());
        // ordered() selects by kind only, so listeners for other event names are filtered out
        // here.
        if (canHear(custom) && custom->_eventName == eventName && custom->_callback) {
            custom->_callback(&event);
        }
    }
    --_dispatching;
    prune();
}

}  // namespace engine
