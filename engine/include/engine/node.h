// Node: the element of the scene graph. A node owns its children (by reference count), draws
// them by local z-order and, among equal z, in the order they arrived, and carries the
// transform, colour and opacity that reach its subtree.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Scene;

// What a layout file called a node: the class it was made as (only when the layout names one),
// the member name the root binds it to and the handler its button calls. Tests and scripted
// runs find nodes by these names; nodes made in code have none.
struct LayoutNames {
    std::string className;
    std::string member;
    std::string handler;

    bool empty() const { return className.empty() && member.empty() && handler.empty(); }
};

class Node : public Ref {
  public:
    static constexpr int kNoTag = -1;

    static Node* create();
    virtual bool init() { return true; }

    // Every form ends in the two-argument one, which kinds that keep their children
    // elsewhere (a scroll view's inner area) override: a child given through a Node* still
    // lands where its parent wants it.
    void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);

    // Cleanup stops the actions and scheduled work of the whole subtree.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);

    // Direct children only; the first match in drawing order, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // Children in drawing order: by local z, then by arrival.
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    // Re-setting the z-order re-sorts the siblings and counts as a new arrival, so the node
    // draws above siblings that already had that z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setLayoutNames(LayoutNames names);
    // All empty when no layout named the node.
    const LayoutNames& getLayoutNames() const;

    void setPosition(const Vec2& position) { _position = position; }
    void setPosition(float x, float y) { _position = {x, y}; }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { _position.x = x; }
    void setPositionY(float y) { _position.y = y; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    void setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }

    virtual void setContentSize(const Size& size) { _contentSize = size; }
    const Size& getContentSize() const { return _contentSize; }

    void setScale(float scale) { _scaleX = _scaleY = scale; }
    void setScaleX(float scale) { _scaleX = scale; }
    void setScaleY(float scale) { _scaleY = scale; }
    // The uniform scale; meaningful when both axes agree.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise as seen on screen.
    void setRotation(float degrees) { _rotation = degrees; }
    float getRotation() const { return _rotation; }

    // From this node's space (origin at the bottom-left of its content box) to its parent's.
    virtual AffineTransform getNodeToParentTransform() const;
    // Computed from the current transforms on every call; never cached.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    // Relative to the anchor point instead of the content box's corner.
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Rect getBoundingBox() const;

    void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // Visible, and every ancestor too.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }

    // When enabled, this node's opacity / colour multiplies into its children's.
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    // What is drawn: the node's own value times its cascading ancestors'.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // Colour and opacity as drawn, in one value.
    Color4B getDisplayedColor4() const;

    // Adds this node and its visible subtree to the list: children below z 0 first, then
    // this node, then the rest. Kinds that clip or draw differently override it.
    virtual void visit(DrawList& list, const AffineTransform& parentWorld) const;
    // Adds this node's own picture; plain nodes draw nothing.
    virtual void draw(DrawList& list, const AffineTransform& world) const;

    // Called when the node (or an ancestor) joins / leaves the running scene. Overrides must
    // call the base, which walks the children and resumes / pauses actions and timers.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and scheduled work of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    Scene* getScene() const;

    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // The per-frame hook: update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Timers keyed per node; scheduling a key again replaces it.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

  protected:
    Node();
    ~Node() override;

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    int _localZOrder = 0;
    int _tag = kNoTag;
    std::string _name;
    // Apart, so nodes made in code stay small.
    std::unique_ptr<LayoutNames> _layoutNames;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;

    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    bool _running = false;
};

}  // namespace engine
