// A timeline asset, read from our JSON timeline format (its own atlas, parts, frames of part
// states, named sequences, labels and event frames; see docs/formats.md). Animations play it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/timeline_frame.h"

namespace engine {

class TimelineAnimation;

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

  protected:
    TimelineAsset() = default;
    ~TimelineAsset() override = default;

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

}  // namespace engine
