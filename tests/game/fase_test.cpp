#include "Fase.h"

#include <gtest/gtest.h>

#include "Configs.h"

namespace {

// The rules read the world catalogue as start-up builds it.
class FaseTest : public testing::Test {
  protected:
    void SetUp() override { Configs::SetaFases(); }
    void TearDown() override { Ex_Fases.clear(); }
};

// What the level select, the game and the generator all read off a button of the catalogue.
TEST_F(FaseTest, AButtonGivesItsNumberKindBonusAndPrize) {
    struct Caso {
        int mundo, botao;
        int numero;
        Fase::Tipo tipo;
        bool bonus;
        int premio;
    };
    const Caso casos[] = {
        {0, 1, 1, Fase::kTutorial, false, -7},
        {0, 2, 2, Fase::kNormal, false, -6},
        {0, 7, 7, Fase::kEndless, false, -1},
        // The eighth phase is the world's last, never its bonus.
        {0, 8, 8, Fase::kEndless, false, 0},
        {3, 2, 26, Fase::kNormal, false, -6},
        {7, 8, 64, Fase::kNormal, false, 0},
        // Prize buttons play the world's prizes as bonus phases.
        {0, 9, 9, Fase::kBonus, true, 1},
        {2, 11, 27, Fase::kBonus, true, 3},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.mundo << "/" << caso.botao);
        const Fase fase = Fase::doBotao(caso.mundo, caso.botao);
        EXPECT_EQ(fase.numero, caso.numero);
        EXPECT_EQ(fase.tipo, caso.tipo);
        EXPECT_EQ(fase.isBonus(), caso.bonus);
        EXPECT_EQ(fase.indicePremio(), caso.premio);
        EXPECT_EQ(Fase::de(caso.mundo, caso.numero, caso.botao).tipo, caso.tipo);
    }
    for (int premio = 1; premio <= 3; ++premio)
        EXPECT_EQ(Fase::doBotao(1, Fase::botaoDoPremio(premio)).indicePremio(), premio);
}

TEST_F(FaseTest, APhaseNumberBelongsToTheWorldOfItsEightPhases) {
    const int mundos[][2] = {{1, 0}, {8, 0}, {9, 1}, {16, 1}, {17, 2}, {57, 7}, {64, 7}, {65, 8}};
    for (const auto& [numero, mundo] : mundos)
        EXPECT_EQ(Fase::mundoDaFase(numero), mundo) << numero;
}

}  // namespace
