// Sprite frames by name, filled from atlas files or in code.
#pragma once

#include <map>
#include <string>

#include "engine/sprite_frame.h"
#include "engine/value.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Registers every frame of an atlas file and the PNG it names; false (with a log line)
    // when the file or its picture cannot be read. A bad frame is skipped and logged.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // The frames of an atlas already read, on its picture; `plistFile` names it in log lines.
    void addSpriteFrames(const ValueMap& atlas, Texture* texture, const std::string& plistFile);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The first name the frame is registered under; empty when it is not.
    std::string nameOf(const SpriteFrame* frame) const;
    void removeAll() { _frames.clear(); }
    size_t size() const { return _frames.size(); }

  private:
    std::map<std::string, RefPtr<SpriteFrame>> _frames;
};

}  // namespace engine
