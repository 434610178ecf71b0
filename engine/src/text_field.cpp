/*
 * A one-line text input that keeps its text as UTF-8 and shows it through one label, with a second
 * label for the placeholder. Typed and assigned text passes through the same cleaning and length
 * limit, counted in characters and not bytes. g_focused names the one field that holds the
 * keyboard, and attaching, detaching and edits by keyboard are reported to the listener. Touches
 * move the focus while the field is on screen.
 */
#include "engine/text_field.h"

#include "engine/director.h"
#include "engine/outside_text.h"
#include "font.h"

namespace engine {
namespace {

// Design units; thin enough to sit between letters.
constexpr float kCaretWidth = 2.0f;

// A plain pointer that keeps nothing alive, so the destructor and onExit clear it when it points
// at their field.
TextField* g_focused = nullptr;

// One line of plain characters.
std::u32string typedCharacters(const std::string& utf8) {
    return text::decodeUtf8(cleanText(utf8));
}

}  // namespace

TextField::TextField() {
    setAnchorPoint({0.5f, 0.5f});
}

TextField::~TextField() {
    if (g_focused == this)
        g_focused = nullptr;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontFile,
                             float fontSize) {
    return createAutoreleased<TextField>(placeholder, fontFile, fontSize);
}

bool TextField::init() {
    return init("", Label::kDefaultFont, 24.0f);
}

bool TextField::init(const std::string& placeholder, const std::string& fontFile, float fontSize) {
    if (!Node::init())
        return false;
    _textLabel = Label::create("", fontFile, fontSize, getContentSize());
    _placeholderLabel = Label::create(placeholder, fontFile, fontSize, getContentSize());
    if (!_textLabel || !_placeholderLabel)
        return false;
    // With their corner at the field's corner, the labels can be drawn with the field's own
    // transform.
    for (Label* label : {_textLabel.get(), _placeholderLabel.get()})
        label->setAnchorPoint({0, 0});
    _placeholder = placeholder;
    _textLabel->setTextColor(_textColor);
    _placeholderLabel->setTextColor(_placeholderColor);
    return true;
}

TextField* TextField::focused() {
    return g_focused;
}

// Replaces the text without telling the listener; only insertText and deleteBackward report edits.
void TextField::setString(const std::string& text) {
    std::u32string characters = typedCharacters(text);
    // The cut is made on decoded characters, so it cannot split a UTF-8 sequence. A limit of 0
    // means no limit.
    if (_maxLength > 0 && characters.size() > static_cast<size_t>(_maxLength))
        characters.resize(static_cast<size_t>(_maxLength));
    _text.clear();
    for (char32_t c : characters)
        text::appendUtf8(_text, c);
    showText();
}

void TextField::setPlaceholder(const std::string& text) {
    _placeholder = text;
    _placeholderLabel->setString(text);
}

void TextField::setPlaceholderColor(const Color4B& color) {
    _placeholderColor = color;
    _placeholderLabel->setTextColor(color);
}

void TextField::setTextColor(const Color4B& color) {
    _textColor = color;
    _textLabel->setTextColor(color);
}

void TextField::setFontFile(const std::string& fontFile) {
    _textLabel->setFontFile(fontFile);
    _placeholderLabel->setFontFile(fontFile);
}

const std::string& TextField::getFontFile() const {
    // Font, size and alignment are set on both labels together, so the getters ask just this one.
    return _textLabel->getFontFile();
}

void TextField::setFontSize(float size) {
    _textLabel->setFontSize(size);
    _placeholderLabel->setFontSize(size);
}

float TextField::getFontSize() const {
    return _textLabel->getFontSize();
}

void TextField::setHorizontalAlignment(TextHAlignment alignment) {
    _textLabel->setHorizontalAlignment(alignment);
    _placeholderLabel->setHorizontalAlignment(alignment);
}

TextHAlignment TextField::getHorizontalAlignment() const {
    return _textLabel->getHorizontalAlignment();
}

void TextField::setVerticalAlignment(TextVAlignment alignment) {
    _textLabel->setVerticalAlignment(alignment);
    _placeholderLabel->setVerticalAlignment(alignment);
}

TextVAlignment TextField::getVerticalAlignment() const {
    return _textLabel->getVerticalAlignment();
}

void TextField::setMaxLength(int characters) {
    _maxLength = std::max(0, characters);
    // Passing the text back through setString does the shortening; text within the limit is left
    // alone.
    if (_maxLength > 0 && text::countUtf8(_text) > static_cast<size_t>(_maxLength))
        setString(_text);
}

void TextField::setContentSize(const Size& size) {
    Node::setContentSize(size);
    for (Label* label : {_textLabel.get(), _placeholderLabel.get()}) {
        // There are no labels until init has made them. A size set before that reaches them
        // through getContentSize in init.
        if (label)
            label->setDimensions(size.width, size.height);
    }
}

void TextField::attachKeyboard() {
    if (g_focused == this)
        return;
    if (g_focused)
        g_focused->detachKeyboard();
    g_focused = this;
    notify(Event::KeyboardAttached);
}

void TextField::detachKeyboard() {
    if (g_focused != this)
        return;
    // Cleared before the listener is told, so that it finds no field focused and may attach one
    // itself.
    g_focused = nullptr;
    notify(Event::KeyboardDetached);
}

void TextField::insertText(const std::string& utf8) {
    std::u32string characters = typedCharacters(utf8);
    if (_maxLength > 0) {
        const size_t length = text::countUtf8(_text);
        // The comparison keeps the unsigned subtraction from wrapping. With a limit of 10 and 8
        // characters present, room is 2 and "abcd" goes in as "ab".
        const size_t room =
            length < static_cast<size_t>(_maxLength) ? static_cast<size_t>(_maxLength) - length : 0;
        if (characters.size() > room)
            characters.resize(room);
    }
    // Input that is cleaned away or finds no room changes nothing, so no event is sent.
    if (characters.empty())
        return;
    for (char32_t c : characters)
        text::appendUtf8(_text, c);
    showText();
    notify(Event::InsertText);
}

void TextField::deleteBackward() {
    if (_text.empty())
        return;
    // The text is always valid UTF-8: step back over continuation bytes to the lead byte.
    size_t end = _text.size() - 1;
    // For "né", bytes 6E C3 A9, end starts at A9, steps back to C3 and stops there; erasing from
    // it leaves "n".
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80)
        --end;
    _text.erase(end);
    showText();
    notify(Event::DeleteBackward);
}

void TextField::notify(Event event) {
    if (!_listener)
        return;
    // The listener may drop the last reference to this field or replace itself.
    RefPtr<TextField> keep(this);
    Listener listener = _listener;
    // The field may be destroyed when keep goes out of scope, so callers touch no member after
    // notify.
    listener(this, event);
}

void TextField::showText() {
    _textLabel->setString(_text);
}

bool TextField::contains(Vec2 worldPoint) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).contains(convertToNodeSpace(worldPoint));
}

void TextField::onEnter() {
    Node::onEnter();
    if (_touch)
        return;
    _touch = TouchListener::create();
    _touch->setSwallowTouches(true);
    _touch->onTouchBegan = [this](Touch* touch) {
        // A touch that begins elsewhere, or while the field is hidden, takes the keyboard away and
        // is not claimed.
        if (isVisibleInTree() && contains(touch->getLocation()))
            return true;
        detachKeyboard();
        return false;
    };
    _touch->onTouchEnded = [this](Touch* touch) {
        // Focus comes on release, and only inside the field, so a finger that slides off leaves it
        // unfocused.
        if (contains(touch->getLocation()))
            attachKeyboard();
    };
    Director::getInstance()->getEventDispatcher().addListener(_touch.get(), this);
}

void TextField::onExit() {
    // Leaving the screen lets the keyboard go quietly: the owner is being torn down.
    if (g_focused == this)
        g_focused = nullptr;
    if (_touch) {
        Director::getInstance()->getEventDispatcher().removeListener(_touch.get());
        _touch = RefPtr<TouchListener>();
    }
    Node::onExit();
}

void TextField::draw(DrawList& list, const AffineTransform& world) const {
    // An empty field shows the placeholder, but the caret below is still measured on the text
    // label, where typing will appear.
    Label* shown = _text.empty() ? _placeholderLabel.get() : _textLabel.get();
    // The labels are not children, so the field's colour and opacity are handed on here.
    shown->setColor(getDisplayedColor());
    shown->setOpacity(getDisplayedOpacity());
    shown->visit(list, world);
    if (!isAttached())
        return;
    const Rect caret = _textLabel->getCaretRect();
    const Color3B tint = getDisplayedColor();
    // Each channel is scaled by the displayed tint: 200 under a tint of 128 gives 100. The caret's
    // alpha follows the field's opacity in the same way.
    const Color4B color{static_cast<uint8_t>(_textColor.r * tint.r / 255),
                        static_cast<uint8_t>(_textColor.g * tint.g / 255),
                        static_cast<uint8_t>(_textColor.b * tint.b / 255),
                        static_cast<uint8_t>(_textColor.a * getDisplayedOpacity() / 255)};
    // Moved left by half its width, so that the caret is centred on the position the label gives.
    const AffineTransform at{1, 0, 0, 1, caret.origin.x - kCaretWidth / 2.0f, caret.origin.y};
    list.addRect(world * at, {kCaretWidth, caret.size.height}, color);
}

}  // namespace engine
