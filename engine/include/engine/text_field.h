// A one-line text input: a fixed area that shows the typed text (or a placeholder while it is
// empty), takes the keyboard when tapped and gives it up when a tap lands elsewhere. Long text
// wraps inside the area, breaking inside words that do not fit.
#pragma once

#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/label.h"

namespace engine {

class TextField : public Node {
  public:
    enum class Event { KeyboardAttached, KeyboardDetached, InsertText, DeleteBackward };
    using Listener = std::function<void(TextField* sender, Event event)>;

    static TextField* create(const std::string& placeholder, const std::string& fontFile,
                             float fontSize);
    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontFile, float fontSize);

    // The field holding the keyboard, or null: where typed text goes.
    static TextField* focused();

    // Control characters are dropped and the text is cut to the maximum length; no event.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return _placeholder; }
    void setPlaceholderColor(const Color4B& color);
    const Color4B& getPlaceholderColor() const { return _placeholderColor; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const;
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const;

    // In characters, not bytes; 0 means no limit.
    void setMaxLength(int characters);
    int getMaxLength() const { return _maxLength; }

    // The area stays as set here whatever the text.
    void setContentSize(const Size& size) override;

    void setEventListener(Listener listener) { _listener = std::move(listener); }

    bool isAttached() const { return focused() == this; }
    // Takes the keyboard from any other field first.
    void attachKeyboard();
    void detachKeyboard();

    // What typing does: inserts at the end, up to the maximum length, cut at a character.
    void insertText(const std::string& utf8);
    void deleteBackward();

    void onEnter() override;
    void onExit() override;
    void draw(DrawList& list, const AffineTransform& world) const override;

  protected:
    TextField();
    ~TextField() override;

  private:
    void notify(Event event);
    void showText();
    bool contains(Vec2 worldPoint) const;

    std::string _text;
    std::string _placeholder;
    Color4B _textColor{255, 255, 255, 255};
    Color4B _placeholderColor{127, 127, 127, 255};
    int _maxLength = 0;
    Listener _listener;
    // The typed text and the placeholder, each laid out over the whole area; drawn by the field.
    RefPtr<Label> _textLabel;
    RefPtr<Label> _placeholderLabel;
    RefPtr<TouchListener> _touch;
};

}  // namespace engine
