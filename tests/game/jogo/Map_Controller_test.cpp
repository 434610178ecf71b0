#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Jogo/Tile_Final.h"
#include "codigos_dos_tiles.h"
#include "trilha_fixture.h"

namespace {

constexpr int kBotoesPorMundo = 8;

}  // namespace

class MapController : public TrilhaTest {
  protected:
    std::unique_ptr<Map_Controller> cria(int mundo, int botao) {
        return Map_Controller::create(trilha, tileBase, mundo, mundo * kBotoesPorMundo + botao,
                                      botao);
    }

    // Appends until the track holds at least that many rows or stops growing.
    static void cresce(Map_Controller& mapa, int linhas, int pedidos = 1000) {
        for (int i = 0; i < pedidos && Ex_Linha_Maxima_Atual < linhas; ++i)
            mapa.criaBlocoLinhaAleatorio();
    }
};

TEST_F(MapController, EveryRowHoldsFiveCellsWhenEvenAndFourWhenOdd) {
    // Endless and bonus phases of every world, long enough for many refills of the bag.
    struct Fase {
        int mundo;
        int botao;
    };
    for (const Fase fase :
         {Fase{0, 7}, Fase{1, 4}, Fase{2, 9}, Fase{3, 10}, Fase{4, 4}, Fase{5, 8}, Fase{6, 11}}) {
        SCOPED_TRACE(testing::Message() << fase.mundo << "/" << fase.botao);
        auto mapa = cria(fase.mundo, fase.botao);
        cresce(*mapa, 300);
        ASSERT_EQ(Ex_GridGeral.size(), static_cast<size_t>(Ex_Linha_Maxima_Atual));
        for (size_t n = 0; n < Ex_GridGeral.size(); ++n) {
            const LinhaGrid& linha = Ex_GridGeral[n];
            ASSERT_EQ(linha.size(), n % 2 == 0 ? 5u : 4u) << "row " << n;
            for (size_t coluna = 0; coluna < linha.size(); ++coluna) {
                ASSERT_NE(linha[coluna], nullptr) << n << "," << coluna;
                EXPECT_EQ(linha[coluna]->getLinha(), static_cast<int>(n));
                EXPECT_EQ(linha[coluna]->getColuna(), static_cast<int>(coluna));
                EXPECT_FALSE(dynamic_cast<Tile_Final*>(linha[coluna]));
            }
        }
        EXPECT_FALSE(logs.contains("Não existe"));
    }
}
