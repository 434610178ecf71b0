/*
 * Drives the overlay that a present opens when its draw gives a boot, from its entry over the
 * stopped game to the close that lets play go on. ganhaBota() fixes the draw, shows a present and
 * returns the overlay, and the tests then read it through panel tags, z-orders and stepped frames.
 * The boot won is looked up in Configs and compared with its Ex_Itens entry, which one test edits
 * before the overlay opens. The last test gets its present by landing on a tile instead, so that
 * the game ends under the overlay.
 */
#include "Telas/Tela_New_Item.h"

#include "Jogo/Tile_Presente.h"
#include "Telas/Tela_GameOver.h"
#include "VisibleArea.h"
#include "engine/timeline_animation.h"
#include "engine/timeline_part.h"
#include "game/telas/overlays_jogo_test.h"

using namespace engine;

namespace {

constexpr int kSorteioDaBota = 3;
constexpr int kZTile = 1;
constexpr int kZBota = 10;

// Has the shape poeTile expects of a tile factory, so a test can put a present at a chosen place
// on the board.
Tile_Base* presente(int l, int c, Sprite* base, Node* trilha) {
    return Tile_Presente::create(l, c, base, trilha, "T_02");
}

class WonBootInTheGame : public OverlaysNoJogo {
  protected:
    // A present in a normal phase whose draw gives a boot; the overlay it opened.
    Tela_New_Item* ganhaBota() {
        if (!abreJogo(0, 2) || !entra())
            return nullptr;
        // The draw has to be fixed before exibePresente(), which uses it up while it opens the
        // overlay. A null return means the game did not open or start, so callers assert the
        // pointer before using it.
        sorteioDaProximaVez(2, kSorteioDaBota);
        jogo()->exibePresente();
        return aberta<Tela_New_Item>();
    }
    // The boot the present gave: the only one held.
    static int botaGanha() {
        // Which boot comes out is not known beforehand, so the stored quantities are searched for
        // the first that is exactly 1. Ids start at 1, which leaves 0 free to mean that none was
        // found.
        for (int bota = 1; bota < static_cast<int>(Ex_Itens.size()); ++bota) {
            if (Configs::bd_getBotaQuantidade(bota) == 1)
                return bota;
        }
        return 0;
    }
    // The picture of the demonstration at that z-order, or null.
    static Sprite* naDemonstracao(const Node* tela, int z) {
        for (Node* filho : findByTags(tela, {kTagPainel, 50})->getChildren()) {
            // The first child at that z-order decides: if it is not a Sprite the cast gives null,
            // and later children are not tried.
            if (filho->getLocalZOrder() == z)
                return dynamic_cast<Sprite*>(filho);
        }
        return nullptr;
    }
};

TEST_F(WonBootInTheGame, APresentOpensItUntaggedWithTheBootOnItsTile) {
    Tela_New_Item* tela = ganhaBota();
    ASSERT_TRUE(tela);
    const int bota = botaGanha();
    ASSERT_GT(bota, 0);
    EXPECT_EQ(valueAt(Ex_Itens, bota)["QUANTIDADE"].asInt(), 1);
    EXPECT_EQ(Tela_New_Item::getInstance(), tela);
    Node* holder = tela->getParent();
    EXPECT_EQ(holder->getParent(), jogo());
    EXPECT_EQ(holder->getTag(), Node::kNoTag);
    EXPECT_EQ(holder->getLocalZOrder(), kZOverlay);
    // With the holder untagged, a search by the current overlay's tag must find nothing, although
    // the overlay is on screen and the game is stopped.
    EXPECT_EQ(filhosComTag(kTagOverlayAtual), 0);
    EXPECT_TRUE(jogo()->isParado());

    const Value entrada = valueAt(Ex_Itens, bota);
    EXPECT_EQ(label(tela, {kTagPainel, 1})->getString(), texto("ITENS_TITULO"));
    EXPECT_EQ(label(tela, {kTagPainel, 1})->getOutlineWidth(), 4);
    EXPECT_EQ(label(tela, {kTagPainel, 2})->getString(), texto(entrada["NOME"].asString().c_str()));
    EXPECT_EQ(label(tela, {kTagPainel, 3})->getString(),
              texto(entrada["EFEITO"].asString().c_str()));
    // The boot's picture comes from the player's own character.
    Sprite* desenho = naDemonstracao(tela, kZBota);
    ASSERT_TRUE(desenho);
    TimelinePart* parte = jogo()->get_Gaf_Sprite()->getPart(entrada["SPRITE"].asString());
    EXPECT_EQ(desenho->getSpriteFrame(), parte->getSpriteFrame());
    EXPECT_EQ(desenho->getPosition(), (Vec2{0, 40}));
    EXPECT_FLOAT_EQ(desenho->getScale(), 1.2f);
    EXPECT_TRUE(naDemonstracao(tela, kZTile));

    // In from the right while the dimmer fades in.
    Node* painel = tela->getChildByTag(kTagPainel);
    // With the centre at x 270 the panel starts at 810, and the slide brings it back to 270.
    EXPECT_FLOAT_EQ(painel->getPositionX(), 3 * VisibleArea::centre().x);
    stepFrames(kFramesDoSlide);
    EXPECT_EQ(painel->getPosition(), VisibleArea::centre());
    EXPECT_EQ(dynamic_cast<LayerColor*>(tela->getChildByTag(kTagMascara))->getOpacity(), 100);
}

TEST_F(WonBootInTheGame, ABootMissingFromTheAnimationStandsAsTheCharactersOwnFoot) {
    // The draw picks the boot, so each entry from 1 on gets a part name the animation lacks. This
    // has to come before ganhaBota(), because the overlay chooses its picture as it opens.
    for (int bota = 1; bota < static_cast<int>(Ex_Itens.size()); ++bota)
        Ex_Itens[bota].asValueMap()["SPRITE"] = "BOTA_QUE_NAO_HA";
    Tela_New_Item* tela = ganhaBota();
    ASSERT_TRUE(tela);
    Sprite* desenho = naDemonstracao(tela, kZBota);
    ASSERT_TRUE(desenho);
    EXPECT_EQ(desenho->getSpriteFrame(),
              jogo()->get_Gaf_Sprite()->getPart("PE_00")->getSpriteFrame());
}

TEST_F(WonBootInTheGame, SelectAndCloseResumeOnceThePanelHasLeftAndChooseNothing) {
    for (const char* botao : {"onSelectClicked", "onFecharClicked"}) {
        SCOPED_TRACE(botao);
        Tela_New_Item* tela = ganhaBota();
        ASSERT_TRUE(tela);
        // Holding a reference keeps the node readable after the overlay has left, so that its
        // missing parent can be checked.
        const RefPtr<Node> holder(tela->getParent());
        stepSeconds(1.0f);
        tapMember(botao);
        EXPECT_EQ(esperaSair(tela), kFramesDoSlide);
        // -1 means no boot is chosen: winning one adds to the quantity held but does not put it
        // on.
        EXPECT_EQ(Configs::bd_getBotaEscolhida(), -1);
        EXPECT_EQ(quantasAbertas<Tela_New_Item>(), 0);
        EXPECT_EQ(holder->getParent(), nullptr) << "its holder goes with it";
        tocaEPula();
    }
}

TEST_F(WonBootInTheGame, ACloseButtonOfAnotherTagOnlyFadesTheDimmer) {
    Tela_New_Item* tela = ganhaBota();
    ASSERT_TRUE(tela);
    stepSeconds(1.0f);
    RefPtr<PushButton> outro(PushButton::create());
    // The handler tells buttons apart by tag. With 7 the dimmer fades to 0, but the panel stays at
    // the centre and the game stays stopped.
    outro->setTag(7);
    tela->onFecharClicked(outro.get(), ControlEvent::TouchUpInside);
    stepSeconds(1.0f);
    EXPECT_EQ(dynamic_cast<LayerColor*>(tela->getChildByTag(kTagMascara))->getOpacity(), 0);
    EXPECT_EQ(tela->getChildByTag(kTagPainel)->getPosition(), VisibleArea::centre());
    EXPECT_TRUE(jogo()->isParado());
}

// A present whose landing also reaches the goal: the game ends under the overlay, and closing
// the overlay afterwards does not bring the ended game back.
TEST_F(WonBootInTheGame, ClosingItAfterTheGameHasEndedDoesNotResume) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    // One point short of the goal, so the single landing on the present both opens the overlay and
    // completes the phase.
    Ex_Pontos_Tiles = meta(2) - 1;
    poeTile(1, 2, presente);
    sorteioDaProximaVez(2, kSorteioDaBota);
    toca(true);
    esperaPontos(meta(2));
    Tela_New_Item* tela = aberta<Tela_New_Item>();
    ASSERT_TRUE(tela);
    RefPtr<Tela_New_Item> segura(tela);
    stepSeconds(1.1f);
    ASSERT_EQ(quantasAbertas<Tela_GameOver>(), 1);
    // The handler is called directly with no sender, so it has to work without reading the button.
    tela->onSelectClicked(nullptr, ControlEvent::TouchUpInside);
    stepSeconds(1.0f);
    EXPECT_EQ(tela->getParent(), nullptr);
    EXPECT_TRUE(jogo()->isParado());
    EXPECT_EQ(aberta<Tela_GameOver>()->getTag(), kTagOverlayAtual);
    tocaSemPular();
}

}  // namespace
