/*
 * Keeps one texture per requested name and a separate list of picture paths waiting to be
 * preloaded. A lookup that misses reads the PNG's size from disk and stores a texture that has no
 * pixels yet. Preloading walks a node tree through a draw list, or takes a single texture, and
 * queues paths until a caller takes the whole list.
 */
#include "engine/texture_cache.h"

#include <algorithm>
#include <utility>

#include "engine/draw_list.h"
#include "engine/file_source.h"
#include "engine/log.h"
#include "engine/node.h"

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
    // A failure is not remembered, so a later call for the same name tries the disk again.
    if (path.empty() || !readPngSize(path, size)) {
        log(LogLevel::Error, "Texture", "cannot load \"%s\"", name.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(path, size);
    _textures[name] = texture;
    return texture;
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference, so nobody else holds the texture.
    std::erase_if(_textures,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAll() {
    _textures.clear();
    _preloads.clear();
}

void TextureCache::preload(const Node& tree) {
    DrawList list;
    list.setGatheringFiles(true);
    tree.visit(list, AffineTransform{});
    for (const DrawList::Command& command : list.commands()) {
        // Quads without a texture are passed over, since the overload below takes a reference.
        if (command.kind == DrawList::Command::Kind::Quad && command.quad.texture)
            preload(*command.quad.texture);
    }
}

void TextureCache::preload(const Texture& picture) {
    // A texture made in code has its pixels already.
    if (picture.getVersion() == 0)
        addPreload(picture.getPath());
}

std::vector<std::string> TextureCache::takePreloads() {
    // Leaves an empty list behind, so a path is handed out again only if it is queued anew.
    return std::exchange(_preloads, {});
}

void TextureCache::addPreload(const std::string& path) {
    // Nothing may take them in a run that draws nothing: the list stays as short as the
    // pictures the game has.
    if (std::find(_preloads.begin(), _preloads.end(), path) == _preloads.end())
        _preloads.push_back(path);
}

}  // namespace engine
