// Timeline animations: an asset read from our JSON timeline format (its own atlas, parts,
// frames of part states, named sequences, labels and event frames; see docs/formats.md) and
// the sprite that plays it, whose parts are sprites the game can find by name and restyle.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sprite.h"

namespace engine {

class TimelineAnimation;

// What an event frame carries. Its custom event is raised under the action's name with a
// pointer to the action as user data; parameter 3 is the event's data text.
class TimelineAction {
  public:
    static constexpr size_t kDataParameter = 3;

    TimelineAction(std::string name, std::vector<std::string> parameters)
        : _name(std::move(name)), _parameters(std::move(parameters)) {}

    const std::string& getName() const { return _name; }
    // Empty when the action has no such parameter.
    const std::string& getParameter(size_t index) const;
    const std::vector<std::string>& getParameters() const { return _parameters; }

  private:
    std::string _name;
    std::vector<std::string> _parameters;
};

// One part in one frame. The transform takes the part's anchor into the root's content
// space, its translation in timeline units (times the atlas scale gives node units).
struct TimelinePartState {
    int partId = 0;
    AffineTransform transform;
    float alpha = 1.0f;
    int z = 0;
};

struct TimelineFrame {
    // Only the parts listed here are drawn while the frame shows.
    std::vector<TimelinePartState> states;
    std::vector<TimelineAction> actions;
};

struct TimelineSequence {
    std::string name;
    unsigned first = 0;
    unsigned last = 0;
};

struct TimelinePartInfo {
    int id = 0;
    std::string name;
    // Empty for a part without a picture (a marker or a holder for other nodes).
    std::string region;
    Vec2 anchor{0.5f, 0.5f};
};

// Reads the files of an asset; the default reads through the FileSource.
class TimelineLoader {
  public:
    virtual ~TimelineLoader() = default;
    virtual std::optional<std::string> readText(const std::string& path);
};

class TimelineAsset : public Ref {
  public:
    // Maps the name of the atlas picture before it is loaded.
    using NameMapper = std::function<std::string(const std::string& name)>;

    // Null, with one log line, when the file is missing or is not a timeline. Items that are
    // wrong on their own (a state naming no part, a sequence past the last frame) are
    // skipped with one log line each kind.
    static TimelineAsset* create(const std::string& path);
    // Either may be empty / null for the defaults.
    static TimelineAsset* create(const std::string& path, NameMapper mapNames,
                                 TimelineLoader* loader);
    bool init(const std::string& path, NameMapper mapNames, TimelineLoader* loader);

    // The root object, stopped on frame 0.
    TimelineAnimation* createObject();
    // The root object, already advancing over the whole timeline.
    TimelineAnimation* createObjectAndRun(bool looped);

    const std::string& getPath() const { return _path; }
    // Never empty once loaded.
    const std::vector<TimelineFrame>& getFrames() const { return _frames; }
    const std::vector<TimelineSequence>& getSequences() const { return _sequences; }
    const TimelineSequence* findSequence(const std::string& name) const;
    std::optional<unsigned> findLabel(const std::string& name) const;
    const std::map<std::string, unsigned>& getLabels() const { return _labels; }
    const std::vector<TimelinePartInfo>& getParts() const { return _parts; }
    // Null when no region has that name.
    SpriteFrame* getRegion(const std::string& name) const;
    // Node units per timeline unit.
    float getAtlasScale() const { return _atlasScale; }
    // The root's content size, in node units.
    const Size& getSize() const { return _size; }
    unsigned getFramesPerSecond() const { return _fps; }

    TimelineAsset() = default;

  private:
    friend class TimelineReader;

    std::string _path;
    std::vector<TimelineFrame> _frames;
    std::vector<TimelineSequence> _sequences;
    std::map<std::string, unsigned> _labels;
    std::vector<TimelinePartInfo> _parts;
    std::map<std::string, RefPtr<SpriteFrame>> _regions;
    float _atlasScale = 1.0f;
    Size _size;
    unsigned _fps = 30;
};

// A part of a playing animation. Playback sets only its place, opacity and z-order from the
// frame states; its sprite frame, anchor and visibility stay whatever the game made them.
class TimelinePart : public Sprite {
  public:
    static TimelinePart* create(const TimelinePartInfo& info, SpriteFrame* frame);
    using Sprite::init;
    bool init(const TimelinePartInfo& info, SpriteFrame* frame);

    int getPartId() const { return _partId; }
    // Whether the shown frame holds a state for this part; only such parts are drawn.
    bool isInFrame() const { return _inFrame; }
    // The current state's transform in the root's content space, in node units.
    const AffineTransform& getFrameTransform() const { return _frameTransform; }

    AffineTransform getNodeToParentTransform() const override;
    void visit(DrawList& list, const AffineTransform& parentWorld) const override;

    TimelinePart() = default;

  private:
    friend class TimelineAnimation;
    void applyState(const TimelinePartState& state, float atlasScale);

    int _partId = 0;
    bool _inFrame = false;
    AffineTransform _frameTransform;
};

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
    ~TimelineAnimation() override;

    // --- playback ---------------------------------------------------------------------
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

    // --- frame data -------------------------------------------------------------------
    unsigned getCurrentFrameIndex() const { return _frame; }
    unsigned getTotalFrameCount() const;
    const TimelineFrame& getCurrentFrame() const;
    float getAtlasScale() const;
    TimelineAsset* getAsset() const { return _asset.get(); }

    // --- parts ------------------------------------------------------------------------
    // Null when the animation has no part of that name.
    TimelinePart* getPart(const std::string& name) const;
    TimelinePart* getPartById(int id) const;
    const std::vector<TimelinePart*>& getParts() const { return _parts; }

    void update(float dt) override;
    void onEnter() override;
    AffineTransform getNodeToParentTransform() const override;

    TimelineAnimation() = default;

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
