// Per-frame hooks, timers and the queue of work handed to the main thread. Nodes outside the
// running scene wait; their hooks and timers go on once they enter it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    // repeat: false runs once after `delay`, true runs every `interval` after `delay`.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                  float interval, float delay, bool repeat);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    void unscheduleEverything();
    bool isScheduled(const Node* target, const std::string& key) const;

    // Safe to call from any thread; the functions run on the main thread, in order, during
    // the next frame.
    void performInMainThread(std::function<void()> function);

    void runMainThreadQueue();
    void updateTimers(float dt);
    void updateHooks(float dt);

  private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        bool repeat;
        double untilNext;
        double sinceLast = 0.0;
        bool removed = false;
    };
    struct Hook {
        Node* target;
        bool removed = false;
    };

    void eraseRemovedTimers();
    void eraseRemovedHooks();

    std::vector<Timer> _timers;
    std::vector<Hook> _hooks;
    // How many entries of each list a target has, removed ones included until they are erased:
    // a node that goes asks for its timers and hook, and most have none.
    std::unordered_map<const Node*, unsigned> _timersOf;
    std::unordered_map<const Node*, unsigned> _hooksOf;
    bool _updatingTimers = false;
    bool _updatingHooks = false;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
};

}  // namespace engine
