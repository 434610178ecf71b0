// Textures by file path. The core knows a texture's path and pixel size; a drawing back-end
// uploads the pixels when it first draws one.
#pragma once

#include <map>
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Texture : public Ref {
  public:
    static Texture* create(const std::string& path, Size pixelSize);
    bool init(const std::string& path, Size pixelSize);
    const std::string& getPath() const { return _path; }
    const Size& getPixelSize() const { return _pixelSize; }

    // A slot where a drawing back-end keeps its own handle.
    void* backendHandle = nullptr;

  private:
    std::string _path;
    Size _pixelSize;
};

class TextureCache {
  public:
    static TextureCache& instance();

    // Loads by asset name through the file source; null (with a log line) when the file is
    // missing or is not a PNG.
    Texture* addImage(const std::string& name);
    Texture* find(const std::string& name) const;
    // Drops the textures only the cache still holds; textures of live sprites and registered
    // frames stay.
    void removeUnusedTextures();
    void removeAll();
    size_t size() const { return _textures.size(); }

  private:
    std::map<std::string, RefPtr<Texture>> _textures;
};

// Reads the width and height from a PNG header; false when the bytes are not a PNG.
bool readPngSize(const std::string& path, Size& size);

}  // namespace engine
