// A text label: UTF-8 text with line breaks, drawn from a font file at a size, wrapped to a
// width when one is set, with optional outline and shadow. Its content size is measured as
// soon as anything changes, headless too, because the game lays things out from it.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
  public:
    // The font every label falls back to when its own cannot be read.
    static const char* const kDefaultFont;

    // dimensions: width 0 = one line per "\n", no wrapping; height 0 = as tall as the text.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                         TextVAlignment vAlign = TextVAlignment::Top);
    // A new label with another label's font file, text colour, outline and shadow.
    static Label* createLike(const Label& model, const std::string& text, float fontSize);

    bool init() override;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return _fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    void enableOutline(const Color4B& color, int width);
    void disableOutline();
    bool hasOutline() const { return _outlineWidth > 0; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    int getOutlineWidth() const { return _outlineWidth; }

    // Blur is accepted for the callers' sake; shadows are drawn sharp.
    void enableShadow(const Color4B& color, Vec2 offset, int blurRadius = 0);
    void disableShadow();
    bool hasShadow() const { return _hasShadow; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    Vec2 getShadowOffset() const { return _shadowOffset; }

    // Number of lines after wrapping; each "\n" ends one.
    int getLineCount() const { return _lineCount; }
    // From one baseline to the next, in design units.
    float getLineHeight() const;
    // Where a caret after the last character stands, in the label's space: as wide as nothing,
    // as tall as a line. With no text, where the first line would begin.
    Rect getCaretRect() const;

    void draw(DrawList& list, const AffineTransform& world) const override;

  protected:
    Label();
    ~Label() override;

  private:
    // Lays the text out again and sets the content size; the picture is remade when drawn.
    void relayout();

    std::string _text;
    std::string _fontFile = kDefaultFont;
    float _fontSize = 24.0f;
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::Left;
    TextVAlignment _vAlign = TextVAlignment::Top;
    Color4B _textColor{255, 255, 255, 255};
    Color4B _outlineColor{0, 0, 0, 255};
    int _outlineWidth = 0;
    bool _hasShadow = false;
    Color4B _shadowColor{0, 0, 0, 255};
    Vec2 _shadowOffset;
    int _lineCount = 0;

    // Owned by the implementation: the laid-out glyphs and the picture made from them.
    struct Rendering;
    std::unique_ptr<Rendering> _rendering;
};

}  // namespace engine
