/*
 * Keeps a tree of nodes in which a parent holds one reference to each child and a child points
 * back to its parent without owning it. Children stay sorted by local z, and drawing and lookups
 * rely on that order. Running state spreads down through onEnter and onExit, while transforms,
 * opacity and colour are worked out by walking up the parents on each call. Actions and timers are
 * not stored here: the node passes itself as the key to the director's managers, so cleanup and
 * the destructor must clear them there.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"

namespace engine {
namespace {

ActionManager& actions() {
    return Director::getInstance()->getActionManager();
}
Scheduler& scheduler() {
    return Director::getInstance()->getScheduler();
}

}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A child that someone else retains outlives this node, so its back pointer is cleared before
    // the reference is dropped.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    auto* director = Director::getInstance();
    director->getActionManager().removeAllActionsFromTarget(this);
    director->getScheduler().unscheduleAll(this);
    director->getScheduler().unscheduleUpdate(this);
    director->getEventDispatcher().removeListenersForNode(this);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log(LogLevel::Error, "Node::addChild", "no child given");
        return;
    }
    // A child must be detached before it is added elsewhere, because it has a single parent
    // pointer and each parent holds its own reference.
    if (child->_parent) {
        log(LogLevel::Error, "Node::addChild", "the child already has a parent");
        return;
    }
    if (child == this)
        return;
    // This reference is given back in detachChild or in the destructor.
    child->retain();
    child->_parent = this;
    insertChild(child, localZOrder);
    // Under a parent that is not running the child waits, and the parent's own onEnter reaches it
    // later.
    if (_running)
        child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child)
        child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child)
        child->setName(name);
    addChild(child, localZOrder);
}

// Keeps _children sorted by z. With siblings at 0, 0 and 1, a new child with z 0 goes in at index
// 2, just before the 1.
void Node::insertChild(Node* child, int localZOrder) {
    child->_localZOrder = localZOrder;
    // After every sibling of the same z: arrival order breaks ties.
    auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->_localZOrder; });
    _children.insert(at, child);
}

void Node::setLocalZOrder(int z) {
    if (!_parent) {
        _localZOrder = z;
        return;
    }
    auto& siblings = _parent->_children;
    // The node is taken out and inserted again to keep the list sorted, which also puts it after
    // siblings of equal z even if z has not changed. The parent's reference carries over, so there
    // is no retain or release.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent->insertChild(this, z);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end())
        return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

// The exit and cleanup hooks run while the child is still in the list and still has its parent, so
// they can use getParent. The unlinking and the release come last.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep the child alive through its exit hooks, which may touch it.
    RefPtr<Node> keep(child);
    if (child->_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // The hooks may have re-parented or removed it already.
    if (index >= _children.size() || _children[index] != child) {
        // The index was taken before the hooks ran, so it may now point at another child or past
        // the end.
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it == _children.end())
            return;
        index = static_cast<size_t>(it - _children.begin());
    }
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Going from the back means no later siblings have to shift. The size is read anew each round,
    // so children added by a hook are removed too.
    while (!_children.empty())
        detachChild(_children.back(), _children.size() - 1, cleanup);
}

// Looks at direct children only; with duplicate tags the lowest z wins, then the earliest in the
// list.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name)
            return child;
    }
    return nullptr;
}

// Nodes without names carry just a null pointer, and getLayoutNames answers for them with one
// shared empty object.
void Node::setLayoutNames(LayoutNames names) {
    if (names.empty())
        _layoutNames.reset();
    else
        _layoutNames = std::make_unique<LayoutNames>(std::move(names));
}

const LayoutNames& Node::getLayoutNames() const {
    static const LayoutNames kNone;
    return _layoutNames ? *_layoutNames : kNone;
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float cosR = 1.0f, sinR = 0.0f;
    if (_rotation != 0.0f) {
        // The minus sign makes positive degrees turn the x axis towards negative y: at 90, cosR is
        // 0 and sinR is -1, so (1, 0) maps to (0, -1) at scale 1.
        const float radians = -_rotation * std::numbers::pi_v<float> / 180.0f;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    AffineTransform t;
    t.a = cosR * _scaleX;
    t.b = sinR * _scaleX;
    t.c = -sinR * _scaleY;
    t.d = cosR * _scaleY;
    // The anchor lands on the position.
    t.tx = _position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = _position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

// Takes a point measured from the anchor, so (0, 0) means the anchor itself; convertToNodeSpaceAR
// is the reverse.
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    return boxBounds(getNodeToParentTransform(), _contentSize.width, _contentSize.height);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->_parent) {
        if (!n->_visible)
            return false;
    }
    return true;
}

// Multiplies by each ancestor's opacity up to the first one that does not cascade; that one and
// those above it have no effect. A node at 128 under a cascading parent at 128 gives 128 * 128 /
// 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = _opacity;
    for (const Node* p = _parent; p && p->_cascadeOpacity; p = p->_parent) {
        opacity = opacity * p->_opacity / 255;
    }
    return static_cast<uint8_t>(opacity);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = _color.r, g = _color.g, b = _color.b;
    for (const Node* p = _parent; p && p->_cascadeColor; p = p->_parent) {
        r = r * p->_color.r / 255;
        g = g * p->_color.g / 255;
        b = b * p->_color.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

Color4B Node::getDisplayedColor4() const {
    const Color3B c = getDisplayedColor();
    return {c.r, c.g, c.b, getDisplayedOpacity()};
}

// A hidden node hides its whole subtree. The sorted list lets one index split the children: those
// with negative z are drawn behind this node, the others in front.
void Node::visit(DrawList& list, const AffineTransform& parentWorld) const {
    if (!_visible)
        return;
    const AffineTransform world = parentWorld * getNodeToParentTransform();
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(list, world);
    }
    draw(list, world);
    for (; i < _children.size(); ++i)
        _children[i]->visit(list, world);
}

void Node::draw(DrawList&, const AffineTransform&) const {}

void Node::onEnter() {
    _running = true;
    // A hook may add or remove siblings; walk a snapshot that keeps each child alive.
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        // _running is already true here, so a child added by a hook was entered by addChild and
        // must not enter twice. A child that a hook moved away is skipped.
        if (child->_parent == this && !child->_running)
            child->onEnter();
    }
}

void Node::onExit() {
    // Cleared before the walk so that a child added by an exit hook is not entered.
    _running = false;
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        if (child->_parent == this && child->_running)
            child->onExit();
    }
}

// Unlike onExit, this reaches every child in the snapshot whether it is running or not.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children)
        child->cleanup();
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent)
        n = n->_parent;
    // Gives null when the topmost node is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log(LogLevel::Error, "Node::runAction", "no action given");
        return nullptr;
    }
    actions().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}
void Node::update(float) {}

void Node::scheduleOnce(std::function<void(float)> callback, float delaySeconds,
                        const std::string& key) {
    // The zero interval and the false mark a single call after the delay, where schedule passes
    // its interval for both times and true.
    scheduler().schedule(this, key, std::move(callback), 0.0f, delaySeconds, false);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler().schedule(this, key, std::move(callback), interval, interval, true);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}
// Keyed callbacks and the per-frame update are registered separately, so each needs its own call.
void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAll(this);
    scheduler().unscheduleUpdate(this);
}

}  // namespace engine
