/*
 * Shows a window onto a taller inner node that moves vertically behind it. Children go to the
 * inner node, and every move ends in placeInner, which clamps its y between the top and bottom
 * positions. Touches and the wheel both pass through follow, which scrolls and brings up the
 * auto-hiding bar. Listeners exist only between onEnter and onExit, and drawing clips the content
 * and the bar to the window.
 */
#include "engine/scroll_view.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {
namespace {

// How long an auto-hiding bar stays after the last move.
constexpr float kBarLingerSeconds = 0.5f;
// Shared by the code that starts the hide timer and the code that cancels it.
const char* const kBarHideKey = "scroll view bar hide";

}  // namespace

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create(const Size& viewSize) {
    return createAutoreleased<ScrollView>(viewSize);
}

bool ScrollView::init() {
    return init({});
}

bool ScrollView::init(const Size& viewSize) {
    _inner = Node::create();
    if (!_inner)
        return false;
    // The base version is named because this class's addChild would add the inner node to itself.
    Node::addChild(_inner.get(), 0);
    Node::setContentSize(viewSize);
    _inner->setContentSize(viewSize);
    jumpToTop();
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    // Measured before the size changes, so the same distance from the top can be restored. With an
    // inner height of 1000 and 50 scrolled, growing the window from 300 to 400 moves y from -650
    // to -550.
    const float scrolled = getScrolledDistance();
    Node::setContentSize(size);
    placeInner(lowestY() + scrolled);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    _inner->addChild(child, localZOrder);
}

// The inner area's y with its top at the window's top, and with its bottom at the window's
// bottom; an area shorter than the window has only the first.
float ScrollView::lowestY() const {
    // With a window of 300 and an inner height of 1000 this is -700, and highestY is 0. With an
    // inner height of 200 both are 100, so the content stays pinned to the top.
    return getViewSize().height - getInnerContainerSize().height;
}
float ScrollView::highestY() const {
    return std::max(lowestY(), 0.0f);
}

void ScrollView::placeInner(float y) {
    _inner->setPosition(0.0f, std::clamp(y, lowestY(), highestY()));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const float scrolled = getScrolledDistance();
    _inner->setContentSize({std::max(size.width, 0.0f), std::max(size.height, 0.0f)});
    placeInner(lowestY() + scrolled);
}

void ScrollView::jumpToTop() {
    placeInner(lowestY());
}

void ScrollView::jumpToBottom() {
    placeInner(highestY());
}

float ScrollView::getScrolledDistance() const {
    // Zero at the top, growing to the inner height less the window height at the bottom.
    return _inner->getPositionY() - lowestY();
}

void ScrollView::scrollBy(float dy) {
    placeInner(_inner->getPositionY() + dy);
}

void ScrollView::followTouch(const Touch& touch) {
    follow(touch.getPreviousLocation(), touch.getLocation());
}

void ScrollView::follow(Vec2 from, Vec2 to) {
    // Both points are converted first, so that in a scaled view the content moves by the view's
    // own units and keeps up with the finger.
    scrollBy(convertToNodeSpace(to).y - convertToNodeSpace(from).y);
    showBarForAWhile();
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
    _barAutoHide = enabled;
    // The pending hide is cancelled along with the flag, so switching auto-hide on starts with the
    // bar hidden until the next move.
    _barShowing = false;
    unschedule(kBarHideKey);
}

bool ScrollView::isScrollBarShown() const {
    return _barEnabled && (!_barAutoHide || _barShowing);
}

void ScrollView::showBarForAWhile() {
    if (!_barAutoHide)
        return;
    _barShowing = true;
    scheduleOnce([this](float) { _barShowing = false; }, kBarLingerSeconds, kBarHideKey);
}

bool ScrollView::containsWorldPoint(Vec2 worldPoint) const {
    const Size& size = getViewSize();
    return Rect(0, 0, size.width, size.height).contains(convertToNodeSpace(worldPoint));
}

void ScrollView::onEnter() {
    Node::onEnter();
    // A fresh listener each time: the old one may still sit in a dispatch under way.
    releaseListeners();
    _listener = TouchListener::create();
    // Taps must still reach what lies below, such as the dimmer that closes an overlay.
    _listener->setSwallowTouches(false);
    // Only the starting point is tested; the move handler scrolls wherever the finger goes.
    _listener->onTouchBegan = [this](Touch* touch) {
        return isVisibleInTree() && containsWorldPoint(touch->getLocation());
    };
    _listener->onTouchMoved = [this](Touch* touch) { followTouch(*touch); };
    Director::getInstance()->getEventDispatcher().addListener(_listener.get(), this);
    _wheel = WheelListener::create();
    _wheel->onWheel = [this](Vec2 location, float distance) {
        if (!isVisibleInTree() || !containsWorldPoint(location))
            return false;
        // A wheel step is treated as a vertical drag from the pointer, so it scales and shows the
        // bar just as a touch does.
        follow(location, location + Vec2{0.0f, distance});
        return true;
    };
    Director::getInstance()->getEventDispatcher().addListener(_wheel.get(), this);
}

void ScrollView::onExit() {
    releaseListeners();
    Node::onExit();
}

void ScrollView::releaseListeners() {
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    if (_listener)
        events.removeListener(_listener.get());
    if (_wheel)
        events.removeListener(_wheel.get());
    _listener = RefPtr<TouchListener>();
    _wheel = RefPtr<WheelListener>();
}

void ScrollView::visit(DrawList& list, const AffineTransform& parentWorld) const {
    if (!isVisible())
        return;
    const AffineTransform world = parentWorld * getNodeToParentTransform();
    const Size& size = getViewSize();
    // Pushed after the visibility test, so each push meets its pop. The bar is drawn after the
    // children to lie on top of them.
    list.pushClip(boxBounds(world, size.width, size.height));
    Node::visit(list, parentWorld);
    drawScrollBar(list, world);
    list.popClip();
}

void ScrollView::drawScrollBar(DrawList& list, const AffineTransform& world) const {
    if (!isScrollBarShown() || _barWidth <= 0.0f)
        return;
    const Size& view = getViewSize();
    const float track = view.height - 2.0f * _barCorner.y;
    if (track <= 0.0f)
        return;
    const float inner = getInnerContainerSize().height;
    float length = track;
    float top = view.height - _barCorner.y;
    // Content that fits keeps a full-length bar, and the division below never meets a zero range.
    // With a window of 300, a corner offset of 10 and an inner height of 1200, the track is 280
    // and the bar 70 long. Scrolled 450 of 900, its top drops by half of 210, from 290 to 185.
    if (inner > view.height) {
        length = std::max(_barWidth, track * view.height / inner);
        const float progress = getScrolledDistance() / (inner - view.height);
        top -= progress * (track - length);
    }
    const Color4B shown = getDisplayedColor4();
    // The bar keeps its own colour and takes only the node's opacity: 128 on 128 gives 64.
    const Color4B color{_barColor.r, _barColor.g, _barColor.b,
                        static_cast<uint8_t>(unsigned{_barOpacity} * shown.a / 255)};
    DrawQuad quad;
    quad.corners = boxCorners(world, view.width - _barCorner.x - _barWidth / 2.0f, top - length,
                              _barWidth, length);
    quad.colors = {color, color, color, color};
    list.addQuad(quad);
}

}  // namespace engine
