// A vertical scroll view: a window of a fixed size onto a taller inner container. A finger
// dragged inside the window moves the container, never past its ends, and so does the mouse
// wheel turned over it; what lies outside the window is clipped, and a bar near the right edge
// shows which part is in view.
#pragma once

#include <string>

#include "engine/event.h"
#include "engine/node.h"

namespace engine {

class ScrollView : public Node {
  public:
    static ScrollView* create(const Size& viewSize);
    bool init() override;
    bool init(const Size& viewSize);

    // The window; the view's content size.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }

    // A finger that moves this far up or down from where it went down is scrolling: a button
    // of the list it started on lets go of it and the list follows the finger instead.
    static constexpr float kDragThreshold = 10.0f;

    // Children given to the view, in any form and through any pointer, go to its inner
    // container, whose origin is its bottom-left; they are found and removed there.
    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    Node* getInnerContainer() const { return _inner.get(); }

    // Keeps the part seen at the top of the window where it is, as far as the new size
    // allows. An inner area shorter than the window sits at its top.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _inner->getContentSize(); }
    void jumpToTop();
    void jumpToBottom();
    // How far the window has scrolled down from the top of the inner area.
    float getScrolledDistance() const;
    // Moves the inner area up by dy (down for dy < 0), stopping at its ends.
    void scrollBy(float dy);
    // Follows a finger's last move, as a drag on the view does; buttons of the list hand
    // their touch over through it.
    void followTouch(const Touch& touch);

    void setScrollBarEnabled(bool enabled) { _barEnabled = enabled; }
    bool isScrollBarEnabled() const { return _barEnabled; }
    void setScrollBarWidth(float width) { _barWidth = width; }
    float getScrollBarWidth() const { return _barWidth; }
    // x: from the window's right edge in to the bar's centre line; y: from each end of the
    // window in to the ends of the bar's track.
    void setScrollBarPositionFromCorner(const Vec2& offset) { _barCorner = offset; }
    const Vec2& getScrollBarPositionFromCorner() const { return _barCorner; }
    void setScrollBarColor(const Color3B& color) { _barColor = color; }
    const Color3B& getScrollBarColor() const { return _barColor; }
    void setScrollBarOpacity(uint8_t opacity) { _barOpacity = opacity; }
    uint8_t getScrollBarOpacity() const { return _barOpacity; }
    // On: the bar shows only while the view scrolls and a moment after. Off: always shown.
    void setScrollBarAutoHideEnabled(bool enabled);
    bool isScrollBarAutoHideEnabled() const { return _barAutoHide; }
    bool isScrollBarShown() const;

    // True when a point in world space lies inside the window.
    bool containsWorldPoint(Vec2 worldPoint) const;

    // Cuts the children to the window and draws the bar above them.
    void visit(DrawList& list, const AffineTransform& parentWorld) const override;
    void onEnter() override;
    void onExit() override;

  protected:
    ScrollView();
    ~ScrollView() override = default;

  private:
    float lowestY() const;
    float highestY() const;
    void placeInner(float y);
    void showBarForAWhile();
    void releaseListeners();
    // What a finger moving from one world point to another does to the list.
    void follow(Vec2 from, Vec2 to);
    void drawScrollBar(DrawList& list, const AffineTransform& world) const;

    RefPtr<Node> _inner;
    RefPtr<TouchListener> _listener;
    RefPtr<WheelListener> _wheel;
    bool _barEnabled = true;
    float _barWidth = 10.0f;
    Vec2 _barCorner{5.0f, 5.0f};
    Color3B _barColor{166, 166, 166};
    uint8_t _barOpacity = 100;
    bool _barAutoHide = true;
    bool _barShowing = false;
};

}  // namespace engine
