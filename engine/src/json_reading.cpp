/*
 * Readies text for the JSON parser and turns the parser's failure into a message with a byte
 * position in the caller's original text.
 */
#include "engine/json_reading.h"

#include <rapidjson/error/en.h>

#include "engine/log.h"

namespace engine {

std::string JsonResult::describe() const {
    if (error.empty())
        return {};
    return format("%s at byte %zu", error.c_str(), offset);
}

namespace json_detail {

// The returned view points into the caller's text, which must outlive it.
std::string_view prepare(std::string_view text, JsonResult& result) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The parser takes a NUL for the end of the text and would ignore whatever follows it.
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        result.error = "a NUL byte";
        result.offset = nul;
        return {};
    }
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

JsonResult outcome(rapidjson::ParseResult parsed, std::string_view whole, std::string_view read) {
    JsonResult result;
    if (!parsed.IsError())
        return result;
    result.error = rapidjson::GetParseError_En(parsed.Code());
    if (!result.error.empty() && result.error.back() == '.')
        result.error.pop_back();
    // Adds back the bytes prepare removed: after a three-byte mark, parser offset 10 is reported
    // as 13.
    result.offset = parsed.Offset() + (whole.size() - read.size());
    return result;
}

}  // namespace json_detail
}  // namespace engine
