/*
 * Keeps textures by name, so repeated requests for a name share one object. addImage tries the map
 * first and reads the PNG header only on a miss; an entry then stays until a removal drops it.
 */
#include "engine/texture_cache.h"

#include <algorithm>

#include "engine/file_source.h"
#include "engine/log.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::find(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second.get();
}

std::string TextureCache::nameOf(const Texture* texture) const {
    const auto it = std::find_if(_textures.begin(), _textures.end(), [texture](const auto& entry) {
        return entry.second.get() == texture;
    });
    return it == _textures.end() ? std::string() : it->first;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* known = find(name))
        return known;
    const std::string path = FileSource::instance().fullPathFor(name);
    Size size;
    if (path.empty() || !readPngSize(path, size)) {
        log(LogLevel::Error, "Texture", "cannot load \"%s\"", name.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(path, size);
    // Keyed by the requested name, not the resolved path. Failures are not stored, so a later call
    // tries the file again.
    _textures[name] = texture;
    return texture;
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means the cache holds the last reference.
    std::erase_if(_textures,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAll() {
    _textures.clear();
}

}  // namespace engine
