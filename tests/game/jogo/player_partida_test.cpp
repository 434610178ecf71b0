// What the character asks of his game, against a fake game on a track of plain ground.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Jogo/Player.h"
#include "Jogo/Tile_Normal.h"
#include "engine/timeline_animation.h"
#include "support/partida_falsa.h"
#include "trilha_fixture.h"

namespace {

constexpr int kLinhas = 4;

}  // namespace

class PersonagemNaPartida : public TrilhaTest {
  protected:
    void SetUp() override {
        TrilhaTest::SetUp();
        Configs::SetaSkins();
        Configs::SetaAnimacoes();
        Configs::SetaIdioma();
    }

    // Rows 0 to 3 of plain ground, and nothing else on the track node.
    void poeTrilha() {
        trilha->removeAllChildren();
        trilha->setPositionY(0);
        Ex_GridGeral.clear();
        for (int linha = 0; linha < kLinhas; ++linha) {
            LinhaGrid tiles;
            for (int coluna = 0; coluna < Tile_Base::larguraDaLinha(linha); ++coluna)
                tiles.push_back(Tile_Normal::create(linha, coluna, tileBase, trilha, "T_02"));
            Ex_GridGeral.push_back(tiles);
        }
        Ex_Linha_Maxima_Atual = kLinhas;
    }

    // The frames of a game, whose own frame work stops once its end has been asked for.
    void joga(Player& player, const testing_support::PartidaFalsa& partida, float segundos) {
        for (int frame = 0; frame < static_cast<int>(segundos * 60); ++frame) {
            stepFrames(1);
            if (!partida.fimPedido)
                player.UpdateFunction(kFrame);
        }
    }
};

TEST_F(PersonagemNaPartida, AsksForMoreTrackAndWhenTheTopKnocksHimDownForTheEnd) {
    for (bool derruba : {true, false}) {
        SCOPED_TRACE(derruba ? "the top knocks him down" : "the top waits");
        Configs::bd_setMontanhaDerruba(derruba);
        poeTrilha();
        testing_support::PartidaFalsa partida;
        Ex_GameOver_Label.clear();
        std::unique_ptr<Player> player = Player::create(trilha, 0.0f, 1, partida);
        ASSERT_TRUE(player);
        player->posicaoInicial();
        joga(*player, partida, 1.1f);
        ASSERT_TRUE(player->isPronto());

        // Row 1 of 4 built: fewer than 8 rows ahead.
        player->moveToRight();
        EXPECT_EQ(partida.pedidos, std::vector<std::string>{"criaBlocoLinhaAleatorioMapa"});
        // He stays on row 1 until the top line reaches it, and the fall takes 0.7 s.
        joga(*player, partida, 3.0f);
        const std::string sequencia = player->get_Gaf_Sprite()->getSequenceName();
        if (derruba) {
            EXPECT_EQ(partida.pedidos,
                      (std::vector<std::string>{"criaBlocoLinhaAleatorioMapa", "pedeFimJogo",
                                                "setPause(true)", "exibeFimJogo"}));
            EXPECT_EQ(sequencia, "Caindo");
            EXPECT_EQ(Ex_GameOver_Label, engine::valueAt(Ex_Idioma, "OVER_TEXTO_QUEDA").asString());
        } else {
            EXPECT_EQ(partida.pedidos, std::vector<std::string>{"criaBlocoLinhaAleatorioMapa"});
            EXPECT_NE(sequencia, "Caindo");
            EXPECT_EQ(Ex_GameOver_Label, "");
        }
    }
}
