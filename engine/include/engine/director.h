// The director runs one scene at a time and one frame per mainLoop(dt) call. Time comes in
// from outside: the desktop measures it, tests pass 1/60 s.
//
// One frame, in order:
//   1. a scene change asked for since the last frame takes effect;
//   2. queued input is dispatched (dropped while a fade runs);
//   3. work handed to the main thread runs;
//   4. timers, then actions, then per-frame hooks;
//   5. a running fade advances;
//   6. the autorelease pool is drained;
//   7. the frame is drawn, when a renderer is attached.
//
// A fade of d seconds: for d/2 the old scene stays and is covered by the fade colour; then
// the old scene's exit hooks run (and it is cleaned up and released) and the new scene's
// entry hooks run; for the last d/2 the colour uncovers the new scene. The running scene is
// the old one before the swap and the new one after it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/action_manager.h"
#include "engine/event.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

namespace engine {

enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

struct FadeState {
    bool active = false;
    Color3B color{0, 0, 0};
    // How much of the screen the colour covers, 0..255.
    uint8_t coverage = 0;
};

class Director {
  public:
    static Director* getInstance();

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame, after the calling handler returns.
    void replaceScene(Scene* scene);
    void replaceSceneWithFade(Scene* scene, float duration, Color3B color = {0, 0, 0});
    Scene* getRunningScene() const { return _runningScene.get(); }
    // The scene a fade brings in, until it takes over at the fade's middle; null otherwise.
    // A renderer readies its pictures meanwhile.
    Scene* getIncomingScene() const { return _fade.swapped ? nullptr : _fade.incoming.get(); }
    bool isInTransition() const { return _fade.active || _nextScene; }
    FadeState getFadeState() const;

    void mainLoop(float dt);
    uint64_t getFrameCount() const { return _frames; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    // A stopped director skips mainLoop calls until started again.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    using Renderer = std::function<void(const Director&)>;
    void setRenderer(Renderer renderer) { _renderer = std::move(renderer); }

    void setFrameSize(float width, float height) { _frameSize = {width, height}; }
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design area.
    const Size& getWinSize() const { return _designSize; }
    // The part of the design area the screen shows.
    Size getVisibleSize() const { return _visibleSize; }
    Vec2 getVisibleOrigin() const { return _visibleOrigin; }
    // Frame pixels per design unit.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // From a point in frame pixels (origin top-left, y down) to design units (y up).
    Vec2 frameToDesign(Vec2 pixel) const;
    // And back.
    Vec2 designToFrame(Vec2 point) const;

    // Input from the platform, queued and dispatched in the next frame.
    void queueTouchBegan(int id, Vec2 designPoint);
    void queueTouchMoved(int id, Vec2 designPoint);
    void queueTouchEnded(int id, Vec2 designPoint);
    void queueKeyPressed(int keyCode);
    void queueKeyReleased(int keyCode);
    // The mouse wheel at a point, turned as far as a finger dragging up by distance would go.
    void queueWheel(Vec2 designPoint, float distance);

    Scheduler& getScheduler() { return _scheduler; }
    ActionManager& getActionManager() { return _actionManager; }
    EventDispatcher& getEventDispatcher() { return _eventDispatcher; }
    // Frees textures nothing uses any more; registered frames keep theirs.
    void purgeCachedData();

    // Ends the running scene and clears every queue, cache and pool: a fresh start for tests
    // and the end of the program.
    void reset();

  private:
    Director() = default;

    struct InputEvent {
        enum class Kind { Began, Moved, Ended, KeyPressed, KeyReleased, Wheel } kind;
        int id;
        Vec2 point;
        float distance = 0.0f;
    };

    void applySceneChange();
    void swapScenes();
    // Runs the scene's exit hooks, cleans it up and lets it go.
    void endRunningScene();
    void dispatchInput();
    // True when the event was the back key putting a text field's keyboard away.
    bool backKeyClosesKeyboard(const InputEvent& e);

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    bool _nextWithFade = false;
    float _fadeDuration = 0.0f;
    Color3B _fadeColor{0, 0, 0};
    struct Fade {
        bool active = false;
        bool swapped = false;
        double elapsed = 0.0;
        float duration = 0.0f;
        Color3B color{0, 0, 0};
        RefPtr<Scene> incoming;
    } _fade;

    Scheduler _scheduler;
    ActionManager _actionManager;
    EventDispatcher _eventDispatcher;
    std::vector<InputEvent> _input;
    // The back key's press closed a keyboard: its release is spent too.
    bool _backClosedKeyboard = false;

    uint64_t _frames = 0;
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    bool _ending = false;
    bool _displayStats = false;
    Renderer _renderer;

    Size _frameSize{540, 960};
    Size _designSize{540, 960};
    Size _visibleSize{540, 960};
    Vec2 _visibleOrigin;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

}  // namespace engine
