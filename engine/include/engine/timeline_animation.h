// A timeline animation: the sprite that plays a timeline asset, whose children are the
// asset's parts.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sprite.h"
#include "engine/timeline_asset.h"
#include "engine/timeline_part.h"

namespace engine {

class TimelineAnimation;

// Told when a playing named sequence reaches its last frame. Not owned by the animation.
class TimelineSequenceDelegate {
  public:
    virtual ~TimelineSequenceDelegate() = default;
    virtual void onSequenceEnded(TimelineAnimation* animation, const std::string& sequence) = 0;
};

// The root of an animation: a sprite whose children are the parts. Colour and opacity
// cascade to every part, flipping mirrors the whole picture, and a running animation
// advances on the engine's frame time at its own frames per second.
class TimelineAnimation : public Sprite {
  public:
    using SequenceEndCallback =
        std::function<void(TimelineAnimation* animation, const std::string& sequence)>;

    static TimelineAnimation* create(TimelineAsset* asset);
    using Sprite::init;
    bool init(TimelineAsset* asset);

    void start();
    void stop();
    bool isPlaying() const { return _playing; }
    // Zero freezes the frames while the object still counts as playing.
    void setFps(unsigned fps);
    unsigned getFps() const { return _fps; }
    void setLooped(bool looped) { _looped = looped; }
    bool isLooped() const { return _looped; }

    // Shows the sequence's first frame at once and plays it to its last; with resume it
    // also starts the object. False, with a log line, when there is no such sequence.
    bool playSequence(const std::string& name, bool looped, bool resume = true);
    // Empty while no named sequence plays.
    const std::string& getSequenceName() const { return _sequenceName; }
    // Shows the label's frame and stops there.
    bool goToAndStop(const std::string& label);
    bool goToFrameAndStop(unsigned frame);
    // Shows a frame at once and plays on from it when running. A frame outside the playing
    // sequence ends that sequence. False, with a log line, when out of range.
    bool showFrame(unsigned frame);

    // Called at the last frame of every pass; the callee may play another sequence, change
    // the speed or stop. Setting one replaces the other.
    void setSequenceDelegate(TimelineSequenceDelegate* delegate);
    void setSequenceEndCallback(SequenceEndCallback callback);

    unsigned getCurrentFrameIndex() const { return _frame; }
    unsigned getTotalFrameCount() const;
    const TimelineFrame& getCurrentFrame() const;
    float getAtlasScale() const;
    TimelineAsset* getAsset() const { return _asset.get(); }

    // Null when the animation has no part of that name.
    TimelinePart* getPart(const std::string& name) const;
    TimelinePart* getPartById(int id) const;
    const std::vector<TimelinePart*>& getParts() const { return _parts; }

    void update(float dt) override;
    void onEnter() override;
    AffineTransform getNodeToParentTransform() const override;

  protected:
    TimelineAnimation() = default;
    ~TimelineAnimation() override;

  private:
    void applyFrame(unsigned frame);
    void advance();
    void raiseEvents(unsigned generation);
    void reachEnd();
    void playRange(unsigned first, unsigned last, const std::string& name);
    void keepOrDropSequence(unsigned frame);

    RefPtr<TimelineAsset> _asset;
    std::vector<TimelinePart*> _parts;
    std::unordered_map<int, TimelinePart*> _partsById;

    unsigned _frame = 0;
    unsigned _first = 0;
    unsigned _last = 0;
    std::string _sequenceName;
    bool _looped = false;
    bool _playing = false;
    bool _endReported = false;
    unsigned _fps = 30;
    double _elapsed = 0.0;
    // Bumped whenever something other than the clock moves the playhead, so an advance
    // that called out knows its plan is stale.
    unsigned _generation = 0;

    TimelineSequenceDelegate* _delegate = nullptr;
    SequenceEndCallback _callback;
};

}  // namespace engine
