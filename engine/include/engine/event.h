// Input and custom events and their listeners. Listeners tied to a node follow the scene
// graph: the node drawn on top hears a touch first, and listeners of nodes outside the
// running scene wait until their node enters it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;

// Key codes the game listens for.
enum class KeyCode { Back = 6, Menu = 18 };

class Touch {
  public:
    int getId() const { return _id; }
    // In design units, y up.
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }

  private:
    friend class EventDispatcher;
    int _id = 0;
    Vec2 _location, _previous, _start;
};

class EventCustom {
  public:
    EventCustom(std::string name, void* userData) : _name(std::move(name)), _userData(userData) {}
    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }

  private:
    std::string _name;
    void* _userData;
};

class EventListener : public Ref {
  public:
    enum class Kind { Touch, Key, Custom, Wheel };
    Kind getKind() const { return _kind; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getNode() const { return _node; }

  protected:
    explicit EventListener(Kind kind) : _kind(kind) {}
    ~EventListener() override = default;

  private:
    friend class EventDispatcher;
    Kind _kind;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned _serial = 0;
};

// One touch at a time; a listener that claims a touch in onTouchBegan hears its moves and
// end, and with swallowing on, listeners below never hear it.
class TouchListener : public EventListener {
  public:
    static TouchListener* create();
    bool init() { return true; }
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

  protected:
    TouchListener() : EventListener(Kind::Touch) {}
    ~TouchListener() override = default;

  private:
    bool _swallow = false;
};

class KeyListener : public EventListener {
  public:
    static KeyListener* create();
    bool init() { return true; }
    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;

  protected:
    KeyListener() : EventListener(Kind::Key) {}
    ~KeyListener() override = default;
};

// A mouse wheel turned over a point: distance is how far a finger dragging up there would have
// moved (down for distance < 0), in design units. The topmost listener that takes it, by
// returning true, is the only one that hears it.
class WheelListener : public EventListener {
  public:
    static WheelListener* create();
    bool init() { return true; }
    std::function<bool(Vec2 location, float distance)> onWheel;

  protected:
    WheelListener() : EventListener(Kind::Wheel) {}
    ~WheelListener() override = default;
};

class CustomListener : public EventListener {
  public:
    static CustomListener* create(const std::string& eventName,
                                  std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return _eventName; }

  protected:
    CustomListener() : EventListener(Kind::Custom) {}
    ~CustomListener() override = default;

  private:
    friend class EventDispatcher;
    std::string _eventName;
    std::function<void(EventCustom*)> _callback;
};

class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void addListener(EventListener* listener, Node* node);
    // Listeners tied to no node: negative priorities hear before the scene graph, others after.
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node, bool recursive = false);
    void removeAllListeners();

    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    // Tells every listener holding a touch that it is over (a scene change, a fade).
    void cancelAllTouches();
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchWheel(Vec2 location, float distance);

    size_t listenerCount() const;

  private:
    struct Claim {
        Touch touch;
        std::vector<RefPtr<TouchListener>> listeners;
    };

    // The listeners of a kind that can hear now, in the order they hear.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Kind kind) const;
    static bool canHear(const EventListener* listener);
    void finishTouch(int id, Vec2 location, bool cancelled);
    void prune();

    std::vector<RefPtr<EventListener>> _listeners;
    // How many registered listeners each node has.
    std::unordered_map<const Node*, unsigned> _listenersOfNode;
    std::map<int, Claim> _claims;
    unsigned _nextSerial = 0;
    int _dispatching = 0;
};

}  // namespace engine
