/*
 * Hands out timeline assets by path, creating one on first request and keeping it for later calls;
 * a failed creation is not remembered.
 */
#include "engine/timeline_cache.h"

namespace engine {

TimelineCache& TimelineCache::instance() {
    static TimelineCache cache;
    return cache;
}

TimelineAsset* TimelineCache::load(const std::string& path) {
    if (auto it = _assets.find(path); it != _assets.end())
        return it->second.get();
    TimelineAsset* asset = TimelineAsset::create(path);
    if (asset)
        _assets.emplace(path, asset);
    return asset;
}

}  // namespace engine
