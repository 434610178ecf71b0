/*
 * Builds small atlas files in a temporary asset folder, loads them through the sprite frame cache
 * and checks what was registered. The helpers put the XML together from the inside out: a body of
 * keys becomes a frame, and frames become an atlas that names its picture. One test follows a good
 * file as far as the drawn quad, the other shows which faults reject a whole file and which only
 * cost a single frame.
 */
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "support/headless_app.h"
#include "support/temp_assets.h"

using namespace engine;

namespace {

class Atlas : public testing_support::HeadlessTest {
  protected:
    testing_support::TempAssets assets;
};

std::string frame(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

std::string atlas(const std::string& frames, const std::string& texture = "Game.png") {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>format</key><integer>1</integer><key>texture</key><string>" +
           texture + "</string><key>frames</key><dict>" + frames + "</dict></dict></plist>";
}

// The picture is 111 high, cut from an original of 132. In the sheet it reaches down to 136 + 111
// = 247, so it fits a sheet of 256 but not one of 128, which the second test relies on.
const std::string kTile =
    "<key>x</key><integer>2</integer><key>y</key><integer>136</integer>"
    "<key>width</key><integer>96</integer><key>height</key><integer>111</integer>"
    "<key>rotated</key><false/><key>offsetX</key><real>0</real>"
    "<key>offsetY</key><real>10.5</real><key>originalWidth</key><integer>96</integer>"
    "<key>originalHeight</key><integer>132</integer>";

}  // namespace

TEST_F(Atlas, RegistersEveryFrameWithItsPlaceInThePicture) {
    assets.writePngHeader("Imagens/Game.png", 256, 256);
    // For a rotated frame, the width and height in the file are those of the upright picture
    // exchanged: 40 by 90 here is expected back as a rectangle of 90 by 40, which matches the
    // original size.
    const std::string rotated =
        "<key>x</key><integer>100</integer><key>y</key><integer>0</integer>"
        "<key>width</key><integer>40</integer><key>height</key><integer>90</integer>"
        "<key>rotated</key><true/><key>offsetX</key><integer>0</integer>"
        "<key>offsetY</key><integer>0</integer><key>originalWidth</key><integer>90</integer>"
        "<key>originalHeight</key><integer>40</integer>";
    assets.write("Imagens/Game.plist",
                 atlas(frame("Tile_Interno0000", kTile) + frame("Placa_10000", rotated)));
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("Imagens/Game.plist"));

    SpriteFrame* hole = SpriteFrameCache::instance().getSpriteFrameByName("Tile_Interno0000");
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->getRect(), Rect(2, 136, 96, 111));
    EXPECT_EQ(hole->getOffset(), Vec2(0, 10.5f));
    EXPECT_EQ(hole->getOriginalSize(), Size(96, 132));
    SpriteFrame* sign = SpriteFrameCache::instance().getSpriteFrameByName("Placa_10000");
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->isRotated());
    EXPECT_EQ(sign->getRect().size, Size(90, 40));

    // The trimmed picture is drawn where it lay inside the original.
    Sprite* sprite = Sprite::createWithSpriteFrame(hole);
    // With the anchor at the corner, the quad's first corner shows the trim offset alone.
    sprite->setAnchorPoint({0, 0});
    DrawList list;
    sprite->visit(list, {});
    ASSERT_EQ(list.commands().size(), 1u);
    // Centring 111 in 132 leaves 21 / 2 = 10.5 below the picture, and the frame's own offset adds
    // another 10.5, so it starts at y = 21. The width was not trimmed, so x is 0.
    EXPECT_EQ(list.commands()[0].quad.corners[0], Vec2(0, 21 / 2.0f + 10.5f));
}

TEST_F(Atlas, BadFilesAreRefusedAndBadFramesSkipped) {
    assets.writePngHeader("Imagens/Game.png", 128, 128);
    assets.write("Imagens/Broken.plist", "not a plist");
    assets.write("Imagens/NoPicture.plist", atlas(frame("A", kTile), "Missing.png"));
    assets.write("Imagens/Escape.plist", atlas(frame("A", kTile), "../../etc/passwd"));
    // Both frames are unusable: one lies outside the picture of 128 by 128, the other lacks most
    // of its keys. The file itself is well formed and its picture exists, so loading still reports
    // success.
    assets.write(
        "Imagens/Frames.plist",
        atlas(frame("Outside", kTile) + frame("Partial", "<key>x</key><integer>1</integer>")));
    auto& cache = SpriteFrameCache::instance();
    EXPECT_FALSE(cache.addSpriteFramesWithFile("Imagens/Missing.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("Imagens/Broken.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("Imagens/NoPicture.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("Imagens/Escape.plist"));
    EXPECT_TRUE(cache.addSpriteFramesWithFile("Imagens/Frames.plist"));
    // A size of zero shows that the bad frames were skipped and also that the refused files left
    // nothing behind.
    EXPECT_EQ(cache.size(), 0u);
}
