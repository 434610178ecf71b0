/*
 * Drives the game frame by frame and owns the change from one scene to the next. Scene requests
 * and input are only recorded when they arrive; mainLoop() applies them at the start of the next
 * frame, then runs timers, actions and hooks, advances the fade, drains the autorelease pool and
 * renders. A plain change and a fade both go through swapScenes(), which takes the new scene from
 * _fade.incoming. The rest maps between frame pixels and design coordinates and returns the
 * singleton to its initial state.
 */
#include "engine/director.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "engine/text_field.h"
#include "engine/texture_cache.h"
#include "engine/timeline_cache.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes freed during the program's exit still reach it.
    static Director* director = new Director();
    return director;
}

// The first scene is entered right here, without waiting for a frame; with a scene already running
// this becomes an ordinary replacement.
void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log(LogLevel::Error, "Director::runWithScene", "no scene given");
        return;
    }
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    _runningScene = scene;
    scene->onEnter();
}

// Records the request for the next mainLoop(). A later request in the same frame overwrites it,
// fade settings included.
void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log(LogLevel::Error, "Director::replaceScene", "no scene given");
        return;
    }
    _nextScene = scene;
    _nextWithFade = false;
}

void Director::replaceSceneWithFade(Scene* scene, float duration, Color3B color) {
    if (!scene) {
        log(LogLevel::Error, "Director::replaceScene", "no scene given");
        return;
    }
    _nextScene = scene;
    // A duration of zero or less becomes a plain cut, which keeps getFadeState() from dividing by
    // zero.
    _nextWithFade = duration > 0.0f;
    _fadeDuration = duration;
    _fadeColor = color;
}

// Coverage climbs to full at the middle of the fade, where the scenes swap, then falls again. For
// a 1 s fade, 0.25 s gives t = 0.5 and 127.5 + 0.5 = 128; 0.75 s, after the swap, gives 1 - 0.25 /
// 0.5 and 128 again. The clamp absorbs a frame that overshoots either half.
FadeState Director::getFadeState() const {
    FadeState state;
    if (!_fade.active || _fade.duration <= 0.0f)
        return state;
    state.active = true;
    state.color = _fade.color;
    const double half = static_cast<double>(_fade.duration) / 2.0;
    const double t = _fade.swapped ? 1.0 - (_fade.elapsed - half) / half : _fade.elapsed / half;
    state.coverage = static_cast<uint8_t>(std::clamp(t, 0.0, 1.0) * 255.0 + 0.5);
    return state;
}

void Director::applySceneChange() {
    if (!_nextScene)
        return;
    // The request is taken out before any scene code runs, so one made by onExit() or onEnter() is
    // kept for the next frame.
    RefPtr<Scene> next = std::move(_nextScene);
    _nextScene = RefPtr<Scene>();
    // Done while the old scene still runs, because listeners on nodes that have stopped would not
    // hear the cancellation.
    _eventDispatcher.cancelAllTouches();
    // A fade cut off before its middle still owes its incoming scene an entry. If A is fading to B
    // when C is asked for, B enters now and C then replaces B.
    if (_fade.active && !_fade.swapped)
        swapScenes();
    _fade = Fade{};
    if (_nextWithFade && _runningScene) {
        _fade = Fade{};
        _fade.active = true;
        _fade.duration = _fadeDuration;
        _fade.color = _fadeColor;
        _fade.incoming = next;
        return;
    }
    _fade.incoming = next;
    swapScenes();
    _fade = Fade{};
}

// _runningScene is emptied before onExit() and cleanup() run; the local reference keeps the scene
// alive until both are done.
void Director::endRunningScene() {
    if (!_runningScene)
        return;
    RefPtr<Scene> old = std::move(_runningScene);
    _runningScene = RefPtr<Scene>();
    if (old->isRunning())
        old->onExit();
    old->cleanup();
}

void Director::swapScenes() {
    RefPtr<Scene> incoming = std::move(_fade.incoming);
    _fade.incoming = RefPtr<Scene>();
    // From here getFadeState() computes the falling half.
    _fade.swapped = true;
    endRunningScene();
    _runningScene = incoming;
    if (_runningScene)
        _runningScene->onEnter();
}

void Director::dispatchInput() {
    // Swapping the queue out lets handlers queue new events safely; those wait for the next frame.
    // Events taken out during a fade are dropped, not postponed.
    std::vector<InputEvent> events;
    events.swap(_input);
    // Nothing reaches the scenes while one replaces the other.
    if (_fade.active)
        return;
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Began:
                _eventDispatcher.dispatchTouchBegan(e.id, e.point);
                break;
            case InputEvent::Kind::Moved:
                _eventDispatcher.dispatchTouchMoved(e.id, e.point);
                break;
            case InputEvent::Kind::Ended:
                _eventDispatcher.dispatchTouchEnded(e.id, e.point);
                break;
            case InputEvent::Kind::KeyPressed:
                if (!backKeyClosesKeyboard(e))
                    _eventDispatcher.dispatchKeyPressed(e.id);
                break;
            case InputEvent::Kind::KeyReleased:
                if (!backKeyClosesKeyboard(e))
                    _eventDispatcher.dispatchKeyReleased(e.id);
                break;
            case InputEvent::Kind::Wheel:
                _eventDispatcher.dispatchWheel(e.point, e.distance);
                break;
        }
        // A handler asked for a new scene: the rest of the input belonged to the old one.
        if (_nextScene)
            break;
    }
}

bool Director::backKeyClosesKeyboard(const InputEvent& e) {
    if (e.id != static_cast<int>(KeyCode::Back))
        return false;
    // As on a phone: while a field is typing, the back key only puts the keyboard away (the
    // text stays), and its release, which finds no field typing any more, goes nowhere either.
    if (e.kind == InputEvent::Kind::KeyReleased && _backClosedKeyboard) {
        _backClosedKeyboard = false;
        return true;
    }
    TextField* field = TextField::focused();
    if (!field)
        return false;
    field->detachKeyboard();
    // Only a press leaves a release to swallow; if the release itself closed the keyboard, nothing
    // more is due.
    _backClosedKeyboard = e.kind == InputEvent::Kind::KeyPressed;
    return true;
}

// While not animating, nothing runs or renders, and queued input stays queued. A fade started by
// applySceneChange() already counts this frame's dt.
void Director::mainLoop(float dt) {
    if (!_animating)
        return;
    applySceneChange();
    dispatchInput();
    _scheduler.runMainThreadQueue();
    _scheduler.updateTimers(dt);
    _actionManager.update(dt);
    _scheduler.updateHooks(dt);
    if (_fade.active) {
        _fade.elapsed += static_cast<double>(dt);
        // The swap is tested before the end: one long frame can pass both points, and resetting
        // the fade first would lose the incoming scene.
        if (!_fade.swapped && _fade.elapsed >= static_cast<double>(_fade.duration) / 2.0)
            swapScenes();
        // The tolerance ends the fade on time when the summed frame times fall a hair short of the
        // duration.
        if (_fade.elapsed >= static_cast<double>(_fade.duration) - 1e-6)
            _fade = Fade{};
    }
    AutoreleasePool::instance().drain();
    ++_frames;
    if (_renderer)
        _renderer(*this);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) {
        log(LogLevel::Error, "Director::setDesignResolutionSize", "bad size %gx%g",
            static_cast<double>(width), static_cast<double>(height));
        return;
    }
    // With a 540x960 frame and a 320x480 design the scales are 1.6875 and 2. NoBorder takes 2, so
    // 540 / 2 = 270 units of width are visible from x = (320 - 270) / 2 = 25. ShowAll takes 1.6875
    // and leaves borders above and below. Other policies keep both scales and stretch.
    _designSize = {width, height};
    _scaleX = _frameSize.width / width;
    _scaleY = _frameSize.height / height;
    if (policy == ResolutionPolicy::NoBorder) {
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
    } else if (policy == ResolutionPolicy::ShowAll) {
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
    }
    if (policy == ResolutionPolicy::NoBorder) {
        // A difference under half a pixel cannot be shown: such an axis is seen whole, so a
        // design area with the screen's aspect ratio is visible exactly, origin (0, 0).
        auto seen = [this](float frame, float design) {
            // _scaleX serves both axes, as NoBorder has just made the two scales equal.
            const float visible = frame / _scaleX;
            return std::fabs(visible - design) * _scaleX < 0.5f ? design : visible;
        };
        _visibleSize = {seen(_frameSize.width, width), seen(_frameSize.height, height)};
        _visibleOrigin = {(width - _visibleSize.width) / 2.0f,
                          (height - _visibleSize.height) / 2.0f};
    } else {
        _visibleSize = _designSize;
        _visibleOrigin = {};
    }
}

// Flips y as well: pixels count down from the top, design units up from the bottom. In a 540x960
// frame with a 320x480 design under NoBorder, offsetX is (540 - 640) / 2 = -50, so pixel (0, 0)
// becomes (25, 480). designToFrame() is the exact inverse mapping.
Vec2 Director::frameToDesign(Vec2 pixel) const {
    // The design area is centred on the frame; cropped or bordered alike.
    const float offsetX = (_frameSize.width - _designSize.width * _scaleX) / 2.0f;
    const float offsetY = (_frameSize.height - _designSize.height * _scaleY) / 2.0f;
    return {(pixel.x - offsetX) / _scaleX, (_frameSize.height - pixel.y - offsetY) / _scaleY};
}

Vec2 Director::designToFrame(Vec2 point) const {
    const float offsetX = (_frameSize.width - _designSize.width * _scaleX) / 2.0f;
    const float offsetY = (_frameSize.height - _designSize.height * _scaleY) / 2.0f;
    return {point.x * _scaleX + offsetX, _frameSize.height - offsetY - point.y * _scaleY};
}

void Director::queueTouchBegan(int id, Vec2 p) {
    _input.push_back({InputEvent::Kind::Began, id, p});
}
void Director::queueTouchMoved(int id, Vec2 p) {
    _input.push_back({InputEvent::Kind::Moved, id, p});
}
void Director::queueTouchEnded(int id, Vec2 p) {
    _input.push_back({InputEvent::Kind::Ended, id, p});
}
void Director::queueKeyPressed(int code) {
    _input.push_back({InputEvent::Kind::KeyPressed, code, {}});
}
void Director::queueKeyReleased(int code) {
    _input.push_back({InputEvent::Kind::KeyReleased, code, {}});
}
void Director::queueWheel(Vec2 p, float distance) {
    _input.push_back({InputEvent::Kind::Wheel, 0, p, distance});
}

void Director::purgeCachedData() {
    TextureCache::instance().removeUnusedTextures();
}

void Director::reset() {
    _nextScene = RefPtr<Scene>();
    _fade = Fade{};
    _eventDispatcher.cancelAllTouches();
    endRunningScene();
    // Cleared after the scene has ended, so input queued by its exit code goes too.
    _input.clear();
    _backClosedKeyboard = false;
    AutoreleasePool::instance().drain();
    _actionManager.removeAll();
    _scheduler.unscheduleEverything();
    _eventDispatcher.removeAllListeners();
    TimelineCache::instance().removeAll();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
    // A second drain, for objects autoreleased while the managers and caches were being emptied.
    AutoreleasePool::instance().drain();
    _frames = 0;
    _animating = true;
    _ending = false;
    _renderer = nullptr;
    _frameSize = {540, 960};
    // The design size equals the frame size, which is what makes a scale of 1 and a zero origin
    // consistent.
    _designSize = _visibleSize = {540, 960};
    _visibleOrigin = {};
    _scaleX = _scaleY = 1.0f;
}

}  // namespace engine
