/*
 * Builds small scenes, draws them through the SDL renderer and compares single pixels of the
 * captured frame with colours worked out by hand. The usual path is to hang nodes under the
 * fixture's running scene, call draw() for a frame, then sample it with at(), which takes screen
 * units with y up whatever the window's size. Some tests change a node, a texture or the window
 * between two draws to see whether the later frame follows, and others count the renderer's
 * uploaded textures to see when pictures are read. Time and queued touches move on only through
 * stepFrames(), so a test that depends on them has to step before it draws.
 */
#include "engine/sdl/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/png_codec.h"
#include "engine/push_button.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/text_field.h"
#include "engine/texture_cache.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace desktop_testing;

namespace {

// Starts each test on an empty running scene, so whatever a test leaves undrawn stays black in the
// capture.
class Drawing : public RenderTest {
  protected:
    // Set anew by SetUp for each test. The tests add to it and remove its children, but leave the
    // scene itself to the director.
    Scene* scene = nullptr;

    void SetUp() override {
        // The base set-up comes first, so the scene is started only once the fixture below it is
        // ready.
        RenderTest::SetUp();
        scene = runEmptyScene();
    }

    // Creates the sprite, places it and adds it to the scene at depth z. A failed creation is
    // recorded as a test failure and returned as null, because an ASSERT macro cannot be used in a
    // function that returns a value. Callers that go on to use the pointer therefore check it
    // themselves.
    Sprite* spriteFromFile(const std::string& name, Vec2 at, int z = 0) {
        Sprite* sprite = Sprite::createWithFile(name);
        EXPECT_NE(sprite, nullptr) << name;
        if (!sprite)
            return nullptr;
        sprite->setPosition(at);
        scene->addChild(sprite, z);
        return sprite;
    }
};

// The pixels of a 4 x 4 picture of one colour.
std::vector<uint8_t> solid(Color4B c) {
    std::vector<uint8_t> pixels;
    // Sixteen pixels of four bytes, 64 bytes in all, in the order red, green, blue, alpha.
    for (int i = 0; i < 16; ++i)
        pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    return pixels;
}

// The pixels of a 40 x 40 picture of one colour on its left half and another on its right.
std::vector<uint8_t> halves(Color4B left, Color4B right) {
    std::vector<uint8_t> pixels;
    // Rows are written one after another, each with x 0..19 in the left colour and x 20..39 in the
    // right one, which makes 40 x 40 x 4 = 6400 bytes.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const Color4B c = x < 20 ? left : right;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return pixels;
}

// Cuts its children to its box, as a scroll view does.
class Clipper : public Node {
  public:
    // Only the node's origin goes through the transform, while width and height are taken as they
    // are. The clip therefore matches the box of a node that is neither scaled nor turned, which
    // is how the tests use it.
    void visit(DrawList& list, const AffineTransform& parentWorld) const override {
        const AffineTransform world = parentWorld * getNodeToParentTransform();
        const Vec2 a = world.apply({0, 0});
        const Size& size = getContentSize();
        list.pushClip({a.x, a.y, size.width, size.height});
        // The base visit gets parentWorld, not world, since it takes the parent's transform just
        // as this one does. Passing world would apply this node's own transform twice.
        Node::visit(list, parentWorld);
        // Each push needs its pop, or whatever is visited after this node would still be cut to
        // its box.
        list.popClip();
    }
};

TEST_F(Drawing, ASpriteFromAFileLandsWhereItsPositionSaysAtEveryScale) {
    // The windows are 540 x 960 and 1080 x 1920, the same shape at one and two pixels a unit. The
    // sample points stay the same because at() takes units.
    for (const int height : {960, 1920}) {
        SCOPED_TRACE(height);
        openFrame(height * 9 / 16, height);
        // Without this, the second round would draw the first round's sprite too, and a wrongly
        // placed new one could go unseen.
        scene->removeAllChildren();
        // 40 x 20 around (100, 200): x 80..120, y 190..210.
        spriteFromFile(picture("red.png", 40, 20, kRed), {100, 200});
        const FrameCapture frame = draw();
        ASSERT_EQ(frame.height, height);
        EXPECT_TRUE(colorNear(at(frame, 100, 200), kRed));
        // The inner samples lie one unit inside two opposite corners and the outer ones two units
        // beyond the edges, so rounding at an edge decides nothing.
        EXPECT_TRUE(colorNear(at(frame, 81, 191), kRed));
        EXPECT_TRUE(colorNear(at(frame, 119, 209), kRed));
        EXPECT_TRUE(colorNear(at(frame, 78, 200), kBlack));
        EXPECT_TRUE(colorNear(at(frame, 122, 200), kBlack));
        EXPECT_TRUE(colorNear(at(frame, 100, 188), kBlack));
        EXPECT_TRUE(colorNear(at(frame, 100, 212), kBlack));
    }
}

TEST_F(Drawing, AHalfTransparentLayerBlendsOverWhatIsBelow) {
    spriteFromFile(picture("red.png", 40, 40, kRed), {100, 100});
    scene->addChild(LayerColor::create({0, 0, 255, 128}), 1);
    const FrameCapture frame = draw();
    // An alpha of 128 gives the layer 128/255 of the result and leaves 127/255 to what is below.
    // Full red becomes 127 and full blue adds 128. Away from the sprite the same layer lies over
    // black, so only the blue 128 is left.
    EXPECT_TRUE(colorNear(at(frame, 100, 100), {127, 0, 128, 255}));
    EXPECT_TRUE(colorNear(at(frame, 300, 600), {0, 0, 128, 255}));
}

TEST_F(Drawing, FlipsMirrorThePicture) {
    // Left half red and right half green; top half white and bottom half blue.
    writePng(assets.file("halves.png"), 40, 40, [](int x, int) { return x < 20 ? kRed : kGreen; });
    writePng(assets.file("rows.png"), 40, 40, [](int, int y) { return y < 20 ? kWhite : kBlue; });
    Sprite* plain = spriteFromFile("halves.png", {100, 100});
    Sprite* flippedX = spriteFromFile("halves.png", {200, 100});
    Sprite* upright = spriteFromFile("rows.png", {300, 100});
    Sprite* flippedY = spriteFromFile("rows.png", {400, 100});
    ASSERT_TRUE(plain && flippedX && upright && flippedY);
    flippedX->setFlippedX(true);
    flippedY->setFlippedY(true);
    const FrameCapture frame = draw();
    // Samples lie 10 units either side of a centre, in the middle of a half. Picture rows count
    // from the top but y counts upwards, so the white top half of the unflipped picture is found
    // at y 110 and the blue half at y 90.
    EXPECT_TRUE(colorNear(at(frame, 90, 100), kRed));
    EXPECT_TRUE(colorNear(at(frame, 110, 100), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 190, 100), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 210, 100), kRed));
    EXPECT_TRUE(colorNear(at(frame, 300, 110), kWhite));
    EXPECT_TRUE(colorNear(at(frame, 300, 90), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 400, 110), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 400, 90), kWhite));
}

TEST_F(Drawing, TurnedPicturesKeepTheirEndsWhereTheTurnTakesThem) {
    // 60 x 20: the left third red, the rest green.
    writePng(assets.file("bar.png"), 60, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
    // The first two members are applied to the bar and the three points are then sampled. Measured
    // from the centre, red's middle is at (-20, 0) and a green spot at (15, 0), with both signs
    // swapped when flipped. A clockwise turn of 90 takes (-20, 0) to (0, 20), hence (200, 320). At
    // 45 it goes to (-14, 14), hence (186, 314). With the flip and 30 degrees, (20, 0) goes to
    // (17, -10), hence (217, 290). The empty point lies more than the bar's half height of 10 from
    // its long axis.
    struct Case {
        float rotation;
        bool flipped;
        Vec2 red;
        Vec2 green;
        Vec2 empty;
    };
    // Rotations are clockwise; the centre is at (200, 300), y up.
    const Case cases[] = {
        {90, false, {200, 320}, {200, 285}, {220, 300}},
        {90, true, {200, 280}, {200, 315}, {180, 300}},
        {-90, false, {200, 280}, {200, 315}, {220, 300}},
        {45, false, {186, 314}, {211, 289}, {214, 314}},
        {30, true, {217, 290}, {187, 308}, {200, 325}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // An earlier bar left in place could cover the point that has to be empty in this case.
        scene->removeAllChildren();
        Sprite* bar = spriteFromFile("bar.png", {200, 300});
        ASSERT_NE(bar, nullptr);
        bar->setRotation(c.rotation);
        bar->setFlippedX(c.flipped);
        const FrameCapture frame = draw();
        EXPECT_TRUE(colorNear(at(frame, c.red.x, c.red.y), kRed));
        EXPECT_TRUE(colorNear(at(frame, c.green.x, c.green.y), kGreen));
        EXPECT_TRUE(colorNear(at(frame, c.empty.x, c.empty.y), kBlack));
    }
}

TEST_F(Drawing, AdditiveQuadsAddTheirColoursToWhatLiesBelow) {
    spriteFromFile(picture("green.png", 40, 40, kGreen), {100, 100});
    // Fetched through the cache and not wrapped in a sprite, because the node below puts its quads
    // into the list by itself.
    Texture* red = TextureCache::instance().addImage(picture("red.png", 10, 10, kRed));
    ASSERT_NE(red, nullptr);
    // A node that draws the red picture added to the green one, beside a plain copy of it.
    class Glow : public Node {
      public:
        // With the node at (85, 95), the additive quad covers x 85..95 and the plain one x
        // 105..115, both at y 95..105. Both lie wholly on the green picture, which spans 80..120
        // each way, so the blend mode is the only thing that tells the results apart.
        void draw(DrawList& list, const AffineTransform& world) const override {
            for (const bool additive : {true, false}) {
                DrawQuad quad;
                quad.texture = texture;
                quad.source = {0, 0, 10, 10};
                quad.corners = boxCorners(world, additive ? 0.0f : 20.0f, 0, 10, 10);
                quad.additive = additive;
                quad.colors = {kWhite, kWhite, kWhite, kWhite};
                list.addQuad(quad);
            }
        }
        // Has to be set before the node is first drawn, as draw() uses it without a check.
        Texture* texture = nullptr;
    };
    Glow* node = createAutoreleased<Glow>();
    node->texture = red;
    node->setPosition({85, 95});
    scene->addChild(node, 1);
    const FrameCapture frame = draw();
    // Red added to green keeps both channels full, giving yellow. The plain copy replaces the
    // green and reads as red.
    EXPECT_TRUE(colorNear(at(frame, 90, 100), {255, 255, 0, 255}));
    EXPECT_TRUE(colorNear(at(frame, 110, 100), kRed));
}

TEST_F(Drawing, TintAndOpacityMultiplyDownCascadingGroups) {
    // A white picture multiplied by a tint gives the tint itself, so the sampled pixel reads the
    // combined tint directly. The three sprites use the same file with different tints, so a tint
    // must not stick to the shared picture.
    const std::string white = picture("white.png", 20, 20, kWhite);
    Sprite* tinted = spriteFromFile(white, {50, 50});
    ASSERT_NE(tinted, nullptr);
    tinted->setColor({0, 255, 0});

    Node* group = Node::create();
    // Colour and opacity cascade by separate switches. Both are turned on here because the sample
    // checks the two at once.
    group->setCascadeColorEnabled(true);
    group->setCascadeOpacityEnabled(true);
    group->setColor({255, 0, 255});
    group->setOpacity(128);
    scene->addChild(group);
    Sprite* child = Sprite::createWithFile(white);
    ASSERT_NE(child, nullptr);
    child->setColor({255, 255, 0});
    child->setPosition(150, 50);
    group->addChild(child);

    // Without cascading the parent's tint stays its own.
    Node* loose = Node::create();
    loose->setColor({0, 0, 255});
    scene->addChild(loose);
    Sprite* untouched = Sprite::createWithFile(white);
    ASSERT_NE(untouched, nullptr);
    untouched->setPosition(250, 50);
    loose->addChild(untouched);

    const FrameCapture frame = draw();
    EXPECT_TRUE(colorNear(at(frame, 50, 50), kGreen));
    // (255, 255, 0) x (255, 0, 255) = red, at half opacity over black.
    EXPECT_TRUE(colorNear(at(frame, 150, 50), {128, 0, 0, 255}));
    EXPECT_TRUE(colorNear(at(frame, 250, 50), kWhite));
}

TEST_F(Drawing, AtlasFramesDrawTheirPartOfTheTextureTurnedOrNot) {
    // An 8 x 4 texture: a red cell, then a 4 x 4 picture of distinct texels kept turned a
    // quarter clockwise, so the picture's (px, py) is stored at (3 - py, px) of its cell.
    const auto texel = [](int px, int py) {
        return Color4B{static_cast<uint8_t>(20 + 60 * px), static_cast<uint8_t>(20 + 60 * py), 0,
                       255};
    };
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Undoes the storage rule. The cell's column x - 4 equals 3 - py, so py is 3 - (x -
            // 4), and the row y is px itself. The picture's (0, 0), for example, sits at atlas (7,
            // 0), where this gives texel(0, 0).
            const Color4B c = x < 4 ? kRed : texel(y, 3 - (x - 4));
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    Texture* atlas = Texture::createWithPixels("atlas", 8, 4, pixels);
    Sprite* red = Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, {0, 0, 4, 4}));
    ASSERT_NE(red, nullptr);
    red->setScale(10);
    red->setPosition(100, 100);
    scene->addChild(red);
    for (const bool flipped : {false, true}) {
        // The last argument marks the frame as stored turned, and drawing has to turn it back
        // upright. The flip must then mirror the upright picture, not the cell as it is stored.
        Sprite* turned =
            Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, {4, 0, 4, 4}, true));
        ASSERT_NE(turned, nullptr);
        turned->setScale(10);
        turned->setPosition(flipped ? 300 : 200, 100);
        turned->setFlippedX(flipped);
        scene->addChild(turned);
    }
    const FrameCapture frame = draw();
    EXPECT_TRUE(colorNear(at(frame, 100, 100), kRed));
    // Row py of the picture is drawn from the top down, 10 units a texel.
    for (int py = 0; py < 4; ++py) {
        for (int px = 0; px < 4; ++px) {
            SCOPED_TRACE(testing::Message() << "texel " << px << ", " << py);
            // At scale 10 the sprite centred on (200, 100) covers x 180..220 and y 80..120. The
            // middle of the first texel is therefore at 185 across and 115 up.
            const float x = 185.0f + 10.0f * static_cast<float>(px);
            const float y = 115.0f - 10.0f * static_cast<float>(py);
            EXPECT_TRUE(colorNear(at(frame, x, y), texel(px, py)));
            // The flipped sprite stands 100 units to the right, and there column px shows the
            // picture's column 3 - px.
            EXPECT_TRUE(colorNear(at(frame, x + 100, y), texel(3 - px, py)));
        }
    }
}

TEST_F(Drawing, OpaquePicturesFadeAndRepaintedOnesShowTheirNewPixelsMirroredToo) {
    scene->addChild(LayerColor::create(kRed));
    Sprite* faded = spriteFromFile(picture("green.png", 40, 40, kGreen), {100, 100}, 1);
    ASSERT_NE(faded, nullptr);
    // The picture itself is opaque, so any blending seen at this sprite comes from its opacity
    // alone. The result is 127 of the red below and 128 of green.
    faded->setOpacity(128);
    // Blue on the left and green on the right, shown mirrored.
    Texture* made = Texture::createWithPixels("made", 40, 40, halves(kBlue, kGreen));
    Sprite* mirrored = Sprite::createWithSpriteFrame(SpriteFrame::create(made, {0, 0, 40, 40}));
    ASSERT_NE(mirrored, nullptr);
    mirrored->setFlippedX(true);
    mirrored->setPosition(300, 100);
    scene->addChild(mirrored, 1);
    // Uses the same texture as the mirrored sprite without the flip. One repaint of the texture
    // has to reach both, though neither sprite is touched.
    Sprite* plain = Sprite::createWithSpriteFrame(SpriteFrame::create(made, {0, 0, 40, 40}));
    ASSERT_NE(plain, nullptr);
    plain->setPosition(400, 100);
    scene->addChild(plain, 1);
    FrameCapture frame = draw();
    EXPECT_TRUE(colorNear(at(frame, 100, 100), {127, 128, 0, 255}));
    // The mirrored sprite covers x 280..320, so x 290 shows what the picture holds on its right.
    EXPECT_TRUE(colorNear(at(frame, 290, 100), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 310, 100), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 390, 100), kBlue));

    // Half see-through now: what lies below shows through.
    made->setPixels(40, 40, halves({0, 0, 255, 128}, kWhite));
    frame = draw();
    EXPECT_TRUE(colorNear(at(frame, 290, 100), kWhite));
    // The picture's left half is now blue at alpha 128, which over red gives 127 red and 128 blue.
    // It shows at 310 in the mirrored sprite and at 390 in the plain one. A renderer still
    // treating the texture as opaque would give full blue.
    EXPECT_TRUE(colorNear(at(frame, 310, 100), {127, 0, 128, 255}));
    EXPECT_TRUE(colorNear(at(frame, 390, 100), {127, 0, 128, 255}));
    EXPECT_TRUE(colorNear(at(frame, 410, 100), kWhite));
}

TEST_F(Drawing, ScaledPicturesMirroredOrPastTheEdgeShowTheirPixelsAsTheyAreNow) {
    scene->addChild(LayerColor::create(kRed));
    // Blue on the left and see-through green on the right.
    Texture* made = Texture::createWithPixels("made", 40, 40, halves(kBlue, {0, 255, 0, 128}));
    // Doubles the 40 x 40 picture to 80 x 80. At (200, 100) it covers x 160..240. At (0, 300) it
    // covers x -40..40, so only the picture's right half is on the screen.
    const auto add = [&](Vec2 at, bool flipped) {
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(made, {0, 0, 40, 40}));
        EXPECT_NE(sprite, nullptr);
        if (!sprite)
            return;
        sprite->setScale(2.0f);
        sprite->setFlippedX(flipped);
        sprite->setPosition(at);
        scene->addChild(sprite, 1);
    };
    add({200, 100}, true);
    // Its left half past the screen's left edge.
    add({0, 300}, false);
    const Color4B blendedGreen{127, 128, 0, 255};
    // The second round draws an unchanged scene with a texture the renderer has already met, and
    // must give the same pixels as the first.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const FrameCapture drawn = draw();
        // Mirrored, the see-through green half is on the left at 160..200, and over red it becomes
        // (127, 128, 0). The unmirrored sprite shows that same half at x 0..40, which is why x 20
        // expects the same colour.
        EXPECT_TRUE(colorNear(at(drawn, 170, 100), blendedGreen));
        EXPECT_TRUE(colorNear(at(drawn, 230, 100), kBlue));
        EXPECT_TRUE(colorNear(at(drawn, 20, 300), blendedGreen));
    }

    // Repainted at the same size: the next frame shows the new pixels, mirrored or cut.
    made->setPixels(40, 40, halves(kWhite, {0, 0, 255, 128}));
    const FrameCapture drawn = draw();
    const Color4B blendedBlue{127, 0, 128, 255};
    EXPECT_TRUE(colorNear(at(drawn, 170, 100), blendedBlue));
    EXPECT_TRUE(colorNear(at(drawn, 230, 100), kWhite));
    EXPECT_TRUE(colorNear(at(drawn, 20, 300), blendedBlue));
}

TEST_F(Drawing, TurnedAtlasFramesAtTheirOwnSizeShowTheirPixelsAsTheyAreNow) {
    // An 8 x 4 texture with a see-through cell, then a 4 x 4 picture kept turned a quarter
    // clockwise, so the picture's (px, py) is stored at (3 - py, px) of its cell.
    const auto atlasOf = [](uint8_t blue) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                // For the first cell, with x below 4, py comes out as 7 down to 4. That does no
                // harm, because the colour chosen there does not use it.
                const int px = y, py = 3 - (x - 4);
                const Color4B c = x < 4 ? Color4B{255, 0, 0, 128}
                                        : Color4B{static_cast<uint8_t>(20 + 60 * px),
                                                  static_cast<uint8_t>(20 + 60 * py), blue, 255};
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return pixels;
    };
    Texture* atlas = Texture::createWithPixels("atlas", 8, 4, atlasOf(0));
    // No scale is set, so each texel covers one unit, in contrast to the enlarged atlas frames
    // tested earlier.
    for (const bool flipped : {false, true}) {
        Sprite* turned =
            Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, {4, 0, 4, 4}, true));
        ASSERT_NE(turned, nullptr);
        turned->setPosition(flipped ? 300 : 200, 100);
        turned->setFlippedX(flipped);
        scene->addChild(turned);
    }
    // Checks the plain and the mirrored sprite in one go. The blue value says which painting of
    // the atlas must be visible, while red and green say which texel.
    const auto expectPicture = [&](const FrameCapture& frame, uint8_t blue) {
        for (int py = 0; py < 4; ++py) {
            for (int px = 0; px < 4; ++px) {
                SCOPED_TRACE(testing::Message() << "texel " << px << ", " << py);
                // The 4 x 4 sprite around (200, 100) covers x 198..202 and y 98..102, so the
                // middle of the top left texel is (198.5, 101.5).
                const float x = 198.5f + static_cast<float>(px);
                const float y = 101.5f - static_cast<float>(py);
                const auto texel = [blue](int tx, int ty) {
                    return Color4B{static_cast<uint8_t>(20 + 60 * tx),
                                   static_cast<uint8_t>(20 + 60 * ty), blue, 255};
                };
                EXPECT_TRUE(colorNear(at(frame, x, y), texel(px, py)));
                EXPECT_TRUE(colorNear(at(frame, x + 100, y), texel(3 - px, py)));
            }
        }
    };
    expectPicture(draw(), 0);
    // An unchanged second frame comes before the repaint, so the new pixels have to replace a
    // picture that has already been drawn more than once.
    expectPicture(draw(), 0);
    // Only blue changes, from 0 to 200, and it does so in the whole picture. A frame still showing
    // the old pixels fails at all sixteen texels, while a wrong turn would show up in red and
    // green.
    atlas->setPixels(8, 4, atlasOf(200));
    expectPicture(draw(), 200);
}

TEST_F(Drawing, HigherZDrawsOnTopAndEqualZKeepsArrivalOrder) {
    const std::string red = picture("red.png", 20, 20, kRed);
    const std::string green = picture("green.png", 20, 20, kGreen);
    const std::string blue = picture("blue.png", 20, 20, kBlue);
    // The red sprite is added first, so arrival order alone would leave green on top. Only the
    // depth of 2 against 1 keeps red visible.
    spriteFromFile(red, {50, 50}, 2);
    spriteFromFile(green, {50, 50}, 1);
    // With equal depths the later sprite covers the earlier one, so blue must win here.
    spriteFromFile(green, {150, 50}, 0);
    spriteFromFile(blue, {150, 50}, 0);
    // Below zero goes under the parent's own picture.
    Sprite* parent = spriteFromFile(red, {250, 50});
    ASSERT_NE(parent, nullptr);
    Sprite* under = Sprite::createWithFile(green);
    ASSERT_NE(under, nullptr);
    // Child positions count from the parent's lower left corner, so (10, 10) is the middle of the
    // 20 x 20 parent. The two pictures overlap exactly, and green would hide red if it were drawn
    // after it.
    under->setPosition(10, 10);
    parent->addChild(under, -1);
    const FrameCapture frame = draw();
    EXPECT_TRUE(colorNear(at(frame, 50, 50), kRed));
    EXPECT_TRUE(colorNear(at(frame, 150, 50), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 250, 50), kRed));
}

TEST_F(Drawing, AClipCutsItsChildrenAndNestedClipsCutToBoth) {
    auto* outer = createAutoreleased<Clipper>();
    outer->setContentSize({100, 100});
    outer->setPosition(100, 100);
    scene->addChild(outer);
    // Fills far beyond the clip.
    outer->addChild(LayerColor::create({255, 0, 0, 255}, 400, 400));

    auto* inner = createAutoreleased<Clipper>();
    inner->setContentSize({100, 100});
    // The position is relative to the outer clip, so the inner box covers 150..250 on the screen
    // in both directions. Together with the outer 100..200, only 150..200 is left for green.
    inner->setPosition(50, 50);
    inner->addChild(LayerColor::create({0, 255, 0, 255}, 400, 400));
    outer->addChild(inner);

    // After the clip, drawing is whole again.
    auto* after = LayerColor::create({0, 0, 255, 255}, 50, 50);
    after->setPosition(400, 400);
    scene->addChild(after);

    const FrameCapture frame = draw();
    EXPECT_TRUE(colorNear(at(frame, 110, 110), kRed));
    EXPECT_TRUE(colorNear(at(frame, 160, 160), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 195, 195), kGreen));
    // This point and the next lie inside the inner box but outside the outer one. Green here would
    // mean that the inner clip had replaced the outer one and not narrowed it.
    EXPECT_TRUE(colorNear(at(frame, 205, 150), kBlack));
    EXPECT_TRUE(colorNear(at(frame, 150, 205), kBlack));
    EXPECT_TRUE(colorNear(at(frame, 95, 150), kBlack));
    EXPECT_TRUE(colorNear(at(frame, 260, 260), kBlack));
    // The blue layer lies outside both boxes, so it shows only if the clips were popped again.
    EXPECT_TRUE(colorNear(at(frame, 425, 425), kBlue));
}

TEST_F(Drawing, AClipOutsideTheOuterOneDrawsNothing) {
    // The list is filled by hand and given straight to the renderer, so no node takes part.
    DrawList list;
    list.pushClip({0, 0, 50, 50});
    // The boxes cover 0..50 and 100..150 and share no point. The resulting empty clip must let
    // nothing through, which is different from having no clip at all.
    list.pushClip({100, 100, 50, 50});
    list.addRect({}, {540, 960}, {255, 0, 0, 255});
    list.popClip();
    list.popClip();
    renderer->drawList(list, director());
    const FrameCapture frame = display->capture();
    // The first point is inside the outer box only and the second inside the inner box only, so
    // either clip acting alone would show red at one of them.
    EXPECT_TRUE(colorNear(at(frame, 25, 25), kBlack));
    EXPECT_TRUE(colorNear(at(frame, 125, 125), kBlack));
}

TEST_F(Drawing, AWindowOfAnotherShapeShowsTheWholeScreenBetweenBlackBorders) {
    openFrame(800, 600);
    // The last frame before the window changed left its colours everywhere.
    scene->addChild(LayerColor::create({0, 0, 255, 255}, 2000, 2000));
    // 1000 x 750 has the same 4:3 shape as the window, so this frame has no borders and its blue
    // reaches the places that must turn black later.
    director().setDesignResolutionSize(1000, 750, ResolutionPolicy::NoBorder);
    draw();

    // 540x960 in 800x600: 337.5 pixels wide, from x = 231.25 on.
    director().setDesignResolutionSize(540, 960, ResolutionPolicy::ShowAll);
    scene->removeAllChildren();
    // Far past the screen on every side: it would fill the whole window.
    auto* background = LayerColor::create({255, 0, 0, 255}, 2000, 2000);
    // The layer covers x -700..1300 and y -500..1500. At 0.625 pixels a unit the 800 x 600 window
    // shows x -370..910 and y 0..960, so the layer would fill it.
    background->setPosition(-700, -500);
    scene->addChild(background);
    auto* clipped = createAutoreleased<Clipper>();
    clipped->setContentSize({300, 300});
    // The clip covers x 400..700, past the screen's right edge at 540. In pixels it runs from 481
    // to 669 while the screen ends at 568.75, so a node's own clip must still be cut to the
    // screen.
    clipped->setPosition(400, 100);
    clipped->addChild(LayerColor::create({0, 255, 0, 255}, 300, 300));
    scene->addChild(clipped);

    const FrameCapture frame = draw();
    // Unlike at(), frame.at() takes window pixels and counts rows from the top.
    EXPECT_TRUE(colorNear(frame.at(400, 300), kRed));
    EXPECT_TRUE(colorNear(frame.at(233, 2), kRed)) << "the screen's corner is there";
    EXPECT_TRUE(colorNear(frame.at(566, 597), kRed)) << "so is the other";
    // Row 475 is 125 pixels above the bottom, or y 200 in units, which is inside the clip's
    // 100..400.
    EXPECT_TRUE(colorNear(frame.at(562, 475), kGreen));
    // The inner two columns lie about two pixels outside the screen's edges at 231.25 and 568.75,
    // and the outer two near the window's own edges.
    for (const int x : {5, 229, 571, 795}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(colorNear(frame.at(x, 300), kBlack));
        EXPECT_TRUE(colorNear(frame.at(x, 475), kBlack)) << "nothing reaches past the screen";
    }
}

TEST_F(Drawing, TheFadeCoversTheOldSceneThenUncoversTheNewOne) {
    scene->addChild(LayerColor::create({255, 0, 0, 255}));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create({0, 0, 255, 255}));
    director().replaceSceneWithFade(next, 1.0f, {255, 255, 255});
    struct Step {
        int frames;
        Color4B seen;
    };
    // At 0.25 s the white covers half the red; at 0.5 s all of it; at 0.75 s half the blue.
    const Step steps[] = {
        {15, {255, 128, 128, 255}}, {15, kWhite}, {15, {128, 128, 255, 255}}, {15, kBlue}};
    // The steps add up, 15 frames each, to the 60 frames of the one-second fade. Each half of the
    // fade takes 30 frames, so one frame too many or too few shifts a channel by about 8, more
    // than the tolerance of 4.
    for (const Step& step : steps) {
        stepFrames(step.frames);
        SCOPED_TRACE(director().getFrameCount());
        EXPECT_TRUE(colorNear(at(draw(), 270, 480), step.seen, 4));
    }
}

TEST_F(Drawing, AFadeAsksForAllTheNewScenesPicturesAtOnceAndUploadsThemWithinAFramesBudget) {
    Scene* next = Scene::create();
    // Two pictures of four frames' budget each, then two small ones, one of them broken.
    const std::tuple<const char*, int, Color4B> pictures[] = {{"red.png", 1024, kRed},
                                                              {"green.png", 1024, kGreen},
                                                              {"blue.png", 40, kBlue},
                                                              {"broken.png", 40, kBlue}};
    float x = 0;
    for (const auto& [name, size, color] : pictures) {
        picture(name, size, size, color);
        // The file is written whole and then cut to 40 bytes, so it exists under its name but
        // cannot be decoded.
        if (std::string(name) == "broken.png")
            std::filesystem::resize_file(assets.file(name), 40);
        Sprite* sprite = Sprite::createWithFile(name);
        ASSERT_NE(sprite, nullptr);
        // Brings the large and the small pictures alike to 40 units on the screen. The upload cost
        // still follows the picture's own size.
        sprite->setScale(40.0f / static_cast<float>(size));
        // x grows before it is used, so the sprites stand at 100, 200, 300 and 400 in the order of
        // the table.
        sprite->setPosition(x += 100, 500);
        next->addChild(sprite);
    }
    // The font from the game's own assets.
    FileSource::instance().setRoot(previousRoot);
    next->addChild(Label::create("Stage 1", Label::kDefaultFont, 30));
    director().replaceSceneWithFade(next, 0.5f);

    // The label, the first large picture a quarter a frame, the second, then both small ones.
    std::vector<size_t> uploaded;
    // Records the count after each frame drawn before the swap. The loop leaves before drawing
    // once the new scene runs, so the first draw of that scene is the one checked separately
    // below.
    while (director().getRunningScene() != next) {
        stepFrames(1);
        if (director().getRunningScene() == next)
            break;
        draw();
        uploaded.push_back(renderer->uploadedTextureCount());
    }
    // Has to stop the test when it fails, as the next check reads ten entries from the start of
    // the list.
    ASSERT_GE(uploaded.size(), 10u);
    // The count goes to 2 on the fourth frame, when the first large picture is complete, and to 3
    // on the eighth with the second. On the ninth the two small ones arrive together and make 5. A
    // partly uploaded picture is not counted, while the broken one is.
    EXPECT_EQ(std::vector<size_t>(uploaded.begin(), uploaded.begin() + 10),
              (std::vector<size_t>{1, 1, 1, 2, 2, 2, 2, 3, 5, 5}));
    EXPECT_TRUE(renderer->isPrepared());
    draw();
    EXPECT_EQ(renderer->uploadedTextureCount(), 5u) << "the swap draws nothing new";
    // The other half of the 0.5 s fade takes 15 frames. Sampling earlier would mix the fade's
    // colour into the pictures.
    stepFrames(15);
    const FrameCapture frame = draw();
    EXPECT_TRUE(colorNear(at(frame, 200, 500), kGreen));
    EXPECT_TRUE(colorNear(at(frame, 300, 500), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 400, 500), kMagenta));
    const std::string report = "cannot load the texture \"" + assets.file("broken.png") + "\"";
    // The broken picture takes part in several frames, yet its report must appear exactly once.
    EXPECT_EQ(std::count_if(
                  logs.lines().begin(), logs.lines().end(),
                  [&](const std::string& line) { return line.find(report) != std::string::npos; }),
              1);
}

TEST_F(Drawing, APanelWaitingBesideTheScreenHasItsPictureReadOnceNamedForPreloading) {
    Node* panel = Node::create();
    // Far to the right of the screen, so the panel's picture is not needed for drawing.
    panel->setPosition(2000, 480);
    scene->addChild(panel);
    Sprite* sprite = Sprite::createWithFile(picture("panel.png", 20, 20, kGreen));
    ASSERT_NE(sprite, nullptr);
    panel->addChild(sprite);
    draw();
    EXPECT_EQ(renderer->uploadedTextureCount(), 0u) << "nothing off the screen is read by itself";
    // The panel has no picture of its own. The one to be read belongs to its child, so preloading
    // has to look below the node it is given.
    TextureCache::instance().preload(*panel);
    // The preloaded picture is uploaded during a draw, even though the panel is still off the
    // screen.
    draw();
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);
    panel->setPosition(270, 480);
    EXPECT_TRUE(colorNear(at(draw(), 270, 480), kGreen));
    // Moving into view uses the upload that is already there.
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);
}

TEST_F(Drawing, ALargePictureDrawnBeforeItsUploadIsDoneIsFinishedFirst) {
    // Red above, blue below: the rows of every band land where they belong.
    writePng(assets.file("tall.png"), 1024, 1024,
             [](int, int y) { return y < 512 ? kRed : kBlue; });
    Sprite* tall = spriteFromFile("tall.png", {2000, 480});
    ASSERT_NE(tall, nullptr);
    // At half scale the picture is 512 units high. Once moved to y 480 it covers 224..736, and its
    // two colours meet at 480.
    tall->setScale(0.5f);
    TextureCache::instance().preload(*tall);
    draw();
    EXPECT_EQ(renderer->uploadedTextureCount(), 0u) << "a quarter of it is uploaded";
    // Now the picture is needed at once, so this draw must complete the upload whatever a frame's
    // budget allows.
    tall->setPosition(270, 480);
    const FrameCapture frame = draw();
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);
    // Quarters of the picture are 128 units high, with borders at 608, 480 and 352. The four
    // samples fall into one quarter each, so a band that is missing or misplaced shows.
    EXPECT_TRUE(colorNear(at(frame, 270, 700), kRed));
    EXPECT_TRUE(colorNear(at(frame, 270, 600), kRed));
    EXPECT_TRUE(colorNear(at(frame, 270, 360), kBlue));
    EXPECT_TRUE(colorNear(at(frame, 270, 260), kBlue));
}

TEST_F(Drawing, APictureStillDecodingOnTheWorkerWhenItIsDrawnIsWaitedFor) {
    // The worker holds the picture until the test lets it go.
    std::mutex mutex;
    std::condition_variable changed;
    // Both flags are shared between the test, the worker and the releasing thread, and are read
    // and written only with the mutex held.
    bool started = false, held = true;
    // The decoder's function captures the mutex, the condition and the flags by reference. This
    // renderer must therefore be gone before the test body ends.
    renderer = std::make_unique<SdlRenderer>(
        display->renderer(), std::make_unique<ThreadedPictureDecoder>([&](const std::string& path) {
            std::unique_lock lock(mutex);
            started = true;
            changed.notify_all();
            // Waiting gives up the mutex, which lets the test see that work has started and lets
            // the other thread clear the hold. The condition is checked again on each wake, so the
            // worker's own notification does not let it through.
            changed.wait(lock, [&] { return !held; });
            return decodePictureFile(path);
        }));
    Sprite* late = spriteFromFile(picture("late.png", 20, 20, kBlue), {2000, 480});
    ASSERT_NE(late, nullptr);
    TextureCache::instance().preload(*late);
    // The picture is off the screen, so this draw returns although its decoding is being held.
    draw();
    {
        std::unique_lock lock(mutex);
        // Makes sure the worker has really begun the picture before it is moved into view. If it
        // began earlier, the flag is already set and the wait ends at once.
        changed.wait(lock, [&] { return started; });
    }
    late->setPosition(270, 480);
    // The release has to come from another thread, because the draw below blocks this one until
    // the picture is decoded. Releasing after that draw would leave both sides waiting for ever.
    std::thread release([&] {
        const std::lock_guard lock(mutex);
        held = false;
        changed.notify_all();
    });
    const FrameCapture frame = draw();
    // Joined before the checks. A thread object destroyed while still joinable ends the program.
    release.join();
    EXPECT_TRUE(colorNear(at(frame, 270, 480), kBlue));
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);
    // The director goes first and then the renderer, both while the objects captured by the
    // decoder still exist. Left to the fixture, the renderer would outlive these locals.
    director().reset();
    renderer.reset();
}

TEST_F(Drawing, AGradientLayerGoesFromItsStartToItsEndColour) {
    // A direction of (0, -1) runs from top to bottom, so the start colour is near y 955, and (1,
    // 0) runs from left to right. Halfway between red and blue is (128, 0, 128). In the last case
    // the white is half see-through at the middle, which over green leaves (128, 255, 128).
    struct Case {
        Color4B start, end;
        Vec2 direction;
        // Where the start and the end colour show, and what shows halfway.
        Vec2 startAt, endAt;
        Color4B startSeen, middleSeen, endSeen;
    };
    const Case cases[] = {
        {kRed, kBlue, {0, -1}, {270, 955}, {270, 5}, kRed, {128, 0, 128, 255}, kBlue},
        {kRed, kBlue, {1, 0}, {5, 480}, {535, 480}, kRed, {128, 0, 128, 255}, kBlue},
        // Fading out over a green layer.
        {kWhite,
         {255, 255, 255, 0},
         {0, -1},
         {270, 955},
         {270, 5},
         kWhite,
         {128, 255, 128, 255},
         kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << ", " << c.direction.y);
        scene->removeAllChildren();
        scene->addChild(LayerColor::create(kGreen));
        scene->addChild(LayerGradient::create(c.start, c.end, c.direction));
        const FrameCapture frame = draw();
        // Five units from an edge the gradient has already moved by about 1 level of 255 down the
        // screen's height, or 2 across its width. The tolerance of 8 covers that.
        EXPECT_TRUE(colorNear(at(frame, c.startAt.x, c.startAt.y), c.startSeen, 8));
        EXPECT_TRUE(colorNear(at(frame, 270, 480), c.middleSeen, 8));
        EXPECT_TRUE(colorNear(at(frame, c.endAt.x, c.endAt.y), c.endSeen, 8));
    }
}

TEST_F(Drawing, ALabelsOutlineRunsAroundItsFill) {
    // The default font lies among the game's own assets, not in the test's folder.
    FileSource::instance().setRoot(previousRoot);
    Label* label = Label::create("I", Label::kDefaultFont, 200);
    ASSERT_NE(label, nullptr);
    label->setTextColor(kWhite);
    label->enableOutline(kRed, 6);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(270, 480);
    scene->addChild(label);
    const FrameCapture frame = draw();
    // Across the stroke, left to right: background, outline, fill, outline, background.
    std::vector<char> runs;
    // Walks along one row through the middle of the letter and notes the order of the colours, not
    // their widths, so the test does not depend on the exact shape of the glyph.
    for (int x = 170; x < 370; ++x) {
        const Color4B c = at(frame, static_cast<float>(x), 480);
        const char seen = colorNear(c, kWhite, 40)   ? 'f'
                          : colorNear(c, kRed, 40)   ? 'o'
                          : colorNear(c, kBlack, 40) ? '.'
                                                     : '?';
        // Smoothed edge pixels match none of the three colours and are skipped, and repeated
        // colours merge into one entry. A gap between fill and outline would add a further '.' to
        // the result.
        if (seen != '?' && (runs.empty() || runs.back() != seen))
            runs.push_back(seen);
    }
    EXPECT_EQ(std::string(runs.begin(), runs.end()), ".ofo.");
}

TEST_F(Drawing, ATextFieldShowsItsCaretOnlyWhileItHasTheKeyboard) {
    FileSource::instance().setRoot(previousRoot);
    scene->addChild(LayerColor::create({255, 255, 255, 255}));
    TextField* field = TextField::create("", Label::kDefaultFont, 40);
    ASSERT_NE(field, nullptr);
    field->setContentSize({400, 60});
    field->setTextColor({0, 0, 0, 255});
    field->setPosition(270, 480);
    scene->addChild(field);
    field->setString("Hi");
    // The two captures show the same scene. Taking the keyboard is the only change between them,
    // so every differing pixel counts as part of the caret.
    const FrameCapture without = draw();
    field->attachKeyboard();
    const FrameCapture with = draw();
    // What the caret adds: a thin upright bar.
    int left = with.width, right = -1, rows = 0;
    for (int y = 0; y < with.height; ++y) {
        bool changed = false;
        for (int x = 0; x < with.width; ++x) {
            if (!colorNear(with.at(x, y), without.at(x, y), 10)) {
                changed = true;
                left = std::min(left, x);
                right = std::max(right, x);
                // The caret must be dark like the text. The wide tolerance leaves room for
                // smoothed edges.
                EXPECT_TRUE(colorNear(with.at(x, y), kBlack, 60));
            }
        }
        rows += changed ? 1 : 0;
    }
    ASSERT_GE(right, left);
    // Both ends belong to the range, so a difference of 4 allows a bar five pixels wide.
    EXPECT_LE(right - left, 4);
    EXPECT_GE(rows, 20);
    field->detachKeyboard();
}

TEST_F(Drawing, ADisabledButtonDrawsItsPictureInItsDisabledColour) {
    const Color4B sand{200, 150, 100, 255};
    PushButton* button = PushButton::create(pictureFrame("sand.png", 80, 40, sand));
    ASSERT_NE(button, nullptr);
    // Applies to the disabled state only. Sand's 200, 150 and 100 become 63, 47 and 31, and
    // enabling the button again must bring back the untinted picture.
    button->setBackgroundColorForState({80, 80, 80}, ControlState::Disabled);
    button->setPosition(200, 200);
    scene->addChild(button);
    EXPECT_TRUE(colorNear(at(draw(), 200, 200), sand));
    button->setEnabled(false);
    // Each channel times 80/255, so darker at the same pixel.
    EXPECT_TRUE(colorNear(at(draw(), 200, 200), {63, 47, 31, 255}));
    button->setEnabled(true);
    EXPECT_TRUE(colorNear(at(draw(), 200, 200), sand));
}

TEST_F(Drawing, AButtonShowsItsHighlightedLookWhileAFingerPressesIt) {
    PushButton* button = PushButton::create(pictureFrame("green.png", 80, 40, kGreen));
    ASSERT_NE(button, nullptr);
    // Red can be seen only if both the picture and the tint of this state are used. The normal
    // green picture tinted red would be black, and the white one without a tint would stay white.
    button->setBackgroundSpriteFrameForState(pictureFrame("white.png", 80, 40, kWhite),
                                             ControlState::Highlighted);
    button->setBackgroundColorForState({255, 0, 0}, ControlState::Highlighted);
    button->setPosition(200, 200);
    scene->addChild(button);
    // The steps form one gesture of finger 0 and rely on their order. The button covers x 160..240
    // and y 180..220, so (190, 205) and (210, 195) are on it and (300, 205) is off it.
    struct Step {
        const char* what;
        std::function<void()> touch;
        Color4B seen;
    };
    // The highlighted picture is white, tinted red.
    const Step steps[] = {
        {"pressed",
         [this] {
             director().queueTouchBegan(0, {190, 205});
         },
         kRed},
        {"dragged off",
         [this] {
             director().queueTouchMoved(0, {300, 205});
         },
         kGreen},
        {"dragged back",
         [this] {
             director().queueTouchMoved(0, {210, 195});
         },
         kRed},
        {"released",
         [this] {
             director().queueTouchEnded(0, {210, 195});
         },
         kGreen},
    };
    EXPECT_TRUE(colorNear(at(draw(), 200, 200), kGreen));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.touch();
        // Touches are only queued by the step, and the frame delivers them. A draw without it
        // would still show the previous look.
        stepFrames(1);
        EXPECT_TRUE(colorNear(at(draw(), 200, 200), step.seen));
    }
}

TEST_F(Drawing, AScrollViewShowsOnlyWhatLiesInsideItsWindowBeforeAndAfterADrag) {
    // Runs at one and two pixels a unit, since the clip has to grow with the window just as the
    // pictures do.
    for (const int height : {960, 1920}) {
        SCOPED_TRACE(height);
        openFrame(height * 9 / 16, height);
        scene->removeAllChildren();
        // The window: x 100..300, y 400..500, onto an inner area 300 high, top part in view.
        ScrollView* view = ScrollView::create({200, 100});
        ASSERT_NE(view, nullptr);
        view->setPosition(100, 400);
        // The inner area is 300 high and the window 100, so with the top in view the inner y of 0
        // lies at 200 on the screen. The most the view can scroll is 200.
        view->setInnerContainerSize({200, 300});
        view->setScrollBarEnabled(false);
        scene->addChild(view);
        // Red reaches past the window's right and top edges; green lies below the window.
        LayerColor* red = LayerColor::create(kRed, 150, 150);
        // On the screen red covers x 200..350 and y 420..570, of which only 200..300 by 420..500
        // is inside the window. Green covers y 200..300, wholly below it.
        red->setPosition(100, 220);
        view->addChild(red);
        view->addChild(LayerColor::create(kGreen, 200, 100));

        FrameCapture frame = draw();
        EXPECT_TRUE(colorNear(at(frame, 250, 460), kRed));
        EXPECT_TRUE(colorNear(at(frame, 295, 495), kRed));
        // Inside the window but left of red, so black here is the empty part of the view. The
        // three points after it lie on red or green that must be cut away.
        EXPECT_TRUE(colorNear(at(frame, 150, 460), kBlack));
        EXPECT_TRUE(colorNear(at(frame, 325, 460), kBlack));
        EXPECT_TRUE(colorNear(at(frame, 250, 530), kBlack));
        EXPECT_TRUE(colorNear(at(frame, 150, 250), kBlack));

        // Dragged up by 200: the bottom of the inner area, green, fills the window.
        director().queueTouchBegan(0, {150, 410});
        director().queueTouchMoved(0, {150, 610});
        director().queueTouchEnded(0, {150, 610});
        // One step delivers the whole queued gesture, from the first touch to the release.
        stepFrames(1);
        // A drag from y 410 to 610 moves the content exactly the full 200. Later samples rely on
        // that, so a different distance ends the test here.
        ASSERT_EQ(view->getScrolledDistance(), 200.0f);
        frame = draw();
        EXPECT_TRUE(colorNear(at(frame, 150, 460), kGreen));
        EXPECT_TRUE(colorNear(at(frame, 250, 460), kGreen));
        // Red has moved up to y 620..770, so this point is on it and has to be cut. The next one
        // is just below the window's lower edge at 400.
        EXPECT_TRUE(colorNear(at(frame, 250, 650), kBlack));
        EXPECT_TRUE(colorNear(at(frame, 150, 395), kBlack));
    }
}

TEST_F(Drawing, AMissingOrBrokenPictureDrawsMagentaAndIsReportedOnce) {
    std::string png, problem;
    ASSERT_TRUE(encodePng(4, 4, solid(kGreen).data(), png, problem)) << problem;
    // Keeps the first half of a valid PNG, so the file begins properly and ends too early.
    std::ofstream(assets.file("cut.png"), std::ios::binary) << png.substr(0, png.size() / 2);
    std::ofstream(assets.file("text.png")) << "not a picture\n";
    for (const char* name : {"gone.png", "cut.png", "text.png"}) {
        SCOPED_TRACE(name);
        logs.clear();
        // The size is given here, so the sprite has a box to fill even though nothing can be read
        // from the file.
        Texture* lost = Texture::create(assets.file(name), {10, 10});
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(lost, {0, 0, 10, 10}));
        ASSERT_NE(sprite, nullptr);
        // A green tint multiplied into magenta would give black. Seeing magenta shows that the
        // mark for a lost picture is drawn untinted.
        sprite->setColor({0, 255, 0});
        sprite->setScale(4);
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        // Two frames are drawn so that a report repeated for each frame would be counted twice.
        draw();
        const FrameCapture frame = draw();
        EXPECT_TRUE(colorNear(at(frame, 100, 100), kMagenta));
        int reports = 0;
        for (const std::string& line : logs.lines())
            reports += line.find("cannot load the texture \"" + assets.file(name) + "\" (") !=
                               std::string::npos
                           ? 1
                           : 0;
        EXPECT_EQ(reports, 1);
        // The next sprite uses the same place, and this one's magenta must not stand in for it.
        sprite->removeFromParent();
    }
}

TEST_F(Drawing, FileTexturesAreLoadedOncePerPath) {
    const std::string red = picture("red.png", 20, 20, kRed);
    spriteFromFile(red, {50, 50});
    spriteFromFile(red, {150, 50});
    draw();
    // The engine forgets the texture; a new one for the same file needs no second upload.
    TextureCache::instance().removeAll();
    spriteFromFile(red, {250, 50});
    const FrameCapture frame = draw();
    // Three sprites, and two texture objects for one path, still make one upload, so uploads go by
    // path and not by object.
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);
    EXPECT_TRUE(colorNear(at(frame, 250, 50), kRed));
}

TEST_F(Drawing, PicturesWhollyOffTheScreenOrTransparentAreNotEvenLoaded) {
    // Covers y -40..-20, wholly below the screen. The other sprite is in full view, and only its
    // opacity of 0 keeps it from being loaded.
    Sprite* below = spriteFromFile(picture("below.png", 20, 20, kRed), {100, -30});
    Sprite* clear = spriteFromFile(picture("clear.png", 20, 20, kGreen), {100, 100});
    ASSERT_TRUE(below && clear);
    clear->setOpacity(0);
    draw();
    EXPECT_EQ(renderer->uploadedTextureCount(), 0u);

    // A few pixel rows on the screen are enough.
    below->setPositionY(-5);
    clear->setOpacity(1);
    const FrameCapture frame = draw();
    EXPECT_EQ(renderer->uploadedTextureCount(), 2u);
    EXPECT_TRUE(colorNear(at(frame, 100, 2), kRed));
}

TEST_F(Drawing, TexturesMadeInCodeAreUploadedAgainWhenTheirPixelsChange) {
    Texture* texture = Texture::createWithPixels("made", 4, 4, solid(kRed));
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, {0, 0, 4, 4}));
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(10);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    EXPECT_TRUE(colorNear(at(draw(), 100, 100), kRed));
    EXPECT_TRUE(colorNear(at(draw(), 100, 100), kRed));
    texture->setPixels(4, 4, solid(kGreen));
    EXPECT_TRUE(colorNear(at(draw(), 100, 100), kGreen));
    // The repainted pixels replace the earlier upload and do not add a second one.
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);

    // Once nothing but the renderer holds it, its upload goes.
    sprite->removeFromParent();
    // The step lets the removed sprite and its texture go, and the draw after it gives the
    // renderer the occasion to drop its own copy. The local pointer must not be used from here on.
    stepFrames(1);
    draw();
    EXPECT_EQ(renderer->uploadedTextureCount(), 0u);
}

TEST_F(Drawing, AScreenFillingPictureRepaintedSeeThroughShowsTheClearedScreenBelow) {
    Texture* texture = Texture::createWithPixels("backdrop", 4, 4, solid(kWhite));
    Sprite* backdrop = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, {0, 0, 4, 4}));
    ASSERT_NE(backdrop, nullptr);
    const Size& screen = director().getWinSize();
    // Stretches the 4 x 4 picture over the whole screen, by 135 and 240 for a screen of 540 x 960,
    // so no part of the background is left uncovered.
    backdrop->setScaleX(screen.width / 4);
    backdrop->setScaleY(screen.height / 4);
    backdrop->setPosition(screen.width / 2, screen.height / 2);
    scene->addChild(backdrop);
    EXPECT_TRUE(colorNear(at(draw(), 100, 100), kWhite));

    // Opaque last frame, half see-through now: the last frame must not show through.
    texture->setPixels(4, 4, solid({255, 0, 0, 128}));
    // Red at alpha 128 over a cleared black screen gives 128. Over the white of the frame before
    // it would be (255, 127, 127), so green and blue show whether the screen was cleared.
    EXPECT_TRUE(colorNear(at(draw(), 100, 100), {128, 0, 0, 255}));
}

}  // namespace
