/*
 * Feeds property lists to readPropertyList as text and checks both halves of the result, a value
 * tree and an error string. Good input must leave the error empty, and bad input must give a null
 * value together with a message. Bodies go through plist(), which adds the header and the root
 * element, except for a few bad inputs that are broken at the very level plist() supplies.
 */
#include "engine/property_list.h"

#include <gtest/gtest.h>

#include <string>

using engine::readPropertyList;
using engine::Value;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

}  // namespace

// Text is treated by element: " +120 " loses its blanks and sign to become 120, the string keeps
// its outer blanks but has &amp; decoded, and the data block loses its whitespace yet stays base64
// text, "AAECAwQF". The date stays text too.
TEST(PropertyList, ReadsEveryKindIntoValues) {
    const auto result = readPropertyList(plist(R"(
<dict>
  <key>frames</key>
  <dict>
    <!-- a comment between entries -->
    <key>Tile_Lava0000</key>
    <dict>
      <key>frame</key><string>{{2,4},{96,110}}</string>
      <key>rotated</key><false/>
      <key>trimmed</key><true/>
    </dict>
  </dict>
  <key>sizes</key>
  <array><integer>-7</integer><real>0.25</real><array/><dict/></array>
  <key>maxParticles</key><integer> +120 </integer>
  <key>name</key><string>  Fish &amp; "Chips" </string>
  <key>empty</key><string/>
  <key>when</key><date>2024-05-01T10:00:00Z</date>
  <key>blob</key><data>
    AAEC
    AwQF
  </data>
</dict>)"));

    // After a failed read the root would be null, so stop here instead of looking up keys in it.
    ASSERT_EQ(result.error, "");
    const Value& root = result.value;
    ASSERT_EQ(root.getType(), Value::Type::Map);
    const Value& lava = root["frames"]["Tile_Lava0000"];
    EXPECT_EQ(lava["frame"].asString(), "{{2,4},{96,110}}");
    EXPECT_EQ(lava["rotated"].getType(), Value::Type::Bool);
    EXPECT_FALSE(lava["rotated"].asBool());
    EXPECT_TRUE(lava["trimmed"].asBool());
    // The XML comment between the entries must not count as one.
    EXPECT_EQ(root["frames"].asValueMap().size(), 1u);

    const auto& sizes = root["sizes"].asValueVector();
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0].getType(), Value::Type::Int);
    EXPECT_EQ(sizes[0].asInt(), -7);
    EXPECT_EQ(sizes[1].getType(), Value::Type::Double);
    EXPECT_EQ(sizes[1].asDouble(), 0.25);
    EXPECT_EQ(sizes[2].getType(), Value::Type::Vector);
    EXPECT_EQ(sizes[3].getType(), Value::Type::Map);

    EXPECT_EQ(root["maxParticles"].asInt(), 120);
    EXPECT_EQ(root["name"].asString(), "  Fish & \"Chips\" ");
    // An element without content is still a string, not null.
    EXPECT_EQ(root["empty"].getType(), Value::Type::String);
    EXPECT_EQ(root["when"].asString(), "2024-05-01T10:00:00Z");
    EXPECT_EQ(root["blob"].asString(), "AAECAwQF");
}

TEST(PropertyList, ReadsNumbersAtTheirLimits) {
    struct Case {
        const char* body;
        Value expected;
    };
    // The integers include both ends of the 32-bit range. The lower is written as -2147483647 - 1
    // because 2147483648 does not fit an int, and negating it would give a wider type.
    const Case cases[] = {
        {"<integer>2147483647</integer>", Value(2147483647)},
        {"<integer>-2147483648</integer>", Value(-2147483647 - 1)},
        {"<integer>\n 0 \n</integer>", Value(0)},
        {"<real>-1</real>", Value(-1.0)},
        {"<real>+1.5e3</real>", Value(1500.0)},
        {"<real>.5</real>", Value(0.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto result = readPropertyList(plist(c.body));
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.value, c.expected);
    }
}

TEST(PropertyList, BadInputGivesNullAndSaysWhy) {
    struct Case {
        std::string text;
        const char* errorPart;
    };
    // errorPart is just a piece of the message, so the wording around it may change. Where two
    // keys follow each other, the second arrives when the value of "a" is due, so the error names
    // "a" and not "b".
    const Case cases[] = {
        {"", "empty"},
        {"frames = {}", "not XML"},
        {"<plist><dict><key>a</key>", "not XML"},
        {"<dict><key>a</key><string>b</string></dict>", "not <plist>"},
        {plist(""), "no value"},
        {plist("<string>a</string><string>b</string>"), "more than one value"},
        {plist("<dict><key>a</key></dict>"), "key \"a\" has no value"},
        {plist("<dict><key>a</key><key>b</key><true/></dict>"), "key \"a\" has no value"},
        {plist("<dict><string>a</string></dict>"), "where a <key> was expected"},
        {plist("<dict><key>a</key><color>red</color></dict>"), "unknown element <color>"},
        {plist("<array><integer>1</integer><float>2</float></array>"), "unknown element <float>"},
        {plist("<integer>2147483648</integer>"), "out of range"},
        {plist("<integer>-99999999999999999999</integer>"), "out of range"},
        {plist("<integer>12px</integer>"), "not an integer"},
        {plist("<integer></integer>"), "not an integer"},
        {plist("<integer>1.5</integer>"), "not an integer"},
        {plist("<real>fast</real>"), "not a real number"},
        {plist("<real>1e999</real>"), "not a real number"},
        {plist("<string>a<b/>c</string>"), "<b> inside <string>"},
        {plist("<dict><key>k<i/></key><true/></dict>"), "<i> inside <key>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = readPropertyList(c.text);
        EXPECT_TRUE(result.value.isNull());
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    }
}

// The 5000 arrays are properly closed, so their depth is the only ground for refusal. The test
// asks for some message without fixing its words.
TEST(PropertyList, DeepNestingIsRefusedWithoutOverflow) {
    std::string body;
    for (int i = 0; i < 5000; ++i)
        body += "<array>";
    for (int i = 0; i < 5000; ++i)
        body += "</array>";
    const auto result = readPropertyList(plist(body));
    EXPECT_TRUE(result.value.isNull());
    EXPECT_NE(result.error, "");
}

TEST(PropertyList, ErrorsNameTheLine) {
    const auto result =
        readPropertyList(plist("<dict>\n<key>rate</key>\n<integer>lots</integer>\n</dict>"));
    EXPECT_TRUE(result.value.isNull());
    EXPECT_EQ(result.error, "line 5: \"lots\" is not an integer");
}
