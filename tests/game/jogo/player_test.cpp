/*
 * Plays the character inside a real game screen and checks his hops, the effect of the tiles he
 * lands on, the scrolling of the track and the entry hints. The fixture opens a game and brings
 * him in, so a test starts with him standing on row 0, column 2; tests of the entry itself open a
 * new game. Most tests put a known tile in his way with poeTile, tap with toca and wait for the
 * landing before reading the state. Tests that measure the scroll pause the game and call the
 * character's UpdateFunction themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Jogo/Tile_Bloqueio_Pedra.h"
#include "Jogo/Tile_Cola.h"
#include "Jogo/Tile_Estrela.h"
#include "Jogo/Tile_Final.h"
#include "Jogo/Tile_Gelo.h"
#include "Jogo/Tile_Normal.h"
#include "Jogo/Tile_Reverse.h"
#include "engine/label.h"
#include "engine/timeline_animation.h"
#include "game/telas/jogo_test.h"

using namespace engine;

namespace {

// The position is relative to the parent, so the parent does the conversion; the node must be on
// one.
float alturaNoMundo(const Node* no) {
    return no->getParent()->convertToWorldSpace(no->getPosition()).y;
}

// A tile that could not be built leaves its cell empty.
Tile_Base* semTile(int, int, Sprite*, Node*) {
    return nullptr;
}

}  // namespace

class Personagem : public JogoTest {
  protected:
    void SetUp() override {
        JogoTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so tests can rely on a game
        // that is open and entered.
        ASSERT_TRUE(abreJogo(0, 2));
        ASSERT_TRUE(entra());
    }
    // Waits for the hop in flight to land, within a limit.
    void esperaPouso() {
        // At most 60 frames, so a hop that never lands fails the test and does not hang it.
        for (int frame = 0; frame < 60 && !player()->isPronto(); ++frame)
            stepFrames(1);
        // Ends only this helper when it fails; the calling test records the failure and goes on.
        ASSERT_TRUE(player()->isPronto());
    }
};

TEST_F(Personagem, TheEntryJumpLandsOnTheMiddleOfTheFirstRow) {
    EXPECT_EQ(player()->getLinha(), 0);
    EXPECT_EQ(player()->getColuna(), 2);
    EXPECT_EQ(player()->getHolder()->getPosition(), (*procuraLinhaGrid(0))[2]->getPosition());
    EXPECT_FLOAT_EQ(player()->getLinhaTopo(), alturaNoMundo(player()->getHolder()));
    EXPECT_EQ(player()->get_Gaf_Sprite(), jogo()->get_Gaf_Sprite());
    EXPECT_EQ(Tela_Game::personagemDoJogo(), player()->get_Gaf_Sprite());
}

TEST_F(Personagem, MovesStayInsideTheRows) {
    struct Caso {
        int linha, coluna;
        bool direita;
        int colunaDepois;  // -1: no hop
    };
    // Even rows have five cells and odd rows four, set half a cell apart. From an even row right
    // keeps the column and left takes one off; from an odd row left keeps it and right adds one.
    // So 0/0 to the left and 0/4 to the right leave the track, while 1/3 to the right reaches 2/4.
    const Caso casos[] = {
        {0, 0, false, -1}, {0, 4, true, -1}, {0, 0, true, 0},  {0, 4, false, 3},
        {1, 0, false, 0},  {1, 3, true, 4},  {2, 1, false, 0}, {2, 1, true, 1},
    };
    // The game's frame stays off, so no row leaves the track while he is placed by hand.
    jogo()->setPause(true);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.linha << "/" << caso.coluna << " "
                                        << (caso.direita ? "right" : "left"));
        // Plain ground on the whole next row, so that only the edge can stop a hop.
        for (int coluna = 0; coluna < Tile_Base::larguraDaLinha(caso.linha + 1); ++coluna)
            poeTile(caso.linha + 1, coluna, criaTile<Tile_Normal>);
        player()->setPosition(caso.linha, caso.coluna);
        const int pontos = Ex_Pontos_Tiles;
        if (caso.direita)
            player()->moveToRight();
        else
            player()->moveToLeft();
        if (caso.colunaDepois < 0) {
            EXPECT_TRUE(player()->isPronto());
            EXPECT_EQ(player()->getLinha(), caso.linha);
            continue;
        }
        // Row and column already name the target while he is in the air; only isPronto tells that
        // he has landed.
        EXPECT_FALSE(player()->isPronto());
        EXPECT_EQ(player()->getLinha(), caso.linha + 1);
        EXPECT_EQ(player()->getColuna(), caso.colunaDepois);
        esperaPouso();
        EXPECT_EQ(Ex_Pontos_Tiles, pontos + 1);
        EXPECT_EQ(player()->getHolder()->getScaleX(), caso.direita ? 1.0f : -1.0f);
    }
}

TEST_F(Personagem, ABlockedOrEmptyCellChangesNothing) {
    struct Caso {
        const char* nome;
        Tile_Base* (*cria)(int, int, Sprite*, Node*);
        const char* log;
    };
    const Caso casos[] = {
        {"blocker", criaTile<Tile_Bloqueio_Pedra>, nullptr},
        {"empty cell", semTile, "no tile at 1 / 2; not walkable"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(abreJogo(0, 2));
        ASSERT_TRUE(entra());
        poeTile(1, 2, caso.cria);
        // Rows, score and draw order are compared as well, because a refused hop must not ask for
        // more track or lift him over the tiles.
        const int linhas = Ex_Linha_Maxima_Atual;
        const int z = player()->getHolder()->getLocalZOrder();
        // A tap to the right from 0/2 aims at 1/2, the cell just replaced.
        toca(true);
        stepSeconds(0.6f);
        EXPECT_TRUE(player()->isPronto());
        EXPECT_EQ(player()->getLinha(), 0);
        EXPECT_EQ(Ex_Pontos_Tiles, 0);
        EXPECT_EQ(Ex_Linha_Maxima_Atual, linhas);
        EXPECT_EQ(player()->getHolder()->getLocalZOrder(), z);
        if (caso.log) {
            EXPECT_TRUE(logs.contains(caso.log));
        }
    }
}

TEST_F(Personagem, TheEntryJumpOntoAnEmptyCellLandsOnItsGridPlace) {
    ASSERT_TRUE(abreJogo(0, 2));
    // Read before the cell is emptied, as there is no tile to ask afterwards.
    const Vec2 lugar = procuraLinhaGrid(0)->at(2)->getPosition();
    poeTile(0, 2, semTile);
    ASSERT_TRUE(entra());
    EXPECT_EQ(player()->getHolder()->getPosition(), lugar);
    EXPECT_TRUE(player()->isPronto());
    EXPECT_TRUE(logs.contains("no tile at 0 / 2"));
}

TEST_F(Personagem, HoppingAsksForTrackAndDrawsOverEveryTile) {
    for (int pulo = 0; pulo < 6; ++pulo) {
        ASSERT_TRUE(pula());
        EXPECT_GT(Ex_Linha_Maxima_Atual, player()->getLinha() + 8);
        // Fetched again after each hop, since a hop may add rows and the newest tile is the one he
        // must be drawn over.
        const Tile_Base* ultimo = Ex_GridGeral.back().back();
        EXPECT_EQ(player()->getHolder()->getLocalZOrder(), ultimo->getLocalZOrder() + 1);
    }
}

TEST_F(Personagem, AReverseTileSwapsTheSidesUntilTheNextLanding) {
    poeTile(1, 2, criaTile<Tile_Reverse>);
    toca(true);
    esperaPouso();
    EXPECT_TRUE(Ex_Reverse);
    // Both cells below are plain ground, so the swapped tap is seen in where he lands.
    poeTile(2, 2, criaTile<Tile_Normal>);
    // From 1/2 left would lead to column 2 and right to column 3. The tap below is on the left, so
    // landing on column 3 shows the swap.
    poeTile(2, 3, criaTile<Tile_Normal>);
    toca(false);
    esperaPouso();
    EXPECT_EQ(player()->getColuna(), 3);
    EXPECT_FALSE(Ex_Reverse);
}

// Taps one to three keep him on row 1 in the "Colado" sequence; the fourth goes through.
TEST_F(Personagem, GlueHoldsForThreeTapsAndTheFourthHops) {
    poeTile(1, 2, criaTile<Tile_Cola>);
    toca(true);
    esperaPouso();
    for (int toque = 0; toque < 3; ++toque) {
        toca(true);
        EXPECT_EQ(player()->getLinha(), 1) << toque;
        EXPECT_EQ(player()->get_Gaf_Sprite()->getSequenceName(), "Colado");
    }
    toca(ladoLivre());
    EXPECT_EQ(player()->getLinha(), 2);
}

TEST_F(Personagem, IceFreezesTheTapsForHalfASecondWhileTheTrackScrolls) {
    // The top line would knock a frozen character down before the ice lets go.
    Configs::bd_setMontanhaDerruba(false);
    poeTile(1, 2, criaTile<Tile_Gelo>);
    toca(true);
    esperaPouso();
    const Color3B base = player()->get_Gaf_Sprite()->getColor();
    const float y = jogo()->getTrilho()->getPositionY();
    stepSeconds(0.25f);
    EXPECT_EQ(player()->get_Gaf_Sprite()->getColor(), (Color3B{0, 0, 255}));
    // Falls inside the freeze, so it must be dropped and not kept for later: he is still on row 1.
    toca(ladoLivre());
    EXPECT_EQ(player()->getLinha(), 1);
    EXPECT_GT(jogo()->getTrilho()->getPositionY(), y);
    // 0.75 s after the first colour check began, the half second is over, his own colour is back
    // and he can hop again.
    stepSeconds(0.5f);
    EXPECT_EQ(player()->get_Gaf_Sprite()->getColor(), base);
    ASSERT_TRUE(pula());
}

TEST_F(Personagem, AStarCountsOnTheScoreButNotOnTheGoalBar) {
    poeTile(1, 2, criaTile<Tile_Estrela>);
    toca(true);
    esperaPouso();
    stepFrames(1);
    auto* placar = dynamic_cast<Label*>(jogo()->getMembro("_label_1"));
    // Eleven at once is counted up, not shown at once.
    EXPECT_NE(placar->getString(), "11");
    stepSeconds(0.3f);
    EXPECT_EQ(placar->getString(), "11");
    EXPECT_EQ(jogo()->getPontosBonus(), 10);
    EXPECT_EQ(Ex_Pontos_Tiles, 1);
    ASSERT_TRUE(pula());
    EXPECT_EQ(placar->getString(), "12");
}

TEST_F(Personagem, RowsPastTheTopLineFadeCellByCell) {
    // The references keep the tiles alive after they leave the track, so their parent can still be
    // asked for.
    std::vector<RefPtr<Tile_Base>> linhaZero((*procuraLinhaGrid(0)).begin(),
                                             (*procuraLinhaGrid(0)).end());
    toca(ladoLivre());
    stepFrames(1);
    EXPECT_EQ(procuraLinhaGrid(0), nullptr);
    // 0.5 s for the first cell, 0.1 s more for each next one.
    for (size_t celula = 0; celula < linhaZero.size(); ++celula) {
        // The cells go at 0.5, 0.6, 0.7 s and so on. Each pass also checks that the next cell is
        // still there, which would fail if the row vanished at once.
        stepSeconds(celula == 0 ? 0.5f : 0.1f);
        EXPECT_EQ(linhaZero[celula]->getParent(), nullptr) << celula;
        if (celula + 1 < linhaZero.size()) {
            EXPECT_NE(linhaZero[celula + 1]->getParent(), nullptr) << celula;
        }
    }
}

TEST_F(Personagem, TheCatchUpSpeedGrowsTheLowerHeStands) {
    const float topo = 600.0f;
    struct Caso {
        float y;
        float velocidade;
    };
    // The limits belong to the lower band: with the line at 600, a height of 120 still gives 56
    // and 480 still gives 16. nextafter picks the very next float above a limit, where the speed
    // must already drop to 40 or to 0.
    const Caso casos[] = {
        {0.0f, 56.0f},
        {0.2f * topo, 56.0f},
        {std::nextafter(0.2f * topo, topo), 40.0f},
        {0.5f * topo, 32.0f},
        {0.7f * topo, 24.0f},
        {0.8f * topo, 16.0f},
        {std::nextafter(0.8f * topo, topo), 0.0f},
        {topo - 1.0f, 0.0f},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Player::velocidadeExtra(caso.y, topo), caso.velocidade) << caso.y;
}

TEST_F(Personagem, TheTrackScrollsAtEightyUnitsASecondPlusTheCatchUp) {
    struct Caso {
        float fracaoDoTopo;
        float velocidade;
    };
    // At 0.9 of the line's height there is no extra speed, and at 0.1 it is 56, giving 136 in all.
    const Caso casos[] = {{0.9f, 80.0f}, {0.1f, 80.0f + 56.0f}};
    // The game's own frame stays off; the character is placed under the line by hand.
    jogo()->setPause(true);
    Node* holder = player()->getHolder();
    const float topo = player()->getLinhaTopo();
    const float casa = holder->getPositionY();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.fracaoDoTopo);
        // His home place is level with the top line, so lowering him by 0.9 of its height leaves
        // him at 0.1 of it.
        holder->setPositionY(casa - (1.0f - caso.fracaoDoTopo) * topo);
        const float antes = jogo()->getTrilho()->getPositionY();
        player()->UpdateFunction(kFrame);
        EXPECT_NEAR((jogo()->getTrilho()->getPositionY() - antes) / kFrame, caso.velocidade, 0.1f);
    }
}

TEST_F(Personagem, TheTrackStopsOnceTheLastFinishRowIsInView) {
    // Builds rows until the finish is on the track, 8 rows past the goal of the level; the next
    // line makes sure the last row is a finish row.
    while (Ex_Linha_Maxima_Atual < static_cast<int>(Configs::getPontosPassarDeFase(2)) + 8)
        jogo()->criaBlocoLinhaAleatorioMapa();
    ASSERT_TRUE(dynamic_cast<Tile_Final*>(Ex_GridGeral.back().front()));
    // The game's own frame stays off; the character is driven by hand, far below the line.
    jogo()->setPause(true);
    player()->getHolder()->setPositionY(player()->getHolder()->getPositionY() - 2000.0f);
    Node* trilha = jogo()->getTrilho();
    float antes = trilha->getPositionY();
    int quadros = 0;
    for (; quadros < 3000; ++quadros) {
        player()->UpdateFunction(kFrame);
        // An update that leaves the track where it was means it has stopped. The limit of 3000
        // frames separates that from a track that scrolls on, which the check after the loop
        // reports.
        if (trilha->getPositionY() == antes)
            break;
        antes = trilha->getPositionY();
    }
    ASSERT_LT(quadros, 3000);
    EXPECT_GE(std::round(alturaNoMundo(Ex_GridGeral.back().front())), 0.0f);
    // One more update shows that the stop lasts and was not a single idle frame.
    player()->UpdateFunction(kFrame);
    EXPECT_EQ(trilha->getPositionY(), antes);
}

TEST_F(Personagem, TheFirstTapBeforeTheEntryOnlySendsTheHintsAway) {
    // Opens a new game without the entry, because the fixture has already brought him in and the
    // hints, tags 200 and 201, belong to the time before.
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(jogo()->getChildByTag(200));
    toca(true);
    EXPECT_FALSE(player()->get_player_liberado());
    stepSeconds(0.6f);
    EXPECT_EQ(jogo()->getChildByTag(200), nullptr);
    EXPECT_EQ(jogo()->getChildByTag(201), nullptr);
    // Extra time for a late hop to show: the tap must neither free him nor count as a move.
    stepSeconds(0.5f);
    EXPECT_EQ(player()->getLinha(), 0);
    EXPECT_EQ(Ex_Pontos_Tiles, 0);
}

TEST_F(Personagem, ATapWhileTheHintsSlideSendsThemOnAgain) {
    ASSERT_TRUE(abreJogo(0, 2));
    Node* esquerda = jogo()->getChildByTag(200);
    ASSERT_TRUE(esquerda);
    const float x = esquerda->getPositionX();
    toca(true);
    stepSeconds(0.3f);
    toca(true);
    // The second slide starts where the first one stopped and is the one that removes them.
    stepSeconds(0.3f);
    // 0.6 s after the first tap the hint is still there, as the second tap began the slide anew at
    // 0.3 s. The same node is required, so its position may be read next.
    ASSERT_EQ(jogo()->getChildByTag(200), esquerda);
    EXPECT_LT(esquerda->getPositionX(), x - 1000.0f);
    // 0.6 s after the second tap, long enough for its slide to end and remove both hints.
    stepSeconds(0.3f);
    EXPECT_EQ(jogo()->getChildByTag(200), nullptr);
    EXPECT_EQ(jogo()->getChildByTag(201), nullptr);
}
