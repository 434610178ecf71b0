// The game's menu button over a running game: the real level select opens over the play, and
// whatever the play does meanwhile (a hop landing on a notice or a present, the goal, a burn)
// neither resumes the game under it nor leaves it behind the game-over panel.
#include "game/telas/overlays_jogo_test.h"
#include "Jogo/Tile_Aviso_Normais.h"
#include "Jogo/Tile_Lava.h"
#include "Jogo/Tile_Normal.h"
#include "Jogo/Tile_Presente.h"
#include "Telas/Tela_Avisos.h"
#include "Telas/Tela_GameOver.h"
#include "Telas/Tela_Level_Select.h"
#include "Telas/Tela_New_Item.h"
#include "VisibleArea.h"
#include "engine/director.h"

using namespace engine;

namespace {

constexpr int kFramesAteOMenu = 10;
constexpr int kSorteioDaBota = 3;
constexpr int kSorteioDosPontos = 5;
// The panel's buttons: restart and next after a won game, restart and menu after a lost one.
constexpr int kReiniciaGanhou = 20;
constexpr int kProximaGanhou = 30;
constexpr int kReiniciaPerdeu = 40;
constexpr int kMenuPerdeu = 50;

class MenuSobreOJogo : public OverlaysNoJogo {
  protected:
    void SetUp() override {
        OverlaysNoJogo::SetUp();
        const auto menuDeTeste = Tela_Game::telas().menu;
        Tela_Game::restauraTelas();
        Tela_Game::telas().menu = menuDeTeste;
        ASSERT_TRUE(abreJogo(0, 2));
        ASSERT_TRUE(entra());
    }
    // A hop onto a tile of that kind, one row down on the right.
    void pulaPara(Tile_Base* (*cria)(int, int, Sprite*, Node*)) {
        poeTile(1, 2, cria);
        toca(true);
    }
    // The game's own menu button.
    void tocaMenu() { tapMember("_btn_menu"); }
    float trilha() const { return jogo()->getTrilho()->getPositionY(); }
    // Steps that long, checking at every frame that one overlay at most is current.
    void passa(float segundos) {
        for (int frame = 0; frame < static_cast<int>(segundos * 60.0f); ++frame) {
            stepFrames(1);
            ASSERT_LE(filhosComTag(kTagOverlayAtual), 1) << "frame " << frame;
        }
    }
};

struct CasoDoFim {
    const char* nome;
    bool ganha;
    Tile_Base* (*tile)(int, int, Sprite*, Node*);
    // The menu is pressed with the hop in flight, else once it has landed.
    bool comOPuloNoAr;
};

class UmFimSobAMenu : public MenuSobreOJogo, public testing::WithParamInterface<CasoDoFim> {};

// The panel comes back from every level select it opens; none stays pushed aside behind it.
TEST_P(UmFimSobAMenu, ThePanelIsTheOnlyOverlayLeftAndAlwaysComesBack) {
    const CasoDoFim& caso = GetParam();
    if (caso.ganha)
        Ex_Pontos_Tiles = meta(2) - 1;
    pulaPara(caso.tile);
    if (!caso.comOPuloNoAr)
        esperaPontos(Ex_Pontos_Tiles + 1);
    stepFrames(kFramesAteOMenu);
    tocaMenu();
    for (int frame = 0; frame < 120 && !aberta<Tela_GameOver>(); ++frame)
        stepFrames(1);
    Tela_GameOver* painel = aberta<Tela_GameOver>();
    ASSERT_TRUE(painel);
    passa(0.6f);
    EXPECT_EQ(painel->getTag(), kTagOverlayAtual);
    EXPECT_EQ(filhosComTag(kTagOverlayAfastado), 0);
    EXPECT_EQ(quantasAbertas<Tela_Level_Select>(), 0);

    tapNode(findByTags(painel, {kTagPainel, caso.ganha ? kProximaGanhou : kMenuPerdeu}));
    passa(0.6f);
    ASSERT_EQ(quantasAbertas<Tela_Level_Select>(), 1);
    EXPECT_EQ(painel->getTag(), kTagOverlayAfastado);
    tapMember("onFecharClicked");
    passa(0.6f);
    EXPECT_EQ(quantasAbertas<Tela_Level_Select>(), 0);
    EXPECT_EQ(painel->getTag(), kTagOverlayAtual);
    EXPECT_EQ(painel->getChildByTag(kTagPainel)->getPosition(), VisibleArea::centre());
    EXPECT_EQ(filhosComTag(kTagOverlayAfastado), 0);

    // And its buttons answer again.
    const Tela_Game* antigo = jogo();
    tapNode(findByTags(painel, {kTagPainel, caso.ganha ? kReiniciaGanhou : kReiniciaPerdeu}));
    stepSeconds(0.6f);
    EXPECT_NE(jogo(), antigo);
    EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaJogo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UmFimSobAMenu,
    testing::Values(CasoDoFim{"MenuWhileTheWinWaits", true, criaTile<Tile_Normal>, false},
                    CasoDoFim{"MenuDuringTheBurn", false, criaTile<Tile_Lava>, false},
                    CasoDoFim{"MenuWithTheWinningHopInFlight", true, criaTile<Tile_Normal>, true},
                    CasoDoFim{"MenuWithAHopInFlightOntoLava", false, criaTile<Tile_Lava>, true}),
    [](const testing::TestParamInfo<CasoDoFim>& caso) { return std::string(caso.param.nome); });

struct CasoDaPausa {
    const char* nome;
    Tile_Base* (*tile)(int, int, Sprite*, Node*);
    int sorteio;  // the present's draw, 0 for none
    bool temOverlay;
};

class UmPousoSobAMenu : public MenuSobreOJogo, public testing::WithParamInterface<CasoDaPausa> {};

// What the hop in flight lands on under the level select never resumes the game: only the
// play button does, once the level select has gone.
TEST_P(UmPousoSobAMenu, OnlyPlayResumesTheGame) {
    const CasoDaPausa& caso = GetParam();
    pulaPara(caso.tile);
    stepFrames(kFramesAteOMenu);
    tocaMenu();
    ASSERT_EQ(quantasAbertas<Tela_Level_Select>(), 1);
    if (caso.sorteio)
        sorteioDaProximaVez(2, caso.sorteio);
    esperaPontos(1);
    passa(0.6f);
    if (caso.temOverlay)
        tapMember("onFecharClicked");
    passa(1.0f);
    EXPECT_EQ(quantasAbertas<Tela_Avisos>() + quantasAbertas<Tela_New_Item>(), 0);
    ASSERT_EQ(quantasAbertas<Tela_Level_Select>(), 1);
    EXPECT_TRUE(jogo()->isParado());
    // The track waits: nothing scrolls the character into the top line under the level select.
    const float antes = trilha();
    passa(3.0f);
    EXPECT_FLOAT_EQ(trilha(), antes);
    EXPECT_FALSE(jogo()->isTerminado());

    tapMember("onFecharClicked");
    passa(1.0f);
    EXPECT_EQ(quantasAbertas<Tela_Level_Select>(), 0);
    EXPECT_TRUE(jogo()->isParado());
    EXPECT_FLOAT_EQ(trilha(), antes);
    tapMember("_btn_play");
    EXPECT_FALSE(jogo()->isParado());
    tocaEPula();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UmPousoSobAMenu,
    testing::Values(CasoDaPausa{"ANotice", criaTile<Tile_Aviso_Normais>, 0, true},
                    CasoDaPausa{"APresentsBoot", criaTile<Tile_Presente>, kSorteioDaBota, true},
                    CasoDaPausa{"APresentsPoints", criaTile<Tile_Presente>, kSorteioDosPontos,
                                false}),
    [](const testing::TestParamInfo<CasoDaPausa>& caso) { return std::string(caso.param.nome); });

// The level select's home leaves a game in play storing nothing, and a game whose end is
// decided (the hop in flight reached the goal) storing that end, without its panel.
TEST_F(MenuSobreOJogo, HomeEndsTheGameAndStoresOnlyADecidedEnd) {
    for (const bool naMeta : {false, true}) {
        SCOPED_TRACE(naMeta ? "the goal reached under it" : "in play");
        if (naMeta) {
            ASSERT_TRUE(abreJogo(0, 2));
            ASSERT_TRUE(entra());
            Ex_Pontos_Tiles = meta(2) - 1;
        }
        pulaPara(criaTile<Tile_Normal>);
        stepFrames(kFramesAteOMenu);
        tocaMenu();
        esperaPontos(Ex_Pontos_Tiles + 1);
        EXPECT_EQ(jogo()->isMetaAtingida(), naMeta);
        stepSeconds(0.5f);
        const int pontos = jogo()->getTotalMostrado();
        const RefPtr<Tela_Game> antigo(jogo());
        tapMember("onHomeClicked");
        EXPECT_TRUE(antigo->isTerminado());
        stepSeconds(1.1f);
        EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaMenu);
        for (const Node* filho : antigo->getChildren())
            EXPECT_FALSE(dynamic_cast<const Tela_GameOver*>(filho));
        EXPECT_EQ(Configs::bd_getEstrelas(), naMeta ? pontos : 0);
        EXPECT_EQ(Configs::bd_getPontosFase(2), naMeta ? pontos : 0);
        EXPECT_EQ(Configs::bd_getPontosFase(2) >= meta(2), naMeta) << "phase 3 unlocked";
    }
}

}  // namespace
