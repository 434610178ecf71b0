// Text that comes from outside the game (a server's reply) made fit to keep, show and log.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text as typed text is kept: bytes that are not UTF-8 become U+FFFD and control
// characters go, line feeds too unless they are kept.
std::string cleanText(std::string_view bytes, bool keepLineFeeds = false);

// The longest start of a UTF-8 text that takes at most maxBytes: no character is cut in two.
std::string_view utf8Prefix(std::string_view text, size_t maxBytes);

// The text for one log line: control characters, backslashes and bytes that are not UTF-8
// written as escapes, and no more than maxBytes of the text, with its whole length when cut.
std::string loggable(std::string_view text, size_t maxBytes = 1024);

}  // namespace engine
