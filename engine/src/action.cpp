/*
 * Changes nodes over time: an action takes its start values when it is bound to a target, then
 * turns a progress value t into positions, colours, counts or calls. Action::step keeps the clock
 * and passes the elapsed fraction to update, with exactly 1.0 at the end. Composite actions split
 * their own fraction among their children through update, while RepeatForever steps its inner
 * action with real time. An action runs while _target is set, and stop clears it, so code that has
 * called out checks _target again before going on. The factories at the end return autoreleased
 * actions, and composites hold theirs through RefPtr.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {
namespace {

// A step this close to the end counts as the end, so float time steps never leave an action
// one frame short.
constexpr double kEndSlack = 1e-6;

// An eased t may lie outside 0 to 1, and the result then passes the ends. Rounding can also leave
// t = 1 slightly off b, so callers set their end value directly.
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// A count on its way, truncated toward zero; in double every int is exact, and the value stays
// between the two ends.
int lerp(int a, int b, float t) {
    // Clamped so that an eased overshoot cannot show a count beyond its ends.
    const double step = static_cast<double>(std::clamp(t, 0.0f, 1.0f));
    // The difference is taken in double, so distant ends cannot overflow an int. From 10 to 0 at t
    // = 0.25 this gives 7.5, shown as 7.
    return static_cast<int>(std::trunc(a + (static_cast<double>(b) - a) * step));
}

// Rounds to the nearest byte and clamps, since an overshoot would otherwise wrap around on the
// cast. From 0 to 255 at t = 0.5 the value 127.5 becomes 128.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    const float v = lerp(static_cast<float>(a), static_cast<float>(b), t);
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// The new action belongs to the autorelease pool, so whoever wants to keep it has to hold a
// reference.
template <typename T, typename... Args>
T* make(Args&&... args) {
    auto* action = new T(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}

// Start and end are worked out at each start, not at construction, so a relative move that is
// repeated goes on from where the last pass left the node.
class Move : public Action {
  public:
    Move(float duration, Vec2 value, bool relative)
        : Action(duration), _value(value), _relative(relative) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _start = target->getPosition();
        _end = _relative ? _start + _value : _value;
    }
    void update(float t) override {
        if (!_target)
            return;
        // Tests for exactly 1.0 because an eased t above 1 must still move the node past its end
        // before it comes back.
        _target->setPosition(
            t == 1.0f ? _end : Vec2{lerp(_start.x, _end.x, t), lerp(_start.y, _end.y, t)});
    }

  private:
    Vec2 _value, _start, _end;
    bool _relative;
};

// A cubic curve from the node's position through two control points. The given points stay
// untouched in _c1, _c2 and _end, and each start derives _a1 to _a3 from them, so a relative curve
// can run again from a new place.
class Bezier : public Action {
  public:
    Bezier(float duration, Vec2 c1, Vec2 c2, Vec2 end, bool relative)
        : Action(duration), _c1(c1), _c2(c2), _end(end), _relative(relative) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _p0 = target->getPosition();
        if (_relative) {
            _a1 = _p0 + _c1;
            _a2 = _p0 + _c2;
            _a3 = _p0 + _end;
        } else {
            _a1 = _c1;
            _a2 = _c2;
            _a3 = _end;
        }
    }
    void update(float t) override {
        if (!_target)
            return;
        if (t == 1.0f) {
            _target->setPosition(_a3);
            return;
        }
        const float u = 1.0f - t;
        // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        const float w0 = u * u * u, w1 = 3.0f * u * u * t, w2 = 3.0f * u * t * t, w3 = t * t * t;
        _target->setPosition(w0 * _p0.x + w1 * _a1.x + w2 * _a2.x + w3 * _a3.x,
                             w0 * _p0.y + w1 * _a1.y + w2 * _a2.y + w3 * _a3.y);
    }

  private:
    Vec2 _c1, _c2, _end;
    bool _relative;
    Vec2 _p0, _a1, _a2, _a3;
};

class Fade : public Action {
  public:
    Fade(float duration, uint8_t to) : Action(duration), _to(to) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _from = target->getOpacity();
    }
    void update(float t) override {
        // From t = 1 upwards the target opacity is held, so an eased overshoot does not go past
        // it.
        if (_target)
            _target->setOpacity(t >= 1.0f ? _to : lerpByte(_from, _to, t));
    }

  private:
    uint8_t _to, _from = 0;
};

// The axes run separately, each from its own scale at the start.
class Scale : public Action {
  public:
    Scale(float duration, float sx, float sy) : Action(duration), _endX(sx), _endY(sy) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _startX = target->getScaleX();
        _startY = target->getScaleY();
    }
    void update(float t) override {
        if (!_target)
            return;
        if (t == 1.0f) {
            _target->setScaleX(_endX);
            _target->setScaleY(_endY);
            return;
        }
        _target->setScaleX(lerp(_startX, _endX, t));
        _target->setScaleY(lerp(_startY, _endY, t));
    }

  private:
    float _endX, _endY, _startX = 1.0f, _startY = 1.0f;
};

class Tint : public Action {
  public:
    Tint(float duration, Color3B to) : Action(duration), _to(to) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _from = target->getColor();
    }
    void update(float t) override {
        if (!_target)
            return;
        if (t >= 1.0f) {
            _target->setColor(_to);
            return;
        }
        _target->setColor({lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t),
                           lerpByte(_from.b, _to.b, t)});
    }

  private:
    Color3B _to, _from;
};

// Only its duration matters: it holds back the steps that follow it in a sequence.
class Wait : public Action {
  public:
    explicit Wait(float duration) : Action(duration) {}
    void update(float) override {}
};

// Calls its function at the first update after a start, whatever t is. A new start clears _called,
// so a repeated action calls once per pass.
class Call : public Action {
  public:
    explicit Call(std::function<void()> function) : Action(0.0f), _function(std::move(function)) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _called = false;
    }
    void update(float) override {
        if (_called || !_target)
            return;
        // Set before the call, so an update made from inside the function cannot call it again.
        _called = true;
        // The function may stop this action or free the target; keep ourselves alive.
        RefPtr<Action> keep(this);
        if (_function)
            _function();
    }

  private:
    std::function<void()> _function;
    bool _called = false;
};

class RemoveSelf : public Action {
  public:
    RemoveSelf() : Action(0.0f) {}
    void update(float) override {
        if (!_target)
            return;
        // Removing the node may release the last reference to this action, which is still running
        // here.
        RefPtr<Action> keep(this);
        _target->removeFromParentAndCleanup(true);
    }
};

class Sequence : public Action {
  public:
    // Null entries are skipped in both lists, so _starts[i] belongs to _actions[i]. Durations 0.5,
    // 0 and 1 give starts 0, 0.5 and 0.5 and a total of 1.5.
    explicit Sequence(std::vector<Action*> actions) : Action(0.0f) {
        float total = 0.0f;
        for (Action* action : actions) {
            if (!action)
                continue;
            _starts.push_back(total);
            total += action->getDuration();
            _actions.emplace_back(action);
        }
        _duration = total;
    }
    // No child is started here. Each starts when its turn comes, so it takes the values the step
    // before it left on the node.
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _current = 0;
        _currentStarted = false;
    }
    void stop() override {
        // The current child may have stopped already, at its own end or from a callback.
        if (_currentStarted && _current < _actions.size() && _actions[_current]->isRunning()) {
            _actions[_current]->stop();
        }
        _currentStarted = false;
        Action::stop();
    }
    void update(float t) override {
        if (!_target || _actions.empty())
            return;
        RefPtr<Action> keep(this);
        // One long frame can finish several children, each brought to its end in order. With two
        // steps of 1 second, t = 0.75 gives time 1.5: the first gets 1.0 and stops, the second
        // starts and gets 0.5.
        const float time = t * _duration;
        const size_t last = _actions.size() - 1;
        while (_current < _actions.size()) {
            Action* child = _actions[_current].get();
            if (!_currentStarted) {
                child->startWithTarget(_target);
                _currentStarted = true;
            }
            const float start = _starts[_current];
            const float length = child->getDuration();
            const float end = start + length;
            // Every step but the last ends when time passes it; the last one ends only with
            // the sequence, so an eased overshoot past the end can come back.
            const bool finished =
                t == 1.0f || (_current < last && time >= end) || (length == 0.0f && time >= start);
            if (!finished) {
                // _current does not move back during a run, so when an eased time falls before
                // this child's start, the child gets a negative fraction. The length test avoids a
                // division by zero.
                child->update(length > 0.0f ? (time - start) / length : 1.0f);
                return;
            }
            child->update(1.0f);
            // The child's update may have stopped the whole sequence, and stop has then dealt with
            // the child.
            if (!_target)
                return;
            if (child->isRunning())
                child->stop();
            // The index stays on the last child with _currentStarted still set, so a further
            // update does not start it again.
            if (_current == last)
                return;
            ++_current;
            _currentStarted = false;
        }
    }

  private:
    std::vector<RefPtr<Action>> _actions;
    std::vector<float> _starts;
    size_t _current = 0;
    bool _currentStarted = false;
};

class Parallel : public Action {
  public:
    explicit Parallel(std::vector<Action*> actions) : Action(0.0f) {
        for (Action* action : actions) {
            if (!action)
                continue;
            // The longest child sets the length of the whole.
            _duration = std::max(_duration, action->getDuration());
            _actions.emplace_back(action);
        }
    }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        // The children start together, so they read the node's values before any of them has
        // changed it.
        for (auto& action : _actions)
            action->startWithTarget(target);
    }
    void stop() override {
        for (auto& action : _actions) {
            if (action->isRunning())
                action->stop();
        }
        Action::stop();
    }
    void update(float t) override {
        RefPtr<Action> keep(this);
        const float time = t * _duration;
        for (auto& action : _actions) {
            // Checked for each child, because the one before it may have stopped the whole action.
            if (!_target)
                return;
            // A child that reached its end was stopped below and gets no more updates.
            if (!action->isRunning())
                continue;
            const float length = action->getDuration();
            const bool finished = t == 1.0f || time >= length;
            // With children of 1 and 2 seconds, t = 0.75 gives time 1.5: the shorter one gets 1.0
            // and the longer one 0.75.
            action->update(finished ? 1.0f : time / length);
            if (finished && action->isRunning())
                action->stop();
        }
    }

  private:
    std::vector<RefPtr<Action>> _actions;
};

// An action that drives one inner action: it starts and stops with it.
class Wrapper : public Action {
  public:
    // The inner action must not be null; the factories check this before they build a wrapper.
    Wrapper(float duration, Action* inner) : Action(duration), _inner(inner) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _inner->startWithTarget(target);
    }
    void stop() override {
        if (_inner->isRunning())
            _inner->stop();
        Action::stop();
    }

  protected:
    RefPtr<Action> _inner;
};

class Repeat : public Wrapper {
  public:
    // The length covers every pass, so an inner action of no length has its passes run in a single
    // step.
    Repeat(Action* inner, unsigned times)
        : Wrapper(inner->getDuration() * static_cast<float>(times), inner), _times(times) {}
    void startWithTarget(Node* target) override {
        Wrapper::startWithTarget(target);
        _done = 0;
    }
    void update(float t) override {
        if (!_target || _times == 0)
            return;
        RefPtr<Action> keep(this);
        // The whole part counts finished passes and the rest is the progress of the current one.
        // With 3 passes, t = 0.5 gives 1.5: the first pass ends and the second gets 0.5.
        const float cycles = t * static_cast<float>(_times);
        // Finish every pass that time has gone past; each new pass takes fresh start values.
        while (_done < _times && (t == 1.0f || cycles >= static_cast<float>(_done + 1))) {
            _inner->update(1.0f);
            if (!_target)
                return;
            ++_done;
            if (_inner->isRunning())
                _inner->stop();
            // After the last pass the inner action stays stopped, and the update below is skipped
            // too.
            if (_done < _times)
                _inner->startWithTarget(_target);
        }
        if (_done < _times)
            _inner->update(cycles - static_cast<float>(_done));
    }

  private:
    unsigned _times;
    unsigned _done = 0;
};

// With no end there is no fraction to hand down, so this overrides step and lets the inner action
// run on its own clock. It is driven by step alone; update does nothing.
class RepeatForever : public Wrapper {
  public:
    explicit RepeatForever(Action* inner) : Wrapper(0.0f, inner) {}
    void step(float dt) override {
        if (!_target)
            return;
        RefPtr<Action> keep(this);
        _inner->step(dt);
        if (!_target || !_inner->isDone())
            return;
        // Carry the time past the end into the next pass, which re-takes its start values.
        // A pass with no length runs once per frame instead of spinning.
        const double length = static_cast<double>(_inner->getDuration());
        // Read before the restart, which sets the inner clock back to zero. A pass of 1 second
        // that has reached 1.25 leaves 0.25 for the next.
        double left = length > 0.0 ? innerElapsed() - length : 0.0;
        _inner->stop();
        _inner->startWithTarget(_target);
        // Loops because a long frame may cover several passes. The inner action counts as done up
        // to kEndSlack early, so the rest can be tiny or negative and is then dropped.
        while (left > kEndSlack && _target) {
            _inner->step(static_cast<float>(left));
            if (!_target || !_inner->isDone())
                return;
            left = innerElapsed() - length;
            _inner->stop();
            _inner->startWithTarget(_target);
        }
    }
    void update(float) override {}
    bool isDone() const override { return false; }

  private:
    double innerElapsed() const { return _inner->getElapsed(); }
};

// Bends the fraction before the inner action sees it. The inner action is driven by update alone,
// so its own clock stands still.
class Eased : public Wrapper {
  public:
    Eased(Action* inner, float (*curve)(float))
        : Wrapper(inner->getDuration(), inner), _curve(curve) {}
    void update(float t) override {
        // The end is passed as exactly 1.0, not through the curve, because inner actions set their
        // exact end values on it and rounding could miss it.
        if (_target)
            _inner->update(t >= 1.0f ? 1.0f : _curve(t));
    }

  private:
    float (*_curve)(float);
};

class Progress : public Action {
  public:
    Progress(float duration, float to) : Action(duration), _to(to) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        // The percentage interface is looked up at each start. Without it one error is logged,
        // updates do nothing, and the action still takes its full time.
        _bar = dynamic_cast<HasPercentage*>(target);
        if (!_bar)
            log(LogLevel::Error, "progressTo", "the node has no percentage");
        _from = _bar ? _bar->getPercentage() : 0.0f;
    }
    void update(float t) override {
        if (_target && _bar)
            _bar->setPercentage(t >= 1.0f ? _to : lerp(_from, _to, t));
    }

  private:
    float _to, _from = 0.0f;
    HasPercentage* _bar = nullptr;
};

// Hands values to a callback and leaves the node alone; the target only marks the action as
// running. T picks the float or the whole-number lerp, and the latter may pass the same count
// several times in a row.
template <typename T>
class Tween : public Action {
  public:
    Tween(float duration, T from, T to, std::function<void(T)> onStep)
        : Action(duration), _from(from), _to(to), _onStep(std::move(onStep)) {}
    void update(float t) override {
        if (!_target || !_onStep)
            return;
        // The callback may stop this action and drop the last reference to it.
        RefPtr<Action> keep(this);
        _onStep(t >= 1.0f ? _to : lerp(_from, _to, t));
    }

  private:
    T _from, _to;
    std::function<void(T)> _onStep;
};

}  // namespace

// Overrides call this first. It resets the clock, so the same action can be started again after it
// has ended.
void Action::startWithTarget(Node* target) {
    _target = target;
    _elapsed = 0.0;
    _stepped = false;
}

void Action::stop() {
    _target = nullptr;
}

void Action::step(float dt) {
    if (!_target)
        return;
    // Set before update, since a callback there may restart the action, and that restart must
    // leave the flag cleared.
    _stepped = true;
    _elapsed += static_cast<double>(dt);
    // A duration of 1 with 0.9999995 elapsed counts as the end. _elapsed is not cut to the
    // duration, because RepeatForever carries the excess into its next pass.
    if (_duration <= 0.0f || _elapsed >= static_cast<double>(_duration) - kEndSlack) {
        update(1.0f);
        return;
    }
    update(static_cast<float>(_elapsed / static_cast<double>(_duration)));
}

bool Action::isDone() const {
    // Without _stepped an action of no length would count as done before its update ever ran.
    return _stepped &&
           (_duration <= 0.0f || _elapsed >= static_cast<double>(_duration) - kEndSlack);
}

namespace easing {

// Runs from 0 to 1 but dips below 0 early and rises above 1 late: t = 0.25 gives about -0.1 and t
// = 0.75 about 1.1. Actions under this curve must therefore accept fractions outside 0 to 1.
float backInOut(float t) {
    constexpr float overshoot = 1.70158f * 1.525f;
    t *= 2.0f;
    if (t < 1.0f)
        return 0.5f * (t * t * ((overshoot + 1.0f) * t - overshoot));
    t -= 2.0f;
    return 0.5f * (t * t * ((overshoot + 1.0f) * t + overshoot) + 2.0f);
}

// Slow at both ends and within 0 to 1; t = 0.25 gives about 0.146.
float sineInOut(float t) {
    return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
}

}  // namespace easing

Action* moveTo(float duration, Vec2 position) {
    return make<Move>(duration, position, false);
}
Action* moveBy(float duration, Vec2 delta) {
    return make<Move>(duration, delta, true);
}
Action* bezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return make<Bezier>(duration, control1, control2, end, false);
}
Action* bezierBy(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return make<Bezier>(duration, control1, control2, end, true);
}
Action* fadeTo(float duration, uint8_t opacity) {
    return make<Fade>(duration, opacity);
}
// Starts from the node's present opacity, not from 0, so a node that is already opaque shows no
// change.
Action* fadeIn(float duration) {
    return make<Fade>(duration, uint8_t{255});
}
Action* fadeOut(float duration) {
    return make<Fade>(duration, uint8_t{0});
}
Action* scaleTo(float duration, float scale) {
    return make<Scale>(duration, scale, scale);
}
Action* scaleTo(float duration, float scaleX, float scaleY) {
    return make<Scale>(duration, scaleX, scaleY);
}
Action* tintTo(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return make<Tint>(duration, Color3B{r, g, b});
}
Action* delay(float duration) {
    return make<Wait>(duration);
}
Action* callback(std::function<void()> function) {
    return make<Call>(std::move(function));
}
// Null entries are left out, so optional steps can be passed as null. An empty list gives an
// action of no length that does nothing.
Action* sequence(std::vector<Action*> actions) {
    return make<Sequence>(std::move(actions));
}
Action* parallel(std::vector<Action*> actions) {
    return make<Parallel>(std::move(actions));
}
// Null in gives null out, which sequence and parallel then skip.
Action* repeat(Action* action, unsigned times) {
    return action ? make<Repeat>(action, times) : nullptr;
}
Action* repeatForever(Action* action) {
    return action ? make<RepeatForever>(action) : nullptr;
}
// Without a curve the action comes back unwrapped, and a null action stays null.
Action* eased(Action* action, float (*curve)(float)) {
    return action && curve ? make<Eased>(action, curve) : action;
}
Action* backInOut(Action* action) {
    return eased(action, easing::backInOut);
}
Action* progressTo(float duration, float percent) {
    return make<Progress>(duration, percent);
}
Action* tweenValue(float duration, float from, float to, std::function<void(float)> onStep) {
    return make<Tween<float>>(duration, from, to, std::move(onStep));
}
Action* tweenCount(float duration, int from, int to, std::function<void(int)> onStep) {
    return make<Tween<int>>(duration, from, to, std::move(onStep));
}
Action* removeSelf() {
    return make<RemoveSelf>();
}
// Ends at its first step; it fills a place where an action is needed but nothing should happen.
Action* noOp() {
    return make<Wait>(0.0f);
}

}  // namespace engine
