/*
 * A button that turns touches into control events and draws a picture chosen by its state. onEnter
 * registers a touch listener and onExit removes it. A touch starts in onTouchBegan and ends in
 * onTouchEnded or onTouchCancelled, with _highlighted, _touchInside and _scrolling carrying its
 * progress between the calls. Once handOverDrag gives the touch to an enclosing ScrollView,
 * handlers get TouchCancel and the view follows the finger instead. The state is not stored:
 * getState works it out from flags whenever it is needed.
 */
#include "engine/push_button.h"

#include <cmath>

#include "engine/director.h"
#include "engine/scroll_view.h"

namespace engine {
namespace {

// Treats both values as fractions of 255 and rounds down: 128 and 128 give 64, while 255 leaves
// the other value unchanged.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(unsigned{a} * b / 255);
}

ScrollView* enclosingScrollView(const Node* node) {
    for (Node* p = node->getParent(); p; p = p->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(p))
            return view;
    }
    return nullptr;
}

}  // namespace

PushButton::PushButton() {
    setAnchorPoint({0.5f, 0.5f});
    _colors.fill(Color3B{255, 255, 255});
}

PushButton* PushButton::create() {
    return createAutoreleased<PushButton>();
}

PushButton* PushButton::create(SpriteFrame* normal, Label* title) {
    return createAutoreleased<PushButton>(normal, title);
}

bool PushButton::init() {
    // The title fades and tints with its button.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return Node::init();
}

bool PushButton::init(SpriteFrame* normal, Label* title) {
    if (!init())
        return false;
    setBackgroundSpriteFrameForState(normal, ControlState::Normal);
    setTitleLabel(title);
    return true;
}

void PushButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state) {
    _frames[index(state)] = frame;
    // Only the Normal picture can set the size; pictures of other states are stretched to fit it.
    if (state == ControlState::Normal)
        updateSize();
}

SpriteFrame* PushButton::getBackgroundSpriteFrameForState(ControlState state) const {
    SpriteFrame* own = _frames[index(state)].get();
    return own ? own : _frames[index(ControlState::Normal)].get();
}

void PushButton::setBackgroundColorForState(const Color3B& color, ControlState state) {
    _colors[index(state)] = color;
}

// Unlike pictures, colours do not fall back to Normal: a state whose colour was not set stays
// white.
Color3B PushButton::getBackgroundColorForState(ControlState state) const {
    return _colors[index(state)];
}

void PushButton::setTitleLabel(Label* title) {
    // Without this test, setting the same label again would take it off the button and add it
    // back.
    if (_title.get() == title)
        return;
    if (_title)
        _title->removeFromParent();
    _title = title;
    if (title) {
        if (title->getParent())
            title->removeFromParentAndCleanup(false);
        addChild(title);
    }
    // The size does not change; the call runs the override below, which centres the new title.
    setContentSize(getContentSize());
}

void PushButton::setPreferredSize(const Size& size) {
    _preferredSize = size;
    updateSize();
}

// A preferred size counts only when both sides are positive, so {120, 0} falls back to the Normal
// picture's size. With neither available, the size stays as it is.
void PushButton::updateSize() {
    if (_preferredSize.width > 0 && _preferredSize.height > 0) {
        setContentSize(_preferredSize);
    } else if (SpriteFrame* normal = _frames[index(ControlState::Normal)].get()) {
        setContentSize(normal->getOriginalSize());
    }
}

// Every size change passes through here to keep the title centred: 200 by 60 puts it at (100, 30).
void PushButton::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (_title) {
        _title->setAnchorPoint({0.5f, 0.5f});
        _title->setPosition(size.width / 2.0f, size.height / 2.0f);
    }
}

void PushButton::setEnabled(bool enabled) {
    _enabled = enabled;
    // Otherwise a button disabled during a press would look pressed when enabled again.
    if (!enabled)
        _highlighted = false;
}

// The order sets the precedence: a selected button shows Highlighted while pressed, and a disabled
// one shows Disabled whatever the other flags say.
ControlState PushButton::getState() const {
    if (!_enabled)
        return ControlState::Disabled;
    if (_highlighted)
        return ControlState::Highlighted;
    if (_selected)
        return ControlState::Selected;
    return ControlState::Normal;
}

void PushButton::addTargetWithHandler(ControlHandler handler, unsigned mask) {
    // An empty handler is dropped here, so sendActionsForControlEvent can call its targets without
    // testing them.
    if (handler && mask != 0)
        _handlers.push_back({std::move(handler), mask});
}

void PushButton::sendActionsForControlEvent(ControlEvent event) {
    if (!_enabled)
        return;
    // A handler may remove this button or change its handlers.
    RefPtr<PushButton> keep(this);
    // Because the loop runs over a copy, a handler added during an event first runs at the next
    // one, and a removed one may still run in this one.
    const std::vector<Target> targets = _handlers;
    for (const Target& target : targets) {
        if (target.mask & eventMask(event))
            target.handler(this, event);
    }
}

bool PushButton::hitTest(Vec2 worldPoint) const {
    // Testing in the button's own space makes its position, scale and rotation count.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).contains(local))
        return false;
    // Parts of the button scrolled out of a view cannot be touched.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        const auto* view = dynamic_cast<const ScrollView*>(p);
        if (view && !view->containsWorldPoint(worldPoint))
            return false;
    }
    return true;
}

void PushButton::onEnter() {
    Node::onEnter();
    // A fresh listener each time: the old one may still sit in a dispatch under way.
    releaseTouch();
    _listener = TouchListener::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    _listener->onTouchCancelled = [this](Touch* touch) { onTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher().addListener(_listener.get(), this);
}

void PushButton::onExit() {
    releaseTouch();
    _highlighted = false;
    // handOverDrag reads this after its handlers ran, to learn whether the button left the scene.
    _scrolling = nullptr;
    Node::onExit();
}

void PushButton::releaseTouch() {
    if (!_listener)
        return;
    Director::getInstance()->getEventDispatcher().removeListener(_listener.get());
    _listener = RefPtr<TouchListener>();
}

bool PushButton::onTouchBegan(Touch* touch) {
    // Returning false declines the touch, so no later calls for it are expected here.
    if (!_enabled || !isVisibleInTree() || !hitTest(touch->getLocation()))
        return false;
    _scrolling = nullptr;
    _touchInside = true;
    // Set before the event goes out, so that a TouchDown handler already sees the Highlighted
    // state.
    _highlighted = true;
    sendActionsForControlEvent(ControlEvent::TouchDown);
    return true;
}

// Returns true when the touch belongs to the scroll view; the caller must then send no drag events
// of its own.
bool PushButton::handOverDrag(const Touch& touch) {
    if (_scrolling) {
        _scrolling->followTouch(touch);
        return true;
    }
    ScrollView* view = enclosingScrollView(this);
    if (!view)
        return false;
    // Both points are converted so that the threshold is measured in the view's units: in a view
    // scaled by 2, a drag of 10 in the world counts as 5. Only vertical travel is compared, so a
    // purely sideways drag in an upright view stays with the button.
    const float travelled = view->convertToNodeSpace(touch.getLocation()).y -
                            view->convertToNodeSpace(touch.getStartLocation()).y;
    if (std::abs(travelled) <= ScrollView::kDragThreshold)
        return false;
    _scrolling = view;
    _highlighted = false;
    _touchInside = false;
    sendActionsForControlEvent(ControlEvent::TouchCancel);
    // A handler may have taken the button out of the scene.
    if (_scrolling)
        _scrolling->followTouch(touch);
    return true;
}

void PushButton::onTouchMoved(Touch* touch) {
    if (handOverDrag(*touch))
        return;
    const bool inside = hitTest(touch->getLocation());
    // Crossing the edge sends two events in one move, first DragEnter or DragExit, then DragInside
    // or DragOutside.
    if (inside != _touchInside) {
        _touchInside = inside;
        _highlighted = inside && _enabled;
        sendActionsForControlEvent(inside ? ControlEvent::DragEnter : ControlEvent::DragExit);
    }
    sendActionsForControlEvent(inside ? ControlEvent::DragInside : ControlEvent::DragOutside);
}

void PushButton::onTouchEnded(Touch* touch) {
    _highlighted = false;
    if (_scrolling) {
        // The press was cancelled when the drag began.
        _scrolling = nullptr;
        return;
    }
    // Tested afresh instead of using _touchInside, since the finger may lift at a point no move
    // reported.
    const bool inside = hitTest(touch->getLocation());
    sendActionsForControlEvent(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void PushButton::onTouchCancelled(Touch*) {
    _highlighted = false;
    if (_scrolling) {
        _scrolling = nullptr;
        return;
    }
    sendActionsForControlEvent(ControlEvent::TouchCancel);
}

void PushButton::draw(DrawList& list, const AffineTransform& world) const {
    const ControlState state = getState();
    SpriteFrame* frame = getBackgroundSpriteFrameForState(state);
    if (!frame || !frame->getTexture())
        return;
    const Size& size = getContentSize();
    const Rect& rect = frame->getRect();
    DrawQuad quad;
    quad.texture = frame->getTexture();
    quad.corners = boxCorners(world, 0, 0, size.width, size.height);
    if (frame->isRotated()) {
        // Stored turned 90° clockwise: the picture's (u, v) lies at (1 - v, u).
        quad.source = {rect.origin.x, rect.origin.y, rect.size.height, rect.size.width};
        // The corner (0, 0) reads from (1, 0), and (1, 0) reads from (1, 1). The sides of source
        // are swapped to match: a 40 by 20 picture occupies 20 by 40 in the texture.
        for (Vec2& p : quad.uvs)
            p = {1.0f - p.y, p.x};
    } else {
        quad.source = rect;
    }
    // The state's tint is multiplied into the node's displayed colour; opacity comes from the node
    // alone.
    const Color3B tint = _colors[index(state)];
    const Color4B shown = getDisplayedColor4();
    const Color4B color{multiply(tint.r, shown.r), multiply(tint.g, shown.g),
                        multiply(tint.b, shown.b), shown.a};
    quad.colors = {color, color, color, color};
    list.addQuad(quad);
}

}  // namespace engine
