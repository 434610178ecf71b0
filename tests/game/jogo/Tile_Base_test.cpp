/*
 * Checks where tiles land on the track and how they enter and leave the shared grid. Cells are
 * first computed by posicaoNaGrade alone, then the Tile_Normal and Tile_Final factories are run
 * against the fixture's tileBase and trilha. The finish-row and removal tests fill Ex_GridGeral by
 * hand, because Tile_Final reads its last row to choose a height and a tile that goes clears its
 * own cell there.
 */
#include <gtest/gtest.h>

#include "Jogo/Tile_Final.h"
#include "Jogo/Tile_Normal.h"
#include "trilha_fixture.h"

namespace {

// A cell and the position expected for it, in the track's coordinates.
struct Casa {
    int linha;
    int coluna;
    float x;
    float y;
};

}  // namespace

class TileBase : public TrilhaTest {};

// Cells are 95.5 wide and rows 81 apart. Even rows start half a cell in, at 47.75, and odd rows a
// whole cell in, at 95.5. Row 10 lies at 906 - 10 * 81 = 96.
TEST_F(TileBase, PlacesCellsOnTheStaggeredGrid) {
    // x with a track exactly one five-cell row wide; y below the top of a 960-high track.
    const Casa casas[] = {
        {0, 0, 47.75f, 906},  {0, 1, 143.25f, 906}, {0, 2, 238.75f, 906}, {0, 3, 334.25f, 906},
        {0, 4, 429.75f, 906}, {1, 0, 95.5f, 825},   {1, 1, 191, 825},     {1, 2, 286.5f, 825},
        {1, 3, 382, 825},     {10, 0, 47.75f, 96},
    };
    for (const Casa& casa : casas) {
        SCOPED_TRACE(testing::Message() << casa.linha << "," << casa.coluna);
        const engine::Vec2 p = Tile_Base::posicaoNaGrade(casa.linha, casa.coluna, {477.5f, 960});
        EXPECT_FLOAT_EQ(p.x, casa.x);
        EXPECT_FLOAT_EQ(p.y, casa.y);
    }
    // A wider track centres the rows.
    EXPECT_FLOAT_EQ(Tile_Base::posicaoNaGrade(0, 0, {540, 960}).x, 47.75f + 31.25f);
}

TEST_F(TileBase, FactoryPlacesTheTileOnTheTrackNode) {
    // An off-centre anchor on the base sprite shows that the tile copies it from there. Row 3 and
    // column 1 differ, so swapping them would show in the tag and z-order.
    tileBase->setAnchorPoint({0.5f, 0.25f});
    Tile_Normal* tile = Tile_Normal::create(3, 1, tileBase, trilha, "T_04");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getParent(), trilha);
    EXPECT_EQ(tile->getTag(), 3);
    EXPECT_EQ(tile->getLocalZOrder(), 3);
    EXPECT_EQ(tile->getName(), "3 / 1");
    EXPECT_TRUE(tile->isAndavel());
    EXPECT_EQ(tile->getAnchorPoint(), engine::Vec2(0.5f, 0.25f));
    EXPECT_EQ(tile->getPosition(), Tile_Base::posicaoNaGrade(3, 1, trilha->getContentSize()));
    EXPECT_EQ(tile->getSpriteFrame(),
              engine::SpriteFrameCache::instance().getSpriteFrameByName("Tile_Terra0000"));
}

// With no frame for the ground code, create returns nullptr and leaves no child on the track, so
// callers have to check the result.
TEST_F(TileBase, FactoryGivesNoneForAGroundWithoutAFrame) {
    for (const char* chao : {"T_01", "T_06", ""}) {
        SCOPED_TRACE(chao);
        EXPECT_EQ(Tile_Normal::create(0, 0, tileBase, trilha, chao), nullptr);
    }
    EXPECT_EQ(trilha->getChildrenCount(), 0u);
    EXPECT_TRUE(logs.contains("Tile (0,0): sem o quadro (nenhum)"));
    // Nothing of the failed objects is left for the end of the frame.
    stepFrames(1);
}

// Finish rows are packed 27 apart instead of 81, measured from the first cell of the last row in
// Ex_GridGeral. Each one must therefore be pushed before the next is created: row 5 lands at y -
// 27 and row 6 at y - 54.
TEST_F(TileBase, FinishRowsPullUpTo27UnitsBelowTheRowBefore) {
    Ex_GridGeral.push_back({Tile_Normal::create(4, 0, tileBase, trilha, "T_02")});
    Tile_Final* primeira = Tile_Final::create(5, 0, tileBase, trilha, "T_02");
    ASSERT_NE(primeira, nullptr);
    const float y = Ex_GridGeral.back()[0]->getPositionY();
    EXPECT_FLOAT_EQ(primeira->getPositionY(), y - 27);
    EXPECT_FLOAT_EQ(primeira->getPositionX(), Tile_Base::posicaoNaGrade(5, 0, {540, 960}).x);
    Ex_GridGeral.push_back({primeira});
    EXPECT_FLOAT_EQ(Tile_Final::create(6, 0, tileBase, trilha, "T_02")->getPositionY(), y - 54);

    // The row before starts with an empty cell, or is not the row just above: grid height.
    for (LinhaGrid antes : {LinhaGrid{nullptr}, LinhaGrid{Ex_GridGeral[0][0]}}) {
        // The second case repeats the tile of row 4, which is not directly above row 7. Both cases
        // fall back to 906 - 7 * 81 = 339.
        Ex_GridGeral.push_back(antes);
        EXPECT_FLOAT_EQ(Tile_Final::create(7, 0, tileBase, trilha, "T_02")->getPositionY(),
                        Tile_Base::posicaoNaGrade(7, 0, {540, 960}).y);
    }
}

// The grid holds plain pointers, so a cell that was not cleared would dangle once its tile is
// destroyed.
TEST_F(TileBase, ATileThatGoesEmptiesItsCellsInTheGrid) {
    Tile_Base* tile = Tile_Normal::create(0, 0, tileBase, trilha, "T_02");
    Ex_GridGeral.push_back({tile});
    // The cell is read only after a frame has run, since the removed tile may live until the end
    // of the current one.
    tile->removeFromParent();
    stepFrames(1);
    EXPECT_EQ(Ex_GridGeral[0][0], nullptr);
}
