// Textures. A texture from a file knows its path and pixel size, and a drawing back-end loads
// the pixels when it first draws it; a texture made in code (glyphs, particles) carries its
// RGBA pixels, and a new version whenever they change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Texture : public Ref {
  public:
    static Texture* create(const std::string& path, Size pixelSize);
    static Texture* createWithPixels(const std::string& name, int width, int height,
                                     std::vector<uint8_t> rgba);
    bool init(const std::string& path, Size pixelSize);
    const std::string& getPath() const { return _path; }
    const Size& getPixelSize() const { return _pixelSize; }

    // Empty for a texture read from a file.
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    void setPixels(int width, int height, std::vector<uint8_t> rgba);
    unsigned getVersion() const { return _version; }
    // Every pixel set in code is fully opaque, so drawing it needs no blending. A file
    // texture says false: its back-end finds out when it reads the file.
    bool isOpaque() const { return _opaque; }

    // A slot where a drawing back-end keeps its own handle.
    void* backendHandle = nullptr;

  protected:
    Texture() = default;
    ~Texture() override = default;

  private:
    std::string _path;
    Size _pixelSize;
    std::vector<uint8_t> _pixels;
    unsigned _version = 0;
    bool _opaque = false;
};

// Reads the width and height from a PNG header; false when the bytes are not a PNG.
bool readPngSize(const std::string& path, Size& size);

}  // namespace engine
