#include "engine/label.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "engine/director.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "font.h"

namespace engine {
namespace {

// Keeps the arithmetic finite whatever a caller passes.
constexpr float kMaxFontSize = 10000.0f;
constexpr float kMaxDimension = 1.0e6f;
// A picture larger than this is drawn at a lower density rather than not at all.
constexpr float kMaxPictureSide = 8192.0f;
constexpr float kMaxPicturePixels = 8.0e6f;
// Sub-pixel pen positions kept apart when glyphs are drawn; more buys nothing visible.
constexpr int kSubpixelSteps = 4;
// Rounding slack when a line is compared with the wrap width.
constexpr float kFitSlack = 1.0e-3f;

// NaN, infinity, zero and negatives all become 0, which the layout reads as "no wrap width".
float finiteOrZero(float value, float limit) {
    return std::isfinite(value) && value > 0.0f ? std::min(value, limit) : 0.0f;
}

std::shared_ptr<text::Font> resolveFont(const std::string& fontFile) {
    if (!fontFile.empty()) {
        if (auto font = text::Font::load(fontFile))
            return font;
        if (fontFile != Label::kDefaultFont)
            log(LogLevel::Warning, "Label", "cannot read the font \"%s\"; using \"%s\"",
                fontFile.c_str(), Label::kDefaultFont);
    }
    if (auto font = text::Font::load(Label::kDefaultFont))
        return font;
    log(LogLevel::Warning, "Label", "cannot read the default font \"%s\"; text is measured roughly",
        Label::kDefaultFont);
    return text::Font::fallback();
}

// One character of the text, its advance already scaled to design units.
struct Piece {
    uint32_t index = 0;
    float advance = 0.0f;
    bool space = false;
};

// The over operator on premultiplied colour, with a layer's colour scaled by its coverage.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;

    // Colour is kept in 0..255 multiplied by alpha, and alpha in 0..1. Opaque white at coverage 51
    // over nothing gives alpha 0.2 and r 51; paint later divides the two to get 255 back.
    void cover(const Color4B& color, uint8_t coverage) {
        if (coverage == 0 || color.a == 0)
            return;
        const float alpha =
            static_cast<float>(color.a) / 255.0f * static_cast<float>(coverage) / 255.0f;
        const float keep = 1.0f - alpha;
        r = static_cast<float>(color.r) * alpha + r * keep;
        g = static_cast<float>(color.g) * alpha + g * keep;
        b = static_cast<float>(color.b) * alpha + b * keep;
        a = alpha + a * keep;
    }
};

// Rounded to the nearest, halves up, as std::lround then a clamp would give, without a call for
// every channel of every pixel: within 0..255 the conversion and the difference are exact.
uint8_t toByte(float value) {
    const float inRange = std::clamp(value, 0.0f, 255.0f);
    const int whole = static_cast<int>(inRange);
    return static_cast<uint8_t>(whole + (inRange - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

// A colour mixed from a pixel's three coverages (shadow, outline, fill), kept in a table
// indexed by a hash of them.
struct Mixed {
    uint32_t coverages = UINT32_MAX;
    uint8_t color[4] = {};
};
constexpr uint32_t kMixHash = 2654435761u;

// Room for the colours of about one pixel in sixteen, so a small picture fills a small table.
int mixBitsFor(int pixels) {
    int bits = 8;
    while (bits < 14 && (1 << (bits + 4)) < pixels)
        ++bits;
    return bits;
}

// Whether a box in a node's own units lies wholly outside the window, where nothing of it shows.
bool outsideTheWindow(const AffineTransform& world, float x, float y, float w, float h) {
    const Director& director = *Director::getInstance();
    const Size& frame = director.getFrameSize();
    if (!(frame.width > 0.0f && frame.height > 0.0f && director.getScaleX() > 0.0f &&
          director.getScaleY() > 0.0f))
        return false;
    const Vec2 low = director.frameToDesign({0.0f, frame.height});
    const Vec2 high = director.frameToDesign({frame.width, 0.0f});
    const std::array<Vec2, 4> corners = boxCorners(world, x, y, w, h);
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& corner : corners) {
        x0 = std::min(x0, corner.x);
        x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y);
        y1 = std::max(y1, corner.y);
    }
    return x1 <= low.x || y1 <= low.y || x0 >= high.x || y0 >= high.y;
}

// Labels off the screen paint ahead one a frame, so a screen full of them spreads its work:
// the frame whose one is taken.
std::optional<uint64_t> g_paintedAheadIn;
const GlobalReset kForgetPaintAhead([] { g_paintedAheadIn.reset(); });

bool claimPaintAhead(uint64_t frame) {
    if (g_paintedAheadIn == frame)
        return false;
    g_paintedAheadIn = frame;
    return true;
}

// A single-channel picture that glyph coverage is merged into.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;

    Coverage(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h, 0) {}

    // Glyph parts beyond the picture are clipped: with left at -3, copying starts at source column
    // 3 and target column 0. Overlapping glyphs keep the larger coverage rather than the sum, so
    // touching letters don't darken at the joint.
    void merge(const text::GlyphBitmap& glyph, int originX, int baselineY) {
        const int left = originX + glyph.left;
        const int top = baselineY - glyph.top;
        for (int y = std::max(0, -top); y < glyph.rows && top + y < height; ++y) {
            const uint8_t* source = glyph.coverage.data() + static_cast<size_t>(y) * glyph.width;
            uint8_t* target = values.data() + static_cast<size_t>(top + y) * width;
            for (int x = std::max(0, -left); x < glyph.width && left + x < width; ++x)
                target[left + x] = std::max(target[left + x], source[x]);
        }
    }
};

}  // namespace

const char* const Label::kDefaultFont = "fonts/DejaVuSans.ttf";

struct Label::Rendering {
    struct Glyph {
        uint32_t index;
        // From the line's start, in design units.
        float x;
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0.0f;
        // From the text box's left edge.
        float x = 0.0f;
    };

    std::shared_ptr<text::Font> font;
    std::vector<Line> lines;
    float size = 0.0f;
    float lineHeight = 0.0f;
    float ascender = 0.0f;
    Size box;
    // Room for the outline and the shadow around the text box, and where the first line's top
    // stands below the box's top.
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    float textTop = 0.0f;

    RefPtr<Texture> texture;
    bool pictureDirty = true;
    float pictureDensity = 0.0f;
    // A picture due off the screen waits, from the frame it was first put off in.
    bool putOff = false;
    uint64_t putOffIn = 0;

    void wrap(const std::vector<Piece>& pieces, float width);
    void addLine(const std::vector<Piece>& pieces, size_t begin, size_t end);
    void paint(const Label& label, Size content, float density);
};

// Width ends at the last visible glyph, so trailing spaces don't affect alignment: advances 10, 10
// and 5 for "ab " give glyphs at 0 and 10 and a width of 20. Leading spaces do shift what follows.
void Label::Rendering::addLine(const std::vector<Piece>& pieces, size_t begin, size_t end) {
    Line line;
    float x = 0.0f;
    uint32_t previous = 0;
    for (size_t i = begin; i < end; ++i) {
        const Piece& piece = pieces[i];
        x += font->kerning(previous, piece.index) * size;
        previous = piece.index;
        if (!piece.space) {
            line.glyphs.push_back({piece.index, x});
            line.width = x + piece.advance;
        }
        x += piece.advance;
    }
    lines.push_back(std::move(line));
}

// Adds one or more lines for a single paragraph. With a width of 50 and every advance 10, "abc
// defg" overflows at "e", so the break goes back to "d" and gives "abc" and "defg". The body runs
// once even for no pieces, which is how a blank line gets its height.
void Label::Rendering::wrap(const std::vector<Piece>& pieces, float width) {
    size_t begin = 0;
    do {
        size_t end = pieces.size();
        if (width > 0.0f) {
            float x = 0.0f;
            uint32_t previous = 0;
            size_t wordStart = begin;
            for (size_t i = begin; i < pieces.size(); ++i) {
                const Piece& piece = pieces[i];
                x += font->kerning(previous, piece.index) * size;
                previous = piece.index;
                // Spaces may hang past the edge; they end up trimmed off the line.
                if (!piece.space) {
                    if (i > begin && pieces[i - 1].space)
                        wordStart = i;
                    // The first piece of a line is accepted whatever its width, so each line takes
                    // at least one piece and the loop ends even when a single glyph is wider than
                    // the box.
                    if (i > begin && x + piece.advance > width + kFitSlack) {
                        // Break before the word, or inside it when it fills the line alone.
                        end = wordStart > begin ? wordStart : i;
                        break;
                    }
                }
                x += piece.advance;
            }
        }
        addLine(pieces, begin, end);
        begin = end;
    } while (begin < pieces.size());
}

Label::Label() : _rendering(std::make_unique<Rendering>()) {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

// Takes over font, colours, outline and shadow, but not the model's dimensions or alignment. The
// fields are set directly, so one relayout at the end accounts for the padding they need.
Label* Label::createLike(const Label& model, const std::string& text, float fontSize) {
    Label* label = create(text, model._fontFile, fontSize);
    if (!label)
        return nullptr;
    label->_textColor = model._textColor;
    label->_outlineColor = model._outlineColor;
    label->_outlineWidth = model._outlineWidth;
    label->_hasShadow = model._hasShadow;
    label->_shadowColor = model._shadowColor;
    label->_shadowOffset = model._shadowOffset;
    label->relayout();
    return label;
}

bool Label::init() {
    return init("", kDefaultFont, _fontSize, {}, TextHAlignment::Left, TextVAlignment::Top);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init())
        return false;
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlign = hAlign;
    _vAlign = vAlign;
    _rendering->font = resolveFont(_fontFile);
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text)
        return;
    _text = text;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == _fontFile)
        return;
    _fontFile = fontFile;
    // Must come before relayout, which looks up a font only when there is none yet.
    _rendering->font = resolveFont(_fontFile);
    relayout();
}

void Label::setFontSize(float size) {
    _fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    _dimensions = {width, height};
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    _hAlign = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    _vAlign = alignment;
    relayout();
}

// Colour changes no measurement, so a repaint is enough.
void Label::setTextColor(const Color4B& color) {
    _textColor = color;
    _rendering->pictureDirty = true;
}

// The width is in design units and is added on all four sides, so the content grows by twice the
// width in each direction.
void Label::enableOutline(const Color4B& color, int width) {
    _outlineColor = color;
    _outlineWidth = std::max(0, width);
    relayout();
}

void Label::disableOutline() {
    _outlineWidth = 0;
    relayout();
}

// A positive y moves the shadow up. The blur radius is ignored, so the shadow keeps the sharpness
// of the letters.
void Label::enableShadow(const Color4B& color, Vec2 offset, int /*blurRadius*/) {
    _hasShadow = true;
    _shadowColor = color;
    _shadowOffset = {
        std::isfinite(offset.x) ? std::clamp(offset.x, -kMaxDimension, kMaxDimension) : 0.0f,
        std::isfinite(offset.y) ? std::clamp(offset.y, -kMaxDimension, kMaxDimension) : 0.0f};
    relayout();
}

void Label::disableShadow() {
    _hasShadow = false;
    relayout();
}

float Label::getLineHeight() const {
    return _rendering->lineHeight;
}

void Label::relayout() {
    Rendering& r = *_rendering;
    // A setter may run before init has chosen a font.
    if (!r.font)
        r.font = resolveFont(_fontFile);
    r.size = finiteOrZero(_fontSize, kMaxFontSize);
    r.lineHeight = r.font->lineHeight() * r.size;
    r.ascender = r.font->ascender() * r.size;
    r.lines.clear();

    const float wrapWidth = finiteOrZero(_dimensions.width, kMaxDimension);
    std::vector<Piece> pieces;
    // Tells whether characters have been collected since the last newline. A final newline opens
    // no further line: "a\n" makes one line, "a\n\n" two, and an empty text none.
    bool lineOpen = false;
    for (char32_t c : text::decodeUtf8(_text)) {
        if (c == U'\n') {
            r.wrap(pieces, wrapWidth);
            pieces.clear();
            lineOpen = false;
            continue;
        }
        if (c == U'\t')
            c = U' ';
        // Other control characters have no picture and take no room.
        if (c < U' ' || c == 0x7F)
            continue;
        const text::GlyphMetrics& glyph = r.font->glyph(c);
        // Only U+0020 and tabs count as spaces. A no-break space is laid out like a letter, so
        // lines don't break at it.
        pieces.push_back({glyph.index, glyph.advance * r.size, c == U' '});
        lineOpen = true;
    }
    if (lineOpen)
        r.wrap(pieces, wrapWidth);

    float widest = 0.0f;
    for (const auto& line : r.lines)
        widest = std::max(widest, line.width);
    const float textHeight = static_cast<float>(r.lines.size()) * r.lineHeight;
    // Without a wrap width the box hugs the widest line, and without a height it hugs the stacked
    // lines.
    r.box = {
        wrapWidth > 0.0f ? wrapWidth : widest,
        _dimensions.height > 0.0f ? finiteOrZero(_dimensions.height, kMaxDimension) : textHeight};
    for (auto& line : r.lines) {
        // In a box 100 wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
        const float spare = r.box.width - line.width;
        line.x = _hAlign == TextHAlignment::Center  ? spare / 2.0f
                 : _hAlign == TextHAlignment::Right ? spare
                                                    : 0.0f;
    }
    // Negative when the text is taller than a fixed height. Three lines of 40 in a box of 100,
    // aligned to the bottom, put the first line's top at -20, and paint cuts off what sticks out.
    const float spareHeight = r.box.height - textHeight;
    r.textTop = _vAlign == TextVAlignment::Center   ? spareHeight / 2.0f
                : _vAlign == TextVAlignment::Bottom ? spareHeight
                                                    : 0.0f;

    // The padding grows only on the side the shadow falls to: an outline of 1 with a shadow offset
    // of (3, -2) gives left 1, right 4, top 1 and bottom 3.
    const auto outline = static_cast<float>(_outlineWidth);
    const Vec2 shadow = _hasShadow ? _shadowOffset : Vec2{};
    r.padLeft = outline + std::max(0.0f, -shadow.x);
    r.padRight = outline + std::max(0.0f, shadow.x);
    r.padTop = outline + std::max(0.0f, shadow.y);
    r.padBottom = outline + std::max(0.0f, -shadow.y);

    _lineCount = static_cast<int>(r.lines.size());
    setContentSize({r.box.width + r.padLeft + r.padRight, r.box.height + r.padTop + r.padBottom});
    r.pictureDirty = true;
}

// A zero-width rectangle, one line high, just after the last visible glyph, in node coordinates.
// Trailing spaces don't move it, because line widths leave them out.
Rect Label::getCaretRect() const {
    const Rendering& r = *_rendering;
    const float height = getContentSize().height;
    // With no text, the caret stands where an empty first line would, following both alignments.
    if (r.lines.empty()) {
        const float spare = r.box.height - r.lineHeight;
        const float top = _vAlign == TextVAlignment::Center   ? spare / 2.0f
                          : _vAlign == TextVAlignment::Bottom ? spare
                                                              : 0.0f;
        const float x = _hAlign == TextHAlignment::Center  ? r.box.width / 2.0f
                        : _hAlign == TextHAlignment::Right ? r.box.width
                                                           : 0.0f;
        return {r.padLeft + x, height - (r.padTop + top + r.lineHeight), 0.0f, r.lineHeight};
    }
    const Rendering::Line& last = r.lines.back();
    // Measured down from the top of the content, then subtracted from its height because node
    // coordinates run up.
    const float bottom = r.padTop + r.textTop + static_cast<float>(r.lines.size()) * r.lineHeight;
    return {r.padLeft + last.x + last.width, height - bottom, 0.0f, r.lineHeight};
}

void Label::Rendering::paint(const Label& label, Size content, float density) {
    const auto width = static_cast<int>(std::ceil(content.width * density - kFitSlack));
    const auto height = static_cast<int>(std::ceil(content.height * density - kFitSlack));
    if (width <= 0 || height <= 0 || lines.empty() || !font->canRasterise()) {
        texture = RefPtr<Texture>();
        return;
    }
    const float pixelsPerEm = size * density;
    const float stroke = static_cast<float>(label._outlineWidth) * density;
    Coverage fill(width, height);
    Coverage outline(stroke > 0.0f ? width : 0, stroke > 0.0f ? height : 0);

    auto glyphAt = [&](int layer, uint32_t index, int step) -> const text::GlyphBitmap& {
        const float shift = static_cast<float>(step) / kSubpixelSteps;
        return font->rendered(index, pixelsPerEm, layer == 0 ? 0.0f : stroke, shift);
    };

    for (size_t i = 0; i < lines.size(); ++i) {
        const float lineTop = (padTop + textTop + static_cast<float>(i) * lineHeight) * density;
        // Lines outside a fixed height are cut off.
        if (lineTop > static_cast<float>(height) || lineTop + lineHeight * density < 0.0f)
            continue;
        const int baseline = static_cast<int>(std::lround(lineTop + ascender * density));
        for (const Glyph& glyph : lines[i].glyphs) {
            const float penX = (padLeft + lines[i].x + glyph.x) * density;
            const float whole = std::floor(penX);
            const int step = std::min(kSubpixelSteps - 1,
                                      static_cast<int>((penX - whole) * kSubpixelSteps + 0.5f));
            const int originX = static_cast<int>(whole);
            fill.merge(glyphAt(0, glyph.index, step), originX, baseline);
            if (stroke > 0.0f)
                outline.merge(glyphAt(1, glyph.index, step), originX, baseline);
        }
    }

    // The shadow falls from the whole letter, outline included.
    const Coverage& body = stroke > 0.0f ? outline : fill;
    if (stroke > 0.0f) {
        for (size_t p = 0; p < fill.values.size(); ++p)
            outline.values[p] = std::max(outline.values[p], fill.values[p]);
    }
    const bool shadow = label._hasShadow;
    const int shadowX = static_cast<int>(std::lround(label._shadowOffset.x * density));
    const int shadowY = static_cast<int>(std::lround(-label._shadowOffset.y * density));

    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    // The shadow's coverage under each pixel of a row, zero where it falls outside the picture.
    std::vector<uint8_t> shadeRow(static_cast<size_t>(width), 0);
    const int shadeFrom = std::clamp(shadowX, 0, width);
    const int shadeTo = std::clamp(width + shadowX, 0, width);
    // Runs of pixels inside a letter, its outline or its shadow share their three coverages:
    // such a pixel takes the colour worked out for the one before.
    uint32_t lastCoverages = UINT32_MAX;
    // Letters repeat, and so do the coverages along their edges: colours mixed once are kept.
    const int mixBits = mixBitsFor(width * height);
    std::vector<Mixed> mixes(size_t{1} << mixBits);
    uint8_t lastColor[4] = {};
    for (int y = 0; y < height; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        const uint8_t* bodyRow = body.values.data() + row;
        const uint8_t* fillRow = fill.values.data() + row;
        const int shadeY = y - shadowY;
        const bool shaded = shadow && shadeY >= 0 && shadeY < height && shadeFrom < shadeTo;
        if (shaded) {
            std::copy_n(
                body.values.data() + static_cast<size_t>(shadeY) * width + (shadeFrom - shadowX),
                shadeTo - shadeFrom, shadeRow.begin() + shadeFrom);
        }
        for (int x = 0; x < width; ++x) {
            // Most of a text's picture is empty: skip it eight pixels at a time.
            if (x + 8 <= width) {
                uint64_t inside = 0, shade = 0;
                std::memcpy(&inside, bodyRow + x, sizeof inside);
                if (shaded)
                    std::memcpy(&shade, shadeRow.data() + x, sizeof shade);
                if ((inside | shade) == 0) {
                    x += 7;
                    continue;
                }
            }
            const uint8_t shade = shaded ? shadeRow[static_cast<size_t>(x)] : 0;
            if (shade == 0 && bodyRow[x] == 0)
                continue;
            const uint8_t edge = stroke > 0.0f ? bodyRow[x] : 0;
            const uint32_t coverages =
                static_cast<uint32_t>(shade) << 16 | static_cast<uint32_t>(edge) << 8 | fillRow[x];
            if (coverages != lastCoverages) {
                lastCoverages = coverages;
                Mixed& mixed = mixes[(coverages * kMixHash) >> (32 - mixBits)];
                if (mixed.coverages != coverages) {
                    mixed.coverages = coverages;
                    Pixel pixel;
                    pixel.cover(label._shadowColor, shade);
                    pixel.cover(label._outlineColor, edge);
                    pixel.cover(label._textColor, fillRow[x]);
                    if (pixel.a <= 0.0f) {
                        std::fill(std::begin(mixed.color), std::end(mixed.color), 0);
                    } else {
                        mixed.color[0] = toByte(pixel.r / pixel.a);
                        mixed.color[1] = toByte(pixel.g / pixel.a);
                        mixed.color[2] = toByte(pixel.b / pixel.a);
                        mixed.color[3] = toByte(pixel.a * 255.0f);
                    }
                }
                std::copy(std::begin(mixed.color), std::end(mixed.color), std::begin(lastColor));
            }
            std::copy(std::begin(lastColor), std::end(lastColor), rgba.data() + (row + x) * 4);
        }
        if (shaded)
            std::fill(shadeRow.begin() + shadeFrom, shadeRow.begin() + shadeTo, 0);
    }
    if (texture) {
        texture->setPixels(width, height, std::move(rgba));
    } else {
        texture = Texture::createWithPixels("label", width, height, std::move(rgba));
    }
}

void Label::draw(DrawList& list, const AffineTransform& world) const {
    if (list.isGatheringFiles())
        return;
    Rendering& r = *_rendering;
    const Size content = getContentSize();
    // Frame pixels per design unit, so text stays sharp when the window is large.
    const float scale = Director::getInstance()->getScaleX();
    float density = std::isfinite(scale) ? std::max(1.0f, scale) : 1.0f;
    const float area = content.width * content.height;
    if (content.width > 0.0f && content.height > 0.0f) {
        density = std::min({density, kMaxPictureSide / content.width,
                            kMaxPictureSide / content.height, std::sqrt(kMaxPicturePixels / area)});
    }
    if (r.pictureDirty || density != r.pictureDensity) {
        // An overlay waiting off the screen to slide in paints its text in one of the frames
        // after the one that builds it, which has work enough, one label a frame, or as soon
        // as it comes into view. The picture reaches less than a pixel past the content box.
        if (outsideTheWindow(world, -1.0f, -1.0f, content.width + 2.0f, content.height + 2.0f)) {
            const uint64_t frame = Director::getInstance()->getFrameCount();
            if (!r.putOff) {
                r.putOff = true;
                r.putOffIn = frame;
                return;
            }
            if (r.putOffIn == frame || !claimPaintAhead(frame))
                return;
        }
        r.putOff = false;
        r.paint(*this, content, density);
        r.pictureDirty = false;
        r.pictureDensity = density;
    }
    if (!r.texture)
        return;
    DrawQuad quad;
    quad.texture = r.texture.get();
    const Size& pixels = r.texture->getPixelSize();
    quad.source = {0, 0, pixels.width, pixels.height};
    // The picture is painted from its top-left corner in whole pixels; drawn at exactly its
    // own size, it is copied, not scaled by the fraction of a pixel it was rounded up by.
    const float width = pixels.width / r.pictureDensity;
    const float height = pixels.height / r.pictureDensity;
    quad.corners = boxCorners(world, 0, content.height - height, width, height);
    const Color4B color = getDisplayedColor4();
    quad.colors = {color, color, color, color};
    list.addQuad(quad);
}

}  // namespace engine
