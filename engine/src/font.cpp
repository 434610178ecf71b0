/*
 * Turns text bytes into code points and code points into metrics and coverage bitmaps, using
 * FreeType. A caller decodes a string, asks a face for each character's glyph index and advance in
 * ems, scales and kerns these itself, then asks for the picture by index at a pixel size. Metrics
 * and pictures are cached per face in maps that fill on demand, so even a lookup may change the
 * Font. Faces share one FreeType library and its stroker, which must outlive them.
 */
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>

#include "engine/file_source.h"
#include "engine/log.h"

namespace engine::text {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

FT_Face faceOf(void* face) {
    return static_cast<FT_Face>(face);
}

// Rendered glyphs kept per face; past this many they are dropped and rendered afresh, so text
// in ever new sizes cannot grow the cache without end.
constexpr size_t kMaxRenderedGlyphs = 2048;

// Guessed metrics for the stand-in: roughly a sans-serif's.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackSpaceAdvance = 0.3f;

}  // namespace

// Folds six bits per continuation byte into the lead's payload: E2 82 AC starts as 2, becomes
// 0x82, then 0x20AC. The reserve is an upper bound, as each character takes at least one byte.
std::u32string decodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t value = 0;
        // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        // Leads outside these three ranges, such as a stray continuation byte, C0, C1 or F5 and
        // above, leave length at 0 and so count as malformed.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        }
        // The length test comes before bytes past the lead are read, so a sequence cut short at
        // the end of the text is rejected without reading beyond it.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= bytes.size();
        if (valid) {
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            valid = second >= low && second <= high;
            for (int k = 1; valid && k < length; ++k) {
                const auto byte = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
                valid = isContinuation(byte);
                value = (value << 6) | (byte & 0x3F);
            }
        }
        if (valid) {
            out.push_back(value);
            i += static_cast<size_t>(length);
        } else {
            out.push_back(kReplacementCharacter);
            // Skips just the lead, so the byte that broke the sequence is examined afresh: E2 41
            // gives U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c >= 0xD800 && c <= 0xDFFF)
        c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Recurses once at most, since U+FFFD falls in the three-byte branch.
        appendUtf8(out, kReplacementCharacter);
    }
}

// Counts the bytes that start a character. On malformed text this can differ from the decoded
// length: a lone 0x80 counts as 0 but decodes to one U+FFFD.
size_t countUtf8(std::string_view text) {
    size_t count = 0;
    for (char byte : text) {
        if (!isContinuation(static_cast<unsigned char>(byte)))
            ++count;
    }
    return count;
}

struct Font::Library {
    FT_Library handle = nullptr;
    FT_Stroker stroker = nullptr;

    // The stroker belongs to the library, so it has to go first. Either handle may be null after a
    // failed start.
    ~Library() {
        if (stroker)
            FT_Stroker_Done(stroker);
        if (handle)
            FT_Done_FreeType(handle);
    }

    // One library for every face; each face keeps it alive, whatever order statics die in.
    static std::shared_ptr<Library> shared() {
        // Weak, so the library ends with its last face and a later call starts a new one.
        static std::weak_ptr<Library> current;
        if (auto library = current.lock())
            return library;
        auto library = std::make_shared<Library>();
        if (FT_Init_FreeType(&library->handle) != 0) {
            log(LogLevel::Error, "Font", "FreeType could not start");
            library->handle = nullptr;
            return nullptr;
        }
        // A missing stroker is tolerated: plain glyphs still render, and render() refuses stroked
        // ones.
        if (FT_Stroker_New(library->handle, &library->stroker) != 0)
            library->stroker = nullptr;
        current = library;
        return library;
    }
};

// The cache is keyed by resolved path, so two names for the same file share a Font, and it holds
// each one until the program ends. Failures are not cached, so the next call tries again.
std::shared_ptr<Font> Font::load(const std::string& assetName) {
    static std::unordered_map<std::string, std::shared_ptr<Font>> loaded;
    const std::string path = FileSource::instance().fullPathFor(assetName);
    if (path.empty())
        return nullptr;
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second;

    std::optional<std::string> bytes = FileSource::instance().readText(assetName);
    std::shared_ptr<Library> library = Library::shared();
    if (!bytes || bytes->empty() || !library)
        return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->_library = library;
    // FreeType reads from this buffer for as long as the face lives and makes no copy, so the
    // bytes move into the font before the face is opened and must not change afterwards.
    font->_bytes = std::move(*bytes);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library->handle, reinterpret_cast<const FT_Byte*>(font->_bytes.data()),
                           static_cast<FT_Long>(font->_bytes.size()), 0, &face) != 0) {
        return nullptr;
    }
    // Stored before the checks below, so that an early return releases the face through the
    // destructor.
    font->_face = face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return nullptr;
    font->_unitsPerEm = static_cast<float>(face->units_per_EM);
    font->_ascender = static_cast<float>(face->ascender) / font->_unitsPerEm;
    // The descender is normally negative, so subtracting it adds: 800 and -200 give a height of
    // 1000 units.
    const int height = face->height > 0 ? face->height : face->ascender - face->descender;
    font->_lineHeight = static_cast<float>(height) / font->_unitsPerEm;
    font->_hasKerning = FT_HAS_KERNING(face);
    loaded.emplace(path, font);
    return font;
}

std::shared_ptr<Font> Font::fallback() {
    static const std::shared_ptr<Font> stand_in(new Font());
    return stand_in;
}

// The body runs before the members are destroyed, so the face closes while its bytes and the
// library are still there.
Font::~Font() {
    if (_face)
        FT_Done_Face(faceOf(_face));
}

// The returned reference survives later insertions, as unordered_map does not move its elements. A
// glyph that fails to load is cached with a zero advance.
const GlyphMetrics& Font::glyph(char32_t codepoint) {
    if (auto it = _glyphs.find(codepoint); it != _glyphs.end())
        return it->second;
    GlyphMetrics metrics;
    if (!_face) {
        metrics.advance = codepoint == U' ' ? kFallbackSpaceAdvance : kFallbackAdvance;
    } else {
        FT_Face face = faceOf(_face);
        // A character the face lacks gives index 0, and the advance is then that of the face's
        // missing-glyph picture.
        metrics.index = FT_Get_Char_Index(face, codepoint);
        // Unscaled advances: the same measure at every size and pixel density.
        if (FT_Load_Glyph(face, metrics.index, FT_LOAD_NO_SCALE) == 0)
            metrics.advance = static_cast<float>(face->glyph->advance.x) / _unitsPerEm;
    }
    return _glyphs.emplace(codepoint, metrics).first->second;
}

float Font::kerning(uint32_t leftIndex, uint32_t rightIndex) const {
    if (!_hasKerning || leftIndex == 0 || rightIndex == 0)
        return 0.0f;
    FT_Vector delta{};
    if (FT_Get_Kerning(faceOf(_face), leftIndex, rightIndex, FT_KERNING_UNSCALED, &delta) != 0)
        return 0.0f;
    return static_cast<float>(delta.x) / _unitsPerEm;
}

bool Font::render(uint32_t index, float pixelsPerEm, float strokePixels, float shiftX,
                  GlyphBitmap& out) {
    // Written as a negated comparison so that NaN is refused too.
    if (!_face || !(pixelsPerEm > 0.0f))
        return false;
    FT_Face face = faceOf(_face);
    if (pixelsPerEm != _pixelsPerEm) {
        // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: 13.5 pixels
        // becomes 864.
        const auto size = static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * 64.0f));
        if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0) {
            // No accepted size equals 0, so the next call sets the size again instead of relying
            // on a face in an unknown state.
            _pixelsPerEm = 0.0f;
            return false;
        }
        _pixelsPerEm = pixelsPerEm;
    }
    // Unhinted, so the picture follows the unscaled advances the layout measured with.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return false;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0)
        return false;
    if (shiftX != 0.0f) {
        FT_Vector delta{static_cast<FT_Pos>(std::lround(shiftX * 64.0f)), 0};
        FT_Glyph_Transform(glyph, nullptr, &delta);
    }
    if (strokePixels > 0.0f) {
        if (!_library->stroker || glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            FT_Done_Glyph(glyph);
            return false;
        }
        FT_Stroker_Set(_library->stroker, static_cast<FT_Fixed>(std::lround(strokePixels * 64.0f)),
                       FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // On success the stroked outer border replaces the glyph and the old one is freed; on
        // failure the glyph is still ours to release. The bitmap conversion below follows the same
        // rule.
        if (FT_Glyph_StrokeBorder(&glyph, _library->stroker, false, true) != 0) {
            FT_Done_Glyph(glyph);
            return false;
        }
    }
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.rows), 0);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer) {
        for (int y = 0; y < out.rows; ++y) {
            // Rows are stepped by pitch, which may include padding or be negative, while the copy
            // is packed at exactly width bytes a row.
            const unsigned char* row =
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            std::copy(row, row + out.width,
                      out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
        }
    }
    FT_Done_Glyph(glyph);
    return true;
}

// Multiplying between parts makes their order count, so swapping stroke and shift normally changes
// the hash.
size_t Font::RenderKeyHash::operator()(const RenderKey& key) const {
    size_t hash = std::hash<uint32_t>{}(key.index);
    for (const float part : {key.pixelsPerEm, key.strokePixels, key.shiftX})
        hash = hash * 1000003u ^ std::hash<float>{}(part);
    return hash;
}

const GlyphBitmap& Font::rendered(uint32_t index, float pixelsPerEm, float strokePixels,
                                  float shiftX) {
    const RenderKey key{index, pixelsPerEm, strokePixels, shiftX};
    if (auto it = _rendered.find(key); it != _rendered.end())
        return it->second;
    // Clearing comes before the insertion, so the new entry survives, but references handed out
    // earlier do not.
    if (_rendered.size() >= kMaxRenderedGlyphs)
        _rendered.clear();
    GlyphBitmap& bitmap = _rendered[key];
    // The empty result stays in the cache, so a glyph that cannot be drawn is not tried again
    // until the cache is cleared.
    if (!render(index, pixelsPerEm, strokePixels, shiftX, bitmap))
        bitmap = {};
    return bitmap;
}

}  // namespace engine::text
