/*
 * Holds a picture's path, size and pixels, where the pixels may arrive later than the size.
 * Handing over RGBA bytes replaces both size and pixels, works out whether the picture is opaque
 * and raises a version number, which the texture cache reads as 0 while there are no pixels. The
 * PNG helper takes the size from the file's first 24 bytes without decoding the picture.
 */
#include "engine/texture.h"

#include <fstream>

#include "engine/log.h"
#include "engine/png_codec.h"

namespace engine {

Texture* Texture::create(const std::string& path, Size pixelSize) {
    return createAutoreleased<Texture>(path, pixelSize);
}

Texture* Texture::createWithPixels(const std::string& name, int width, int height,
                                   std::vector<uint8_t> rgba) {
    Texture* texture = create(name, {});
    texture->setPixels(width, height, std::move(rgba));
    return texture;
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The product is taken in size_t, so large sides do not overflow int; 2x3 needs 24 bytes. On a
    // mismatch the old size, pixels and version stay.
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log(LogLevel::Error, "Texture", "\"%s\": pixel data does not match %dx%d", _path.c_str(),
            width, height);
        return;
    }
    _pixelSize = {static_cast<float>(width), static_cast<float>(height)};
    _pixels = std::move(rgba);
    // An empty picture is not opaque; otherwise the first alpha byte other than 255 ends the scan.
    _opaque = !_pixels.empty();
    for (size_t alpha = 3; alpha < _pixels.size() && _opaque; alpha += 4)
        _opaque = _pixels[alpha] == 255;
    ++_version;
}

bool Texture::init(const std::string& path, Size pixelSize) {
    _path = path;
    _pixelSize = pixelSize;
    return true;
}

bool readPngSize(const std::string& path, Size& size) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != kSignature[i])
            return false;
    }
    auto be32 = [&](int at) {
        // Widening before the shift keeps a top byte of 0x80 or more out of int's sign bit; bytes
        // 0, 0, 1, 0 give 256.
        return (static_cast<uint32_t>(header[at]) << 24) |
               (static_cast<uint32_t>(header[at + 1]) << 16) |
               (static_cast<uint32_t>(header[at + 2]) << 8) | header[at + 3];
    };
    const uint32_t width = be32(16), height = be32(20);
    constexpr auto kLargestSide = static_cast<uint32_t>(kMaxPngSide);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
        return false;
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

}  // namespace engine
