/*
 * Lands the character on notice tiles in a running game and checks the dialog that opens: its
 * texts and picture, the game stopped beneath it, the return to play on closing, and its removal
 * when the same landing reaches the goal. The tests open a game with abreJogo, enter it with entra
 * and then land through pousaNoAviso, which hands back the dialog it finds on the game layer.
 */
#include "Telas/Tela_Avisos.h"

#include "Jogo/Tile_Aviso_Normais.h"
#include "Jogo/Tile_Aviso_Tempo.h"
#include "Telas/Tela_GameOver.h"
#include "game/telas/overlays_jogo_test.h"

using namespace engine;

namespace {

// Binds the last argument of create, which gives the function the four-parameter signature that
// poeTile takes.
Tile_Base* avisoDosChaos(int l, int c, Sprite* base, Node* trilha) {
    return Tile_Aviso_Normais::create(l, c, base, trilha, "T_02");
}
Tile_Base* avisoDoTempo(int l, int c, Sprite* base, Node* trilha) {
    return Tile_Aviso_Tempo::create(l, c, base, trilha, "T_02");
}

class NoticeInTheGame : public OverlaysNoJogo {
  protected:
    // Lands on a notice tile of that kind one hop down on the right; the dialog it opened.
    Tela_Avisos* pousaNoAviso(Tile_Base* (*cria)(int, int, Sprite*, Node*)) {
        poeTile(1, 2, cria);
        toca(true);
        // Waits for one landing more than counted so far. A failed ASSERT inside esperaPontos
        // leaves only that helper, so the callers still have to check the returned dialog for
        // null.
        esperaPontos(Ex_Pontos_Tiles + 1);
        return aberta<Tela_Avisos>();
    }
};

TEST_F(NoticeInTheGame, ALandingOpensTheTipWithItsPictureOverTheStoppedGame) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    Tela_Avisos* aviso = pousaNoAviso(avisoDosChaos);
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->getTag(), kTagOverlayAtual);
    EXPECT_EQ(aviso->getLocalZOrder(), kZOverlay);
    EXPECT_TRUE(jogo()->isParado());
    EXPECT_EQ(label(aviso, {kTagPainel, 102})->getString(), texto("AVISO_DICA"));
    EXPECT_EQ(label(aviso, {kTagPainel, 103})->getString(), "\n" + texto("AVISO_NORMAIS"));
    // The four grounds stand below the text, which keeps to the top.
    EXPECT_EQ(label(aviso, {kTagPainel, 103})->getVerticalAlignment(), TextVAlignment::Top);
    Node* lugar = findByTags(aviso, {kTagPainel, 104});
    // The place for the picture holds a single node, and the four grounds are the children of that
    // node.
    ASSERT_EQ(lugar->getChildrenCount(), 1u);
    EXPECT_EQ(lugar->getChildren().front()->getChildrenCount(), 4u);

    // The track does not move and taps do nothing while it is shown.
    const float trilha = jogo()->getTrilho()->getPositionY();
    const int linha = player()->getLinha();
    // Lets the slide finish, so the tap meets the dialog at rest.
    stepFrames(kFramesDoSlide);
    toca(false);
    stepSeconds(1.0f);
    EXPECT_EQ(player()->getLinha(), linha);
    EXPECT_EQ(jogo()->getTrilho()->getPositionY(), trilha);
    EXPECT_EQ(aviso->getParent(), jogo());
}

TEST_F(NoticeInTheGame, ATipWithoutAPictureKeepsTheLayoutsAlignment) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    Tela_Avisos* aviso = pousaNoAviso(avisoDoTempo);
    ASSERT_TRUE(aviso);
    EXPECT_EQ(label(aviso, {kTagPainel, 103})->getString(),
              texto("AVISO_TEMPO_1") + "\n" + texto("AVISO_TEMPO_2"));
    EXPECT_EQ(label(aviso, {kTagPainel, 103})->getVerticalAlignment(), TextVAlignment::Center);
    EXPECT_EQ(findByTags(aviso, {kTagPainel, 104})->getChildrenCount(), 0u);
}

TEST_F(NoticeInTheGame, ClosingResumesTheGameWhenThePanelHasLeftNotBefore) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    // The reference keeps the dialog and its panel alive once the game has removed them, so both
    // can still be read below.
    RefPtr<Tela_Avisos> aviso(pousaNoAviso(avisoDosChaos));
    ASSERT_TRUE(aviso);
    stepFrames(kFramesDoSlide);
    Node* painel = aviso->getChildByTag(kTagPainel);
    // Read after the slide, so this is the panel's resting height.
    const float casa = painel->getPositionY();

    tapMember("onFecharClicked");
    // esperaSair counts the frame of the press as 1, so 30 means 29 more steps. It also checks
    // that the game is stopped before each step and running once the dialog has gone.
    EXPECT_EQ(esperaSair(aviso.get()), kFramesDoSlide);
    EXPECT_FLOAT_EQ(painel->getPositionY(), 3 * casa);
    EXPECT_EQ(filhosComTag(kTagOverlayAtual), 0);
    tocaEPula();
}

// A tip open when the landing reaches the goal must not come back over the ended game,
// whether the player closes it during the wait for the end or leaves it open.
TEST_F(NoticeInTheGame, ATipOpenAtTheGoalNeverResumesTheEndedGame) {
    for (const bool fechaNaEspera : {true, false}) {
        SCOPED_TRACE(fechaNaEspera ? "closed while the end waits" : "left open");
        ASSERT_TRUE(abreJogo(0, 2));
        ASSERT_TRUE(entra());
        // One landing short of the goal, so the landing on the notice both opens the tip and
        // decides the game.
        Ex_Pontos_Tiles = meta(2) - 1;
        RefPtr<Tela_Avisos> aviso(pousaNoAviso(avisoDosChaos));
        ASSERT_TRUE(aviso);
        ASSERT_TRUE(jogo()->isMetaAtingida());
        if (fechaNaEspera) {
            stepFrames(kFramesDoSlide);
            tapMember("onFecharClicked");
        }
        // Whichever way the tip went, the game-over panel must now be the one current overlay,
        // with none pushed aside that could come back when it closes.
        stepSeconds(1.2f);
        EXPECT_EQ(aviso->getParent(), nullptr);
        EXPECT_TRUE(jogo()->isParado());
        ASSERT_EQ(quantasAbertas<Tela_GameOver>(), 1);
        EXPECT_EQ(filhosComTag(kTagOverlayAtual), 1);
        EXPECT_EQ(filhosComTag(kTagOverlayAfastado), 0);
        EXPECT_EQ(aberta<Tela_GameOver>()->getTag(), kTagOverlayAtual);
        tocaSemPular();
    }
}

}  // namespace
