/*
 * Checks the sprite atlas against the frame names listed here. One test loads it through the
 * sprite frame cache and looks the names up; the other parses the property list directly to
 * compare the declared sizes of the ground tiles. A renamed, dropped or resized picture therefore
 * fails here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/file_source.h"
#include "engine/property_list.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "support/headless_app.h"

using engine::Value;

namespace {

// HEXHOP_ASSETS picks the asset folder; without it the path is relative to the working directory.
std::string assetPath(const std::string& name) {
    const char* root = std::getenv("HEXHOP_ASSETS");
    return std::string(root ? root : "assets") + "/" + name;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every frame the game asks the atlas for by name.
const char* const kFrames[] = {
    "Tile_Grama0000",       "Tile_Grama20000",     "Tile_Terra0000",      "Tile_Pedra0000",
    "Tile_Lava0000",        "Tile_Interno0000",    "Tile_Areia0000",      "Tile_Gelo0000",
    "Tile_Reverse0000",     "Cola_10000",          "Arvore_10000",        "Arvore_20000",
    "Cactus_10000",         "Cactus_20000",        "Cactus_30000",        "Cactus_40000",
    "Cactus_50000",         "Rocha_010000",        "Placa_10000",         "Presente_010000",
    "Estrela_10000",        "btn_select_azul0000", "btn_select_rosa0000", "btn_select_vermelho0000",
    "btn_select_verde0000", "btn_ingles0000",      "btn_portugues0000",   "btn_espanhol0000",
};

// The ground tiles, a subset of the frames above that must agree in size.
const char* const kTiles[] = {"Tile_Grama0000", "Tile_Grama20000", "Tile_Terra0000",
                              "Tile_Pedra0000", "Tile_Lava0000",   "Tile_Interno0000",
                              "Tile_Areia0000", "Tile_Gelo0000",   "Tile_Reverse0000"};

}  // namespace

class GameAtlas : public testing_support::HeadlessTest {};

TEST_F(GameAtlas, LoadsWithEveryFrameTheGameNames) {
    auto& cache = engine::SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("Imagens/Game.plist"));
    // The trace names the frame in a failure. The null check has to be fatal, because the lines
    // after it dereference the frame.
    for (const char* name : kFrames) {
        SCOPED_TRACE(name);
        engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        // The packed rectangle may be smaller than the original picture, as when empty borders are
        // trimmed, but never larger.
        EXPECT_LE(frame->getRect().size.width, frame->getOriginalSize().width);
        EXPECT_LE(frame->getRect().size.height, frame->getOriginalSize().height);
    }
}

TEST_F(GameAtlas, TilesShareOneSizeThatCoversTheGrid) {
    // Read from the file itself, so the numbers compared are those declared in the atlas and not
    // values worked out by the cache.
    const auto atlas = engine::readPropertyList(readFile(assetPath("Imagens/Game.plist")));
    ASSERT_EQ(atlas.error, "");
    for (const char* name : kTiles) {
        SCOPED_TRACE(name);
        const Value& frame = atlas.value["frames"][name];
        EXPECT_EQ(frame["originalWidth"].asInt(), 96);
        EXPECT_EQ(frame["originalHeight"].asInt(), 132);
    }
}
