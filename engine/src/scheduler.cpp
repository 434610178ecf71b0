/*
 * Runs per-frame update hooks, keyed timers and functions handed over from other threads. Hooks
 * and timers live in vectors that are walked by index, so removal during a walk only marks an
 * entry, and the marked ones are erased when the walk ends. Entries added during a walk lie past
 * the count taken at its start and wait for the next one. The two count maps let calls about a
 * target with no entries return without a search. Only the function queue is guarded by a mutex.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

namespace {

// Counts what a target has in a list, so that asking for a target with nothing costs nothing.
void count(std::unordered_map<const Node*, unsigned>& counts, const Node* target) {
    ++counts[target];
}

// The entry goes when its count reaches zero, which is what lets has test for mere presence.
void uncount(std::unordered_map<const Node*, unsigned>& counts, const Node* target) {
    auto it = counts.find(target);
    if (it != counts.end() && --it->second == 0)
        counts.erase(it);
}

bool has(const std::unordered_map<const Node*, unsigned>& counts, const Node* target) {
    return counts.find(target) != counts.end();
}

}  // namespace

void Scheduler::scheduleUpdate(Node* target) {
    // A hook marked removed does not count as scheduled, so a target that unschedules and
    // reschedules itself within its own update gets a new entry. Until the walk ends it then has
    // two, and a count of 2.
    if (has(_hooksOf, target)) {
        for (auto& hook : _hooks) {
            if (hook.target == target && !hook.removed)
                return;
        }
    }
    _hooks.push_back({target});
    count(_hooksOf, target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (!has(_hooksOf, target))
        return;
    for (auto& hook : _hooks) {
        if (hook.target == target)
            hook.removed = true;
    }
    if (!_updatingHooks)
        eraseRemovedHooks();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                         float interval, float delaySeconds, bool repeat) {
    // A key names one timer per target: scheduling it again replaces the old timer, wait and all.
    unschedule(target, key);
    _timers.push_back(
        {target, key, std::move(callback), interval, repeat, static_cast<double>(delaySeconds)});
    count(_timersOf, target);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (!has(_timersOf, target))
        return;
    for (auto& timer : _timers) {
        if (timer.target == target && timer.key == key)
            timer.removed = true;
    }
    if (!_updatingTimers)
        eraseRemovedTimers();
}

void Scheduler::unscheduleAll(Node* target) {
    if (!has(_timersOf, target))
        return;
    for (auto& timer : _timers) {
        if (timer.target == target)
            timer.removed = true;
    }
    if (!_updatingTimers)
        eraseRemovedTimers();
}

void Scheduler::unscheduleEverything() {
    for (auto& timer : _timers)
        timer.removed = true;
    for (auto& hook : _hooks)
        hook.removed = true;
    if (!_updatingTimers)
        eraseRemovedTimers();
    if (!_updatingHooks)
        eraseRemovedHooks();
    // Only functions still queued are dropped; a batch that runMainThreadQueue has already swapped
    // out runs to its end.
    std::lock_guard lock(_queueMutex);
    _queue.clear();
}

void Scheduler::eraseRemovedTimers() {
    std::erase_if(_timers, [this](const Timer& t) {
        if (t.removed)
            uncount(_timersOf, t.target);
        return t.removed;
    });
}

void Scheduler::eraseRemovedHooks() {
    std::erase_if(_hooks, [this](const Hook& h) {
        if (h.removed)
            uncount(_hooksOf, h.target);
        return h.removed;
    });
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return has(_timersOf, target) &&
           std::any_of(_timers.begin(), _timers.end(), [&](const Timer& t) {
               // The count includes entries marked but not yet erased, so the flag must be checked
               // as well.
               return !t.removed && t.target == target && t.key == key;
           });
}

void Scheduler::performInMainThread(std::function<void()> function) {
    std::lock_guard lock(_queueMutex);
    _queue.push_back(std::move(function));
}

void Scheduler::runMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(_queueMutex);
        // Taken out in one swap so that the functions run without the lock. One of them may then
        // call performInMainThread without deadlock, and what it adds waits for the next run.
        work.swap(_queue);
    }
    for (auto& function : work)
        function();
}

void Scheduler::updateTimers(float dt) {
    _updatingTimers = true;
    // Timers scheduled by a callback wait for the next frame.
    const size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        if (_timers[i].removed || !_timers[i].target->isRunning())
            continue;
        _timers[i].untilNext -= static_cast<double>(dt);
        _timers[i].sinceLast += static_cast<double>(dt);
        // The small tolerance keeps rounding in the subtractions from delaying a timer by a whole
        // frame.
        if (_timers[i].untilNext > 1e-6)
            continue;
        // A callback may schedule more timers; copy what we need before the vector moves.
        auto callback = _timers[i].callback;
        const float elapsed = static_cast<float>(_timers[i].sinceLast);
        if (_timers[i].repeat) {
            // Adding the interval to what is left carries the overshoot forward. With interval 0.5
            // and untilNext at 0.5, frames of 0.2 fire on the third at -0.1; untilNext becomes 0.4
            // and the next call comes two frames later. A timer fires at most once per update,
            // however long the frame.
            _timers[i].untilNext += std::max(static_cast<double>(_timers[i].interval), 0.0);
            _timers[i].sinceLast = 0.0;
        } else {
            // Marked before the call, so the callback already sees its timer as unscheduled and
            // may schedule the same key anew.
            _timers[i].removed = true;
        }
        // Holds the target through the callback, which may drop the last other reference to it.
        RefPtr<Node> keep(_timers[i].target);
        if (callback)
            callback(elapsed);
    }
    _updatingTimers = false;
    eraseRemovedTimers();
}

void Scheduler::updateHooks(float dt) {
    _updatingHooks = true;
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (_hooks[i].removed || !_hooks[i].target->isRunning())
            continue;
        RefPtr<Node> keep(_hooks[i].target);
        // Called through keep, since update may add hooks and move the vector's storage.
        keep->update(dt);
    }
    _updatingHooks = false;
    eraseRemovedHooks();
}

}  // namespace engine
