// Font faces read through the file source, with glyph metrics cached per face in ems so any
// size measures the same headless and in a window; and the glyph rasteriser labels draw with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::text {

// Decodes UTF-8; every byte that does not start a well-formed sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view bytes);
void appendUtf8(std::string& out, char32_t codepoint);
// Number of characters in valid UTF-8.
size_t countUtf8(std::string_view text);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct GlyphMetrics {
    uint32_t index = 0;
    // Pen advance in ems.
    float advance = 0.0f;
};

// Coverage of one rendered glyph, 0..255, rows top-down.
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
};

class Font {
  public:
    // The face of an asset, shared by every label using it; null when it cannot be read.
    static std::shared_ptr<Font> load(const std::string& assetName);
    // A face-less stand-in with rough fixed metrics, so text still measures.
    static std::shared_ptr<Font> fallback();

    const GlyphMetrics& glyph(char32_t codepoint);
    float kerning(uint32_t leftIndex, uint32_t rightIndex) const;
    // In ems: from the top of a line to its baseline, and from one baseline to the next.
    float ascender() const { return _ascender; }
    float lineHeight() const { return _lineHeight; }
    bool canRasterise() const { return _face != nullptr; }

    // Renders a glyph at an em size in pixels, its pen moved right by a fraction of a pixel; a
    // stroke widens it outward by that many pixels. False when the face cannot draw it.
    bool render(uint32_t index, float pixelsPerEm, float strokePixels, float shiftX,
                GlyphBitmap& out);
    // The same picture, rendered once and then kept: labels repaint the same letters at the
    // same sizes over and over (a score counting up). An empty bitmap when the face cannot
    // draw it. Valid until the next call.
    const GlyphBitmap& rendered(uint32_t index, float pixelsPerEm, float strokePixels,
                                float shiftX);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

  private:
    struct Library;
    Font() = default;

    std::shared_ptr<Library> _library;
    // FT_Face, kept opaque so FreeType stays inside font.cpp.
    void* _face = nullptr;
    std::string _bytes;
    float _unitsPerEm = 1.0f;
    float _ascender = 0.95f;
    float _lineHeight = 1.2f;
    bool _hasKerning = false;
    float _pixelsPerEm = 0.0f;
    std::unordered_map<char32_t, GlyphMetrics> _glyphs;

    struct RenderKey {
        uint32_t index;
        float pixelsPerEm;
        float strokePixels;
        float shiftX;
        bool operator==(const RenderKey&) const = default;
    };
    struct RenderKeyHash {
        size_t operator()(const RenderKey& key) const;
    };
    std::unordered_map<RenderKey, GlyphBitmap, RenderKeyHash> _rendered;
};

}  // namespace engine::text
