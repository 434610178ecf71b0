/*
 * Turns the text of an XML property list into one tree of Values. readPropertyList checks the
 * outer shape of the document and hands its single top element to a Reader, whose read goes
 * through readDict and readArray and back into read for nested elements. Failure travels in the
 * Reader's error string, not in the returned Value, so a caller must look at error before it uses
 * a nested result. A failure anywhere discards the whole tree.
 */
#include "engine/property_list.h"

#include <tinyxml2.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// The first fault found while walking the tree; once set, the walk gives up.
struct Reader {
    std::string error;

    Value fail(const XMLNode* where, const std::string& what) {
        if (error.empty())
            error = format("line %d: %s", where ? where->GetLineNum() : 0, what.c_str());
        return Value();
    }

    Value read(const XMLElement* element);
    Value readDict(const XMLElement* element);
    Value readArray(const XMLElement* element);
    bool readText(const XMLElement* element, std::string& text);
};

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// from_chars takes no leading '+', which plist writers may put there.
std::string_view withoutPlus(std::string_view s) {
    // "+-5" keeps its plus so that from_chars refuses it instead of reading -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-')
        s.remove_prefix(1);
    return s;
}

enum class IntParse { Ok, NotInteger, OutOfRange };

// Parsing goes through long long to tell a number too big for int from text that is no number:
// "3000000000" gives OutOfRange, "12a" gives NotInteger. out is written only on Ok.
IntParse parseInt(std::string_view s, int& out) {
    s = withoutPlus(trim(s));
    long long wide = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), wide);
    // This must come before the range test. from_chars moves end past all the digits even when
    // they overflow, so a mismatch here means stray characters, not size.
    if (s.empty() || end != s.data() + s.size())
        return IntParse::NotInteger;
    if (ec == std::errc::result_out_of_range || wide < INT_MIN || wide > INT_MAX)
        return IntParse::OutOfRange;
    if (ec != std::errc())
        return IntParse::NotInteger;
    out = static_cast<int>(wide);
    return IntParse::Ok;
}

bool parseReal(std::string_view s, double& out) {
    s = withoutPlus(trim(s));
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // A number outside the range of double sets ec and fails like any other bad text; there is no
    // separate result for it as in parseInt.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

std::string withoutSpaces(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (!isXmlSpace(c))
            out += c;
    }
    return out;
}

// Appends to text, so the caller passes an empty string. An element without content succeeds and
// leaves it empty.
bool Reader::readText(const XMLElement* element, std::string& text) {
    for (const XMLNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (child->ToElement()) {
            fail(child, format("<%s> inside <%s>", child->Value(), element->Name()));
            return false;
        }
        // Comments are skipped; text and CDATA sections are joined.
        if (child->ToText())
            text += child->Value();
    }
    return true;
}

// Keys and values are siblings in the XML, so each turn of the loop takes a pair: child is the
// <key> and valueElement the element after it.
Value Reader::readDict(const XMLElement* element) {
    ValueMap map;
    const XMLElement* child = element->FirstChildElement();
    while (child) {
        if (std::strcmp(child->Name(), "key") != 0)
            return fail(child, format("<%s> where a <key> was expected", child->Name()));
        std::string key;
        if (!readText(child, key))
            return Value();
        const XMLElement* valueElement = child->NextSiblingElement();
        // A second <key> here means the first had no value: <key>a</key><key>b</key> is reported
        // as a fault of "a". Without this test, read would call <key> an unknown element.
        if (!valueElement || std::strcmp(valueElement->Name(), "key") == 0)
            return fail(child, format("key \"%s\" has no value", key.c_str()));
        Value value = read(valueElement);
        if (!error.empty())
            return Value();
        // When a key is repeated, the later value replaces the earlier one.
        map[std::move(key)] = std::move(value);
        child = valueElement->NextSiblingElement();
    }
    return Value(std::move(map));
}

Value Reader::readArray(const XMLElement* element) {
    ValueVector items;
    for (const XMLElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        Value item = read(child);
        // Tested before the push, because the Value from a failed read cannot be told from a real
        // item.
        if (!error.empty())
            return Value();
        items.push_back(std::move(item));
    }
    return Value(std::move(items));
}

Value Reader::read(const XMLElement* element) {
    const std::string_view name = element->Name();
    if (name == "dict")
        return readDict(element);
    if (name == "array")
        return readArray(element);
    if (name == "true" || name == "false") {
        // Only child elements are refused; text inside <true> or <false> is ignored.
        if (element->FirstChildElement())
            return fail(element, format("<%s> holds an element", element->Name()));
        return Value(name == "true");
    }

    std::string text;
    // These are the elements whose content is text. A name added here also needs its own branch
    // below, since whatever is left at the end is parsed as a real.
    if (name == "string" || name == "date" || name == "data" || name == "integer" ||
        name == "real") {
        if (!readText(element, text))
            return Value();
    } else {
        return fail(element, format("unknown element <%s>", element->Name()));
    }

    // Strings keep their white space as written, while dates lose it at both ends.
    if (name == "string")
        return Value(std::move(text));
    if (name == "date")
        return Value(std::string(trim(text)));
    // The content is not decoded; it stays text, with line breaks and indentation taken out.
    if (name == "data")
        return Value(withoutSpaces(text));
    if (name == "integer") {
        int number = 0;
        switch (parseInt(text, number)) {
            case IntParse::Ok:
                return Value(number);
            case IntParse::OutOfRange:
                return fail(element, format("integer %s is out of range", text.c_str()));
            case IntParse::NotInteger:
                break;
        }
        return fail(element, format("\"%s\" is not an integer", text.c_str()));
    }
    double number = 0.0;
    if (!parseReal(text, number))
        return fail(element, format("\"%s\" is not a real number", text.c_str()));
    return Value(number);
}

}  // namespace

PropertyListResult readPropertyList(std::string_view text) {
    PropertyListResult result;
    tinyxml2::XMLDocument document;
    if (text.empty()) {
        result.error = "empty text";
        return result;
    }
    // tinyxml2 limits element depth itself, which bounds the recursion below.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        result.error = format("not XML: %s", document.ErrorStr());
        return result;
    }
    const XMLElement* root = document.RootElement();
    // A root can be absent even after a successful parse, for example when the text holds only a
    // comment.
    if (!root || std::strcmp(root->Name(), "plist") != 0) {
        result.error = format("root element is <%s>, not <plist>", root ? root->Name() : "");
        return result;
    }
    const XMLElement* top = root->FirstChildElement();
    if (!top) {
        result.error = "<plist> holds no value";
        return result;
    }
    if (top->NextSiblingElement()) {
        result.error = format("line %d: <plist> holds more than one value",
                              top->NextSiblingElement()->GetLineNum());
        return result;
    }

    Reader reader;
    Value value = reader.read(top);
    // The value is handed over only when the whole walk succeeded.
    if (!reader.error.empty()) {
        result.error = std::move(reader.error);
        return result;
    }
    result.value = std::move(value);
    return result;
}

}  // namespace engine
