#include "engine/label.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/file_source.h"
#include "engine/ref.h"
#include "engine/texture.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

constexpr float kSize = 25.0f;

class Labels : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        const char* assets = std::getenv("HEXHOP_ASSETS");
        // Skipping leaves SetUp at once, with previousRoot still empty. TearDown runs even then
        // and takes the empty string to mean that there is no root to restore.
        if (!assets)
            GTEST_SKIP() << "no asset root";
        previousRoot = FileSource::instance().getRoot();
        FileSource::instance().setRoot(assets);
    }
    void TearDown() override {
        if (!previousRoot.empty())
            FileSource::instance().setRoot(previousRoot);
        HeadlessTest::TearDown();
    }

    static Label* make(const std::string& text, Size dimensions = {},
                       TextHAlignment h = TextHAlignment::Left,
                       TextVAlignment v = TextVAlignment::Top) {
        return Label::create(text, Label::kDefaultFont, kSize, dimensions, h, v);
    }
    static float widthOf(const std::string& text) { return make(text)->getContentSize().width; }

    // The one quad a label adds with its picture, or null (the caller stops); and the picture's
    // pixel at (x, y) from the top-left.
    static const DrawQuad* drawn(const Label& label, DrawList& list) {
        list.clear();
        label.draw(list, {});
        if (list.commands().size() != 1 || !list.commands().front().quad.texture)
            return nullptr;
        return &list.commands().front().quad;
    }
    static Color4B pixel(const Texture& texture, int x, int y) {
        const auto width = static_cast<int>(texture.getPixelSize().width);
        const uint8_t* p = texture.getPixels().data() + (static_cast<size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // The layers met along the middle row (across) or the middle column of a picture in pure
    // red fill, blue outline and green shadow, each run once: "ofos" is outline, fill, outline,
    // shadow. Blended edge pixels count as nothing.
    static std::string layersAlong(const Texture& picture, bool across) {
        const auto width = static_cast<int>(picture.getPixelSize().width);
        const auto height = static_cast<int>(picture.getPixelSize().height);
        std::string seen;
        for (int i = 0; i < (across ? width : height); ++i) {
            const Color4B c = across ? pixel(picture, i, height / 2) : pixel(picture, width / 2, i);
            const char kind = c.a < 250   ? '.'
                              : c.r > 250 ? 'f'
                              : c.b > 250 ? 'o'
                              : c.g > 250 ? 's'
                                          : '.';
            if (kind != '.' && (seen.empty() || seen.back() != kind))
                seen.push_back(kind);
        }
        return seen;
    }

    std::string previousRoot;
};

}  // namespace

TEST_F(Labels, HeightGrowsWithLinesAndWidthIsTheWidestLine) {
    Label* one = make("Hello");
    const float line = one->getLineHeight();
    EXPECT_GT(line, kSize);
    EXPECT_LT(line, kSize * 1.3f);
    EXPECT_FLOAT_EQ(one->getContentSize().height, line);

    // A line break ends a line and does not open a new one: "a\n" is one line, five breaks are
    // five lines, and empty text has none and so no height.
    struct Case {
        const char* text;
        int lines;
    } cases[] = {{"", 0}, {"a\nb", 2}, {"a\n", 1}, {"\n\n\n\n\n", 5}, {"a\n\nb", 3}};
    for (const Case& c : cases) {
        Label* label = make(c.text);
        EXPECT_EQ(label->getLineCount(), c.lines) << c.text;
        EXPECT_FLOAT_EQ(label->getContentSize().height, line * static_cast<float>(c.lines))
            << c.text;
    }

    Label* two = make("Hi\nHello there");
    EXPECT_FLOAT_EQ(two->getContentSize().width, widthOf("Hello there"));
    // Sizes are in design units and scale with the font size alone.
    two->setFontSize(kSize * 2);
    EXPECT_NEAR(two->getContentSize().width, 2 * widthOf("Hello there"), 0.01f);
    // Two lines, each twice as high, come to four of the old line height.
    EXPECT_NEAR(two->getContentSize().height, 4 * line, 0.01f);
}

TEST_F(Labels, WrapsAtWordsAndInsideWordsTooLong) {
    // The box is exactly as wide as the first three words, so "four five" moves to a second line.
    // The label then reports the box's width, even though a line may be shorter.
    const float width = widthOf("one two three");
    Label* label = make("one two three four five", {width, 0});
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * label->getLineHeight());

    label->setString("abcdefghij");
    // The extra half unit keeps rounding from pushing the third letter out. Ten letters at about
    // three a line take 4 lines.
    label->setDimensions(widthOf("abc") + 0.5f, 0);
    EXPECT_EQ(label->getLineCount(), 4);
    label->setDimensions(widthOf("ab abcdefghij") * 0.5f, 0);
    label->setString("ab abcdefghij");
    EXPECT_EQ(label->getLineCount(), 3) << "a long word starts its own line, then breaks";

    // A width of 0 turns wrapping off, so the whole text is one line again.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getLineCount(), 1);
}

TEST_F(Labels, MeasuresTheSameAtAnyPixelDensity) {
    Label* label = make("Medidas iguais", {120, 0});
    const Size before = label->getContentSize();
    const int lines = label->getLineCount();
    director().setFrameSize(1080 * 2, 1920 * 2);
    director().setDesignResolutionSize(540, 960, ResolutionPolicy::ShowAll);
    label->setString("Medidas iguais!");
    label->setString("Medidas iguais");
    EXPECT_EQ(label->getContentSize(), before);
    EXPECT_EQ(label->getLineCount(), lines);

    DrawList list;
    const DrawQuad* quad = drawn(*label, list);
    ASSERT_TRUE(quad);
    EXPECT_NEAR(quad->texture->getPixelSize().width, before.width * 4, 1.0f);
    EXPECT_EQ(quad->corners[3].x, before.width);
}

TEST_F(Labels, AlignmentMovesLinesInsideTheBox) {
    const float text = widthOf("ab");
    const float box = 200, tall = 100;
    const float line = make("ab")->getLineHeight();
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float caretX, caretY;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, text, tall - line},
        {TextHAlignment::Center, TextVAlignment::Center, (box + text) / 2, (tall - line) / 2},
        {TextHAlignment::Right, TextVAlignment::Bottom, box, 0},
    };
    for (const Case& c : cases) {
        Label* label = make("ab", {box, tall}, c.h, c.v);
        EXPECT_EQ(label->getContentSize(), Size(box, tall));
        const Rect caret = label->getCaretRect();
        EXPECT_NEAR(caret.origin.x, c.caretX, 0.01f);
        EXPECT_NEAR(caret.origin.y, c.caretY, 0.01f);
        EXPECT_FLOAT_EQ(caret.size.height, line);
    }
}

TEST_F(Labels, OutlineAndShadowMakeRoomAndCreateLikeCopiesTheLook) {
    Label* label = make("Texto");
    const Size plain = label->getContentSize();
    label->enableOutline({68, 51, 19, 200}, 3);
    // An outline of 3 needs room on both sides, 6 in each direction. The shadow below adds the 4
    // of its offset once, whichever way it points, for 10 in all.
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 6, plain.height + 6));
    label->enableShadow({68, 51, 19, 200}, {4, -4}, 0);
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 10, plain.height + 10));
    label->disableOutline();
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 4, plain.height + 4));
    label->disableShadow();
    EXPECT_EQ(label->getContentSize(), plain);

    label->setFontFile("fonts/DejaVuSans-Bold.ttf");
    label->setTextColor({10, 20, 30, 255});
    label->enableOutline({1, 2, 3, 200}, 2);
    label->enableShadow({4, 5, 6, 200}, {3, -3});
    Label* copy = Label::createLike(*label, "Outro", 25);
    EXPECT_EQ(copy->getString(), "Outro");
    EXPECT_EQ(copy->getFontFile(), "fonts/DejaVuSans-Bold.ttf");
    EXPECT_EQ(copy->getTextColor(), (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(copy->getOutlineColor(), (Color4B{1, 2, 3, 200}));
    EXPECT_EQ(copy->getOutlineWidth(), 2);
    EXPECT_TRUE(copy->hasShadow());
    EXPECT_EQ(copy->getShadowColor(), (Color4B{4, 5, 6, 200}));
    EXPECT_EQ(copy->getShadowOffset(), Vec2(3, -3));
    Label* bold = Label::create("Outro", "fonts/DejaVuSans-Bold.ttf", 25);
    // The expected 7 is twice the outline width of 2 plus the shadow offset of 3, on top of a
    // plain label in the same bold font and size.
    EXPECT_EQ(copy->getContentSize(),
              Size(bold->getContentSize().width + 7, bold->getContentSize().height + 7));
}

TEST_F(Labels, InvalidUtf8ShowsReplacementGlyphs) {
    // The literal is split because "b" is also a hex digit and would be read as part of the escape
    // before it.
    const float replaced = widthOf(
        "a\xEF\xBF\xBD"
        "b");
    // These are a byte that never occurs in UTF-8, a lead byte with nothing after it, the start of
    // a surrogate, and a three-byte character cut short. One broken sequence may show more than
    // one replacement, so the width is only bounded from below.
    for (const char* text : {"a\xFF"
                             "b",
                             "a\xC0"
                             "b",
                             "a\xED\xA0"
                             "b",
                             "a\xE2\x82"
                             "b"}) {
        Label* label = make(text);
        EXPECT_EQ(label->getLineCount(), 1);
        DrawList list;
        label->draw(list, {});
        EXPECT_GE(label->getContentSize().width, replaced) << "every bad byte is shown";
    }
    EXPECT_FLOAT_EQ(widthOf("a\xFF"
                            "b"),
                    replaced);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(Labels, CharactersPastTheBasicPlaneAreOneGlyphOfTheFont) {
    // U+1F600 is in the font; U+1F624 is not and shows the font's missing-glyph box.
    const std::string smile = "\xF0\x9F\x98\x80";
    const std::string missing = "\xF0\x9F\x98\xA4";
    Label* label = make(smile);
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_FLOAT_EQ(widthOf(smile + smile), 2 * label->getContentSize().width);
    EXPECT_NE(label->getContentSize().width, widthOf(missing));
    EXPECT_NE(label->getContentSize().width, widthOf("\xEF\xBF\xBD"));

    // Drawn as its own picture, not as the missing glyph's.
    const auto inked = [](const Label& shown) {
        DrawList list;
        const DrawQuad* quad = drawn(shown, list);
        int pixels = 0;
        if (!quad)
            return pixels;
        const Size size = quad->texture->getPixelSize();
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            for (int x = 0; x < static_cast<int>(size.width); ++x)
                pixels += pixel(*quad->texture, x, y).a > 128 ? 1 : 0;
        }
        return pixels;
    };
    const int smiling = inked(*label);
    EXPECT_GT(smiling, 0);
    EXPECT_NE(smiling, inked(*make(missing)));
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(Labels, UnreadableFontsFallBackWithOneLogLine) {
    const Size expected = make("Olá")->getContentSize();
    Label* label = Label::create("Olá", "fonts/Nowhere.ttf", kSize);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("fonts/Nowhere.ttf"), std::string::npos);
    EXPECT_EQ(label->getContentSize(), expected);
    // The label keeps the name it was asked for, although it measures with the default font.
    EXPECT_EQ(label->getFontFile(), "fonts/Nowhere.ttf");

    // Without even the default font, text still measures and drawing is skipped.
    const auto empty = std::filesystem::temp_directory_path() / "labels-no-fonts";
    std::filesystem::create_directories(empty);
    FileSource::instance().setRoot(empty.string());
    logs.clear();
    // The forced break guarantees at least two lines, whatever widths are estimated without a
    // font.
    Label* rough = make("Olá\nmundo", {40, 0});
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_GT(rough->getContentSize().width, 0);
    EXPECT_GE(rough->getLineCount(), 2);
    DrawList list;
    rough->draw(list, {});
    EXPECT_TRUE(list.commands().empty());
    std::filesystem::remove(empty);
}

TEST_F(Labels, PictureHasFillInsideOutlineAtTheEdgeAndShadowBehind) {
    Label* label = Label::create("I", Label::kDefaultFont, 100);
    label->setTextColor({255, 0, 0, 255});
    label->enableOutline({0, 0, 255, 255}, 4);
    label->enableShadow({0, 255, 0, 255}, {8, 0});
    label->setColor({10, 20, 30});
    label->setOpacity(128);
    DrawList list;
    const DrawQuad* drawing = drawn(*label, list);
    ASSERT_TRUE(drawing);
    const DrawQuad& quad = *drawing;
    const Texture& picture = *quad.texture;
    EXPECT_EQ(quad.colors[0], (Color4B{10, 20, 30, 128}));
    // Drawn from the top-left at exactly its whole pixels, never scaled by a fraction.
    EXPECT_EQ(picture.getPixelSize().width, std::ceil(label->getContentSize().width));
    EXPECT_EQ(quad.corners[2], Vec2(0, label->getContentSize().height));
    EXPECT_EQ(quad.corners[3], Vec2(picture.getPixelSize().width, label->getContentSize().height));

    // Across the middle of the stem: outline, fill, outline, then shadow.
    EXPECT_EQ(layersAlong(picture, true), "ofos");

    const unsigned version = picture.getVersion();
    label->setString("II");
    const DrawQuad* again = drawn(*label, list);
    ASSERT_TRUE(again);
    EXPECT_EQ(&again->texture->getPixels(), &picture.getPixels());
    EXPECT_GT(picture.getVersion(), version);
    label->setString("");
    list.clear();
    label->draw(list, {});
    EXPECT_TRUE(list.commands().empty()) << "an empty label draws nothing";
}

TEST_F(Labels, TextPaintedAgainLooksAsItDidTheFirstTime) {
    // The score's look: letters with an outline and a shadow, counting up and back.
    auto styled = [](const std::string& text) {
        Label* label = Label::create(text, "fonts/DejaVuSans-Bold.ttf", 56);
        label->enableOutline({68, 51, 19, 200}, 3);
        label->enableShadow({68, 51, 19, 200}, {5, -5});
        return label;
    };
    DrawList list;
    // The picture's pixels; none when nothing was drawn.
    auto pixels = [&list](const Label& label) {
        const DrawQuad* quad = drawn(label, list);
        return quad ? quad->texture->getPixels() : std::vector<uint8_t>{};
    };
    const std::vector<uint8_t> first = pixels(*styled("12"));
    ASSERT_FALSE(first.empty());
    Label* counting = styled("0");
    for (const char* text : {"1", "9", "11", "12", "21", "12"}) {
        counting->setString(text);
        drawn(*counting, list);
    }
    EXPECT_EQ(pixels(*counting), first);
    EXPECT_EQ(pixels(*styled("12")), first);
    EXPECT_NE(pixels(*styled("21")), first);
}

TEST_F(Labels, AShadowFallsWhereItsOffsetPoints) {
    struct Case {
        Vec2 offset;
        bool across;
        const char* seen;
    };
    // Across the stem from the left, or down it from the top.
    const Case cases[] = {
        {{8, 0}, true, "ofos"},
        {{-8, 0}, true, "sofo"},
        {{0, 8}, false, "sofo"},
        {{0, -8}, false, "ofos"},
    };
    for (const Case& c : cases) {
        Label* label = Label::create("I", Label::kDefaultFont, 100);
        label->setTextColor({255, 0, 0, 255});
        label->enableOutline({0, 0, 255, 255}, 4);
        label->enableShadow({0, 255, 0, 255}, c.offset);
        DrawList list;
        const DrawQuad* quad = drawn(*label, list);
        ASSERT_TRUE(quad);
        EXPECT_EQ(layersAlong(*quad->texture, c.across), c.seen)
            << "shadow offset " << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(Labels, TextOffTheScreenPaintsInALaterFrameOneLabelAFrameOrOnceInView) {
    runEmptyScene();
    const AffineTransform away{1, 0, 0, 1, -2000, 0};
    // Kept past the frames, as a parent would.
    const RefPtr<Label> first(make("Thanks for playing"));
    const RefPtr<Label> second(make("Thanks for playing"));
    DrawList list;
    auto paints = [&list](const Label& label, const AffineTransform& where) {
        list.clear();
        label.draw(list, where);
        return !list.commands().empty();
    };
    EXPECT_FALSE(paints(*first, away)) << "not in the frame that builds it";
    EXPECT_FALSE(paints(*second, away));
    stepFrames(1);
    EXPECT_TRUE(paints(*first, away));
    EXPECT_FALSE(paints(*second, away)) << "one label a frame";
    stepFrames(1);
    EXPECT_TRUE(paints(*second, away));
    const std::vector<uint8_t> paintedAhead = list.commands().front().quad.texture->getPixels();

    const RefPtr<Label> arriving(make("Thanks for playing"));
    EXPECT_FALSE(paints(*arriving, away));
    EXPECT_TRUE(paints(*arriving, {})) << "in view it paints at once";
    EXPECT_EQ(list.commands().front().quad.texture->getPixels(), paintedAhead);
}
