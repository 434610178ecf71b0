#include "engine/timeline_animation.h"

#include "engine/director.h"
#include "engine/log.h"

namespace engine {
namespace {

// A frame counts as due this close to its time, so 1/60 s steps add up to whole frames.
constexpr double kTimeSlack = 1e-6;
// After a long stall the animation catches up this many frames at most, then drops the rest.
constexpr int kMaxFramesPerUpdate = 1000;

}  // namespace

TimelineAnimation* TimelineAnimation::create(TimelineAsset* asset) {
    return createAutoreleased<TimelineAnimation>(asset);
}

bool TimelineAnimation::init(TimelineAsset* asset) {
    if (!asset || asset->getFrames().empty() || !Sprite::init())
        return false;
    _asset = asset;
    _fps = asset->getFramesPerSecond();
    _last = static_cast<unsigned>(asset->getFrames().size() - 1);
    setContentSize(asset->getSize());
    // Authored like a stage, from its top-left corner.
    setAnchorPoint({0.0f, 1.0f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (const TimelinePartInfo& info : asset->getParts()) {
        TimelinePart* part = TimelinePart::create(info, asset->getRegion(info.region));
        if (!part)
            continue;
        addChild(part);
        _parts.push_back(part);
        _partsById.emplace(info.id, part);
    }
    applyFrame(0);
    return true;
}

TimelineAnimation::~TimelineAnimation() {
    // The scheduler keeps plain pointers; it must not step a node that is gone.
    unscheduleUpdate();
}

void TimelineAnimation::start() {
    _playing = true;
    scheduleUpdate();
}

void TimelineAnimation::stop() {
    _playing = false;
    _elapsed = 0.0;
    unscheduleUpdate();
}

void TimelineAnimation::setFps(unsigned fps) {
    _fps = fps;
}

void TimelineAnimation::onEnter() {
    Sprite::onEnter();
    // A removal with clean-up drops the frame hook; a playing object takes it up again.
    if (_playing)
        scheduleUpdate();
}

unsigned TimelineAnimation::getTotalFrameCount() const {
    return static_cast<unsigned>(_asset->getFrames().size());
}

const TimelineFrame& TimelineAnimation::getCurrentFrame() const {
    return _asset->getFrames()[_frame];
}

float TimelineAnimation::getAtlasScale() const {
    return _asset->getAtlasScale();
}

TimelinePart* TimelineAnimation::getPart(const std::string& name) const {
    for (TimelinePart* part : _parts) {
        if (part->getName() == name)
            return part;
    }
    return nullptr;
}

TimelinePart* TimelineAnimation::getPartById(int id) const {
    auto it = _partsById.find(id);
    return it == _partsById.end() ? nullptr : it->second;
}

void TimelineAnimation::setSequenceDelegate(TimelineSequenceDelegate* delegate) {
    _delegate = delegate;
    _callback = nullptr;
}

void TimelineAnimation::setSequenceEndCallback(SequenceEndCallback callback) {
    _callback = std::move(callback);
    _delegate = nullptr;
}

void TimelineAnimation::playRange(unsigned first, unsigned last, const std::string& name) {
    ++_generation;
    _first = first;
    _last = last;
    _sequenceName = name;
    _endReported = false;
    _elapsed = 0.0;
}

bool TimelineAnimation::playSequence(const std::string& name, bool looped, bool resume) {
    const TimelineSequence* sequence = _asset->findSequence(name);
    if (!sequence) {
        log(LogLevel::Warning, "Timeline", "\"%s\": no sequence \"%s\"", _asset->getPath().c_str(),
            name.c_str());
        return false;
    }
    playRange(sequence->first, sequence->last, sequence->name);
    _looped = looped;
    applyFrame(sequence->first);
    if (resume)
        start();
    return true;
}

void TimelineAnimation::keepOrDropSequence(unsigned frame) {
    if (frame >= _first && frame <= _last)
        playRange(_first, _last, _sequenceName);
    else
        playRange(0, getTotalFrameCount() - 1, std::string());
}

bool TimelineAnimation::showFrame(unsigned frame) {
    if (frame >= getTotalFrameCount()) {
        log(LogLevel::Warning, "Timeline", "\"%s\": no frame %u (it has %u)",
            _asset->getPath().c_str(), frame, getTotalFrameCount());
        return false;
    }
    keepOrDropSequence(frame);
    applyFrame(frame);
    return true;
}

bool TimelineAnimation::goToFrameAndStop(unsigned frame) {
    if (!showFrame(frame))
        return false;
    stop();
    return true;
}

bool TimelineAnimation::goToAndStop(const std::string& label) {
    const std::optional<unsigned> frame = _asset->findLabel(label);
    if (!frame) {
        log(LogLevel::Warning, "Timeline", "\"%s\": no label \"%s\"", _asset->getPath().c_str(),
            label.c_str());
        return false;
    }
    return goToFrameAndStop(*frame);
}

void TimelineAnimation::applyFrame(unsigned frame) {
    _frame = frame;
    for (TimelinePart* part : _parts)
        part->_inFrame = false;
    const float scale = _asset->getAtlasScale();
    for (const TimelinePartState& state : _asset->getFrames()[frame].states) {
        if (TimelinePart* part = getPartById(state.partId))
            part->applyState(state, scale);
    }
}

void TimelineAnimation::update(float dt) {
    if (!_playing || _fps == 0 || !(dt > 0.0f))
        return;
    // A callback may remove this node from the scene; it must live until the loop is done.
    RefPtr<TimelineAnimation> keep(this);
    _elapsed += static_cast<double>(dt);
    for (int frames = 0; _playing && _fps > 0; ++frames) {
        const double frameTime = 1.0 / _fps;
        if (_elapsed + kTimeSlack < frameTime)
            break;
        if (frames == kMaxFramesPerUpdate) {
            _elapsed = 0.0;
            break;
        }
        _elapsed -= frameTime;
        const unsigned generation = _generation;
        advance();
        // Whoever moved the playhead from a callback started a fresh clock.
        if (generation != _generation)
            break;
    }
}

void TimelineAnimation::advance() {
    const unsigned generation = _generation;
    if (_frame < _last) {
        applyFrame(_frame + 1);
    } else if (_looped) {
        _endReported = false;
        applyFrame(_first);
    } else {
        // A one-frame sequence, or the end of an unlooped one: report it once, then hold.
        if (!_endReported)
            reachEnd();
        return;
    }
    raiseEvents(generation);
    if (generation == _generation && _frame == _last)
        reachEnd();
}

void TimelineAnimation::raiseEvents(unsigned generation) {
    const TimelineFrame& frame = _asset->getFrames()[_frame];
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    for (const TimelineAction& action : frame.actions) {
        if (generation != _generation)
            return;
        events.dispatchCustomEvent(action.getName(), const_cast<TimelineAction*>(&action));
    }
}

void TimelineAnimation::reachEnd() {
    _endReported = true;
    if (_sequenceName.empty())
        return;
    // The callee may play another sequence, which replaces the name.
    const std::string ended = _sequenceName;
    if (_delegate)
        _delegate->onSequenceEnded(this, ended);
    else if (_callback) {
        // A copy, so the callee may replace the callback while it runs.
        SequenceEndCallback callback = _callback;
        callback(this, ended);
    }
}

AffineTransform TimelineAnimation::getNodeToParentTransform() const {
    AffineTransform transform = Sprite::getNodeToParentTransform();
    // Flipping mirrors the whole picture inside its own box.
    const Size& size = getContentSize();
    if (isFlippedX())
        transform = transform * AffineTransform{-1, 0, 0, 1, size.width, 0};
    if (isFlippedY())
        transform = transform * AffineTransform{1, 0, 0, -1, 0, size.height};
    return transform;
}

}  // namespace engine
