// Timed actions: small objects that change their target node over a duration. An action takes
// its start values when it starts (not when it is built), is stepped by the action manager
// once per frame while its node runs, and always lands exactly on its end value.
#pragma once

#include <functional>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kNoTag = -1;

    // Takes the start values from the target and rewinds to the beginning.
    virtual void startWithTarget(Node* target);
    // Detaches from the target; a stopped action does nothing more.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Shows the action at progress t (0 = start, 1 = end; easing may go beyond both).
    virtual void update(float t) = 0;
    virtual bool isDone() const;

    float getDuration() const { return _duration; }
    double getElapsed() const { return _elapsed; }
    Node* getTarget() const { return _target; }
    bool isRunning() const { return _target != nullptr; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

  protected:
    explicit Action(float duration) : _duration(duration < 0.0f ? 0.0f : duration) {}
    ~Action() override = default;

    Node* _target = nullptr;
    float _duration = 0.0f;
    // Kept in double so 30 steps of 1/60 s add up to 0.5 s.
    double _elapsed = 0.0;
    bool _stepped = false;

  private:
    int _tag = kNoTag;
};

// Easing curves over progress t in 0..1.
namespace easing {
float backInOut(float t);
float sineInOut(float t);
}  // namespace easing

// Constructors of every kind of action; each returns a new autoreleased action.
Action* moveTo(float duration, Vec2 position);
Action* moveBy(float duration, Vec2 delta);
// Cubic Bézier from the start position through two control points to the end.
Action* bezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end);
// The same with every point relative to the start position.
Action* bezierBy(float duration, Vec2 control1, Vec2 control2, Vec2 end);
Action* fadeTo(float duration, uint8_t opacity);
Action* fadeIn(float duration);
Action* fadeOut(float duration);
Action* scaleTo(float duration, float scale);
Action* scaleTo(float duration, float scaleX, float scaleY);
Action* tintTo(float duration, uint8_t r, uint8_t g, uint8_t b);
Action* delay(float duration);
// Runs the function once, when its turn comes.
Action* callback(std::function<void()> function);
Action* sequence(std::vector<Action*> actions);
// Runs every action at once; ends with the longest.
Action* parallel(std::vector<Action*> actions);
Action* repeat(Action* action, unsigned times);
Action* repeatForever(Action* action);
Action* eased(Action* action, float (*curve)(float));
Action* backInOut(Action* action);
// Drives a node that has a percentage (the progress bar) from its current value to `percent`.
Action* progressTo(float duration, float percent);
// Calls `onStep` with a value going linearly from `from` to `to`; the last call gets `to`.
Action* tweenValue(float duration, float from, float to, std::function<void(float)> onStep);
// The same for a count shown in whole numbers: each step gets the value on the way truncated
// toward zero, exact over the whole int range.
Action* tweenCount(float duration, int from, int to, std::function<void(int)> onStep);
// Removes the target from its parent, with clean-up.
Action* removeSelf();
Action* noOp();

// A node that progressTo can drive.
class HasPercentage {
  public:
    virtual ~HasPercentage() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percent) = 0;
};

}  // namespace engine
