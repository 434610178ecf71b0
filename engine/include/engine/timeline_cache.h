// Timeline assets by path, each file read once. An asset is never changed by the animations
// that play it, so every animation of a file can share one: the character plays in every game
// and on the menu, and reading his timeline again would cost more than the rest of a scene.
#pragma once

#include <map>
#include <string>

#include "engine/ref.h"
#include "engine/timeline_asset.h"

namespace engine {

class TimelineCache {
  public:
    static TimelineCache& instance();

    // The asset of that file, read at the first call. Null (with the reader's log line) when
    // the file is missing or is not a timeline; nothing is kept then, so a later call reads
    // the file again.
    TimelineAsset* load(const std::string& path);
    // Forgets the file's asset; animations that play it keep it alive.
    void remove(const std::string& path) { _assets.erase(path); }
    void removeAll() { _assets.clear(); }
    size_t size() const { return _assets.size(); }

  private:
    std::map<std::string, RefPtr<TimelineAsset>> _assets;
};

}  // namespace engine
