// PNG files in and out, on libpng. Every picture the engine reads or writes is a PNG. Any thread
// may decode or encode at any time: nothing here logs or keeps state, and a failure says why in
// what it returns, for the caller to tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the four bytes of a decoded pixel lie in memory.
enum class PixelLayout {
    // R, G, B, A: what textures made in code and frame captures hold.
    Rgba,
    // A 32-bit 0xAARRGGBB in the machine's byte order: what the SDL back-end uploads.
    Argb,
};

// Larger pictures are refused: 4096 x 4096 pixels take 64 MB decoded, and no picture of the
// game or screen of a desktop comes near.
constexpr int kMaxPngSide = 16384;
constexpr size_t kMaxPngPixels = size_t{4096} * 4096;

struct DecodedPng {
    int width = 0;
    int height = 0;
    // width * height pixels of four bytes, row after row from the top, without gaps.
    std::vector<uint8_t> pixels;
    // Every alpha is 255, so drawing the picture needs no blending.
    bool opaque = false;
    // Why the picture could not be read; empty when it was.
    std::string problem;

    explicit operator bool() const { return problem.empty(); }
};

// Any PNG (palette, grey, 16-bit, interlaced, with or without transparency) as 8-bit RGBA.
DecodedPng decodePng(const std::string& path, PixelLayout layout = PixelLayout::Rgba);
// The same from the bytes of a file already read.
DecodedPng decodePngData(std::string_view data, PixelLayout layout = PixelLayout::Rgba);

// width x height RGBA pixels (rows without gaps) as the bytes of an 8-bit RGBA PNG. False, with
// problem saying why, when they cannot be.
bool encodePng(int width, int height, const uint8_t* rgba, std::string& png, std::string& problem);
// The same written to a file (created or truncated).
bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
             std::string& problem);

}  // namespace engine
