/*
 * Makes text from outside fit to keep or to log. One function strips control characters, one cuts
 * at a character boundary, and one turns text into a single printable line with escapes. The last
 * shortens its input with the second before it escapes anything.
 */
#include "engine/outside_text.h"

#include "engine/log.h"
#include "font.h"

namespace engine {
namespace {

bool isControl(char32_t c) {
    return c < U' ' || c == 0x7F;
}

// C1 controls and the line separators: terminals and log readers take them as commands too.
bool needsEscape(char32_t c) {
    return isControl(c) || c == U'\\' || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// The bytes of the UTF-8 sequence this byte starts, or 0 when it starts none.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, and bytes above F4 would pass U+10FFFF, so
    // neither counts as a start.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

}  // namespace

// Tabs and carriage returns are dropped as well; line feeds stay only on request. C1 controls are
// not removed here.
std::string cleanText(std::string_view bytes, bool keepLineFeeds) {
    std::string clean;
    clean.reserve(bytes.size());
    for (char32_t c : text::decodeUtf8(bytes)) {
        if (!isControl(c) || (keepLineFeeds && c == U'\n'))
            text::appendUtf8(clean, c);
    }
    return clean;
}

std::string_view utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    // A character takes at most four bytes: past that the bytes are not UTF-8 anyway.
    size_t end = maxBytes;
    // Steps back while the first byte left out is a continuation byte. With 61 C3 A9 and a limit
    // of 2, end moves from 2 to 1 and only 61 is kept. If three steps reach no character start,
    // the cut stays at maxBytes.
    while (end > 0 && maxBytes - end < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80 ? maxBytes : end);
}

// maxBytes limits the input, not the result, which escapes can make several times longer.
std::string loggable(std::string_view text, size_t maxBytes) {
    const std::string_view shown = utf8Prefix(text, maxBytes);
    std::string line;
    line.reserve(shown.size());
    size_t at = 0;
    while (at < shown.size()) {
        const size_t length = sequenceLength(static_cast<unsigned char>(shown[at]));
        const std::u32string decoded =
            length > 0 ? text::decodeUtf8(shown.substr(at, length)) : std::u32string();
        // A replacement character marks a failed decode unless the input really spelled out EF BF
        // BD. On failure just one byte is escaped, so reading resumes at the very next byte.
        if (decoded.size() != 1 || (decoded[0] == text::kReplacementCharacter &&
                                    shown.substr(at, length) != "\xEF\xBF\xBD")) {
            line += format("\\x%02x", static_cast<unsigned char>(shown[at]));
            ++at;
            continue;
        }
        const char32_t c = decoded[0];
        at += length;
        if (c == U'\n')
            line += "\\n";
        else if (c == U'\r')
            line += "\\r";
        else if (c == U'\t')
            line += "\\t";
        else if (c == U'\\')
            line += "\\\\";
        else if (needsEscape(c))
            line += format("\\u%04x", static_cast<unsigned>(c));
        else
            text::appendUtf8(line, c);
    }
    // The size given is that of the full text, not of the part shown.
    if (shown.size() < text.size())
        line += format("... (%zu bytes)", text.size());
    return line;
}

}  // namespace engine
