// Textures by asset name, each file loaded once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace engine {

class Node;

class TextureCache {
  public:
    static TextureCache& instance();

    // Loads by asset name through the file source; null (with a log line) when the file is
    // missing or is not a PNG.
    Texture* addImage(const std::string& name);
    Texture* find(const std::string& name) const;
    // The asset name the texture was loaded by; empty when the cache does not hold it.
    std::string nameOf(const Texture* texture) const;
    // Drops the textures only the cache still holds; textures of live sprites and registered
    // frames stay.
    void removeUnusedTextures();
    void removeAll();
    size_t size() const { return _textures.size(); }

    // Names the file pictures a tree draws as it stands, which will soon be drawn for the
    // first time (an overlay sliding in, a panel waiting beside the screen), so a drawing
    // back-end can read them beforehand.
    void preload(const Node& tree);
    // Names one file picture the same way.
    void preload(const Texture& picture);
    // The full paths named since the last call, each once, oldest first.
    std::vector<std::string> takePreloads();

  private:
    void addPreload(const std::string& path);

    std::map<std::string, RefPtr<Texture>> _textures;
    std::vector<std::string> _preloads;
};

}  // namespace engine
