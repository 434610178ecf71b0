// A push button: a background picture and colour per state, an optional title label, and
// control events sent to handlers. A visible, enabled button in the running scene claims and
// swallows the touches that begin on it, so nothing drawn below it hears them. In a scroll
// view, a finger that drags past the view's threshold cancels the press (TouchCancel, and no
// release is sent) and scrolls the view for the rest of the touch.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/event.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ScrollView;

enum class ControlState { Normal, Highlighted, Selected, Disabled };

// Single bits, so several can share one handler.
enum class ControlEvent : unsigned {
    TouchDown = 1,
    DragInside = 2,
    DragOutside = 4,
    DragEnter = 8,
    DragExit = 16,
    TouchUpInside = 32,
    TouchUpOutside = 64,
    TouchCancel = 128,
};

constexpr unsigned eventMask(ControlEvent event) {
    return static_cast<unsigned>(event);
}
constexpr unsigned operator|(ControlEvent a, ControlEvent b) {
    return eventMask(a) | eventMask(b);
}
constexpr unsigned operator|(unsigned mask, ControlEvent event) {
    return mask | eventMask(event);
}

using ControlHandler = std::function<void(Ref* sender, ControlEvent event)>;

class PushButton : public Node {
  public:
    static PushButton* create();
    // A button showing the frame in every state, with an optional title.
    static PushButton* create(SpriteFrame* normal, Label* title = nullptr);
    bool init() override;
    bool init(SpriteFrame* normal, Label* title);

    // A state without a frame of its own shows the normal frame.
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state);
    SpriteFrame* getBackgroundSpriteFrameForState(ControlState state) const;
    // Tints the state's picture; white leaves it as it is.
    void setBackgroundColorForState(const Color3B& color, ControlState state);
    Color3B getBackgroundColorForState(ControlState state) const;

    // Centred on the button; replaces any title it had. Null removes the title.
    void setTitleLabel(Label* title);
    Label* getTitleLabel() const { return _title.get(); }

    // The button's size: the preferred size when one is set (width and height above 0),
    // else the normal frame's size.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }

    // A disabled button shows its disabled look and sends nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    // Set while a touch that began on the button lies over it.
    void setHighlighted(bool highlighted) { _highlighted = highlighted; }
    bool isHighlighted() const { return _highlighted; }
    // Disabled, then highlighted, then selected win over normal.
    ControlState getState() const;

    // The handler hears every event whose bit is in the mask; handlers are called in the
    // order they were added.
    void addTargetWithHandler(ControlHandler handler, unsigned eventMask);
    void removeAllHandlers() { _handlers.clear(); }
    // Calls the handlers of the given event, unless the button is disabled.
    void sendActionsForControlEvent(ControlEvent event);

    // True when a point in world space lies on the button and inside every scroll view
    // that clips it.
    bool hitTest(Vec2 worldPoint) const;

    void draw(DrawList& list, const AffineTransform& world) const override;
    void onEnter() override;
    void onExit() override;
    void setContentSize(const Size& size) override;

  protected:
    PushButton();
    ~PushButton() override = default;

  private:
    struct Target {
        ControlHandler handler;
        unsigned mask;
    };

    static size_t index(ControlState state) { return static_cast<size_t>(state); }
    void updateSize();
    void releaseTouch();
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    // True once the touch scrolls a view instead of pressing the button.
    bool handOverDrag(const Touch& touch);

    std::array<RefPtr<SpriteFrame>, 4> _frames;
    std::array<Color3B, 4> _colors;
    RefPtr<Label> _title;
    Size _preferredSize;
    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
    // Whether the touch this button holds was over it at its last report.
    bool _touchInside = false;
    // The view that took over the touch this button holds, once it became a drag: an
    // ancestor, so it lives while the button is in the running scene.
    ScrollView* _scrolling = nullptr;
    std::vector<Target> _handlers;
    RefPtr<TouchListener> _listener;
};

}  // namespace engine
