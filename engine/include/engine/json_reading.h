// The one way JSON from outside (settings, assets, server replies) is read. The parser is
// RapidJSON's iterative one, so no depth of nesting can exhaust the stack, and nothing it builds
// is walked recursively here. A leading UTF-8 byte-order mark is skipped, and a NUL byte is an
// error rather than a silent end of the text.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct JsonResult {
    // Empty when the text was read whole.
    std::string error;
    // Where in the text the error was found, in bytes from its start.
    size_t offset = 0;

    explicit operator bool() const { return error.empty(); }
    // "<error> at byte <offset>", or "" when there is none.
    std::string describe() const;
};

namespace json_detail {
// The text the parser should see: past a byte-order mark. Sets result when it holds a NUL.
std::string_view prepare(std::string_view text, JsonResult& result);
JsonResult outcome(rapidjson::ParseResult parsed, std::string_view whole, std::string_view read);
}  // namespace json_detail

// Feeds the text to a RapidJSON reader handler.
template <unsigned Flags = rapidjson::kParseDefaultFlags, typename Handler>
JsonResult readJson(std::string_view text, Handler& handler) {
    JsonResult result;
    const std::string_view body = json_detail::prepare(text, result);
    if (!result)
        return result;
    rapidjson::MemoryStream stream(body.data(), body.size());
    rapidjson::Reader reader;
    return json_detail::outcome(
        reader.Parse<Flags | rapidjson::kParseIterativeFlag>(stream, handler), text, body);
}

// Builds a document from the text.
template <unsigned Flags = rapidjson::kParseDefaultFlags>
JsonResult readJson(std::string_view text, rapidjson::Document& document) {
    JsonResult result;
    const std::string_view body = json_detail::prepare(text, result);
    if (!result)
        return result;
    rapidjson::MemoryStream stream(body.data(), body.size());
    document.ParseStream<Flags | rapidjson::kParseIterativeFlag>(stream);
    return json_detail::outcome(document, text, body);
}

}  // namespace engine
