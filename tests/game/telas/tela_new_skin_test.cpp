/*
 * Drives the overlay that a present opens when it gives a character, and the preview that plays
 * inside it. ganhaPersonagem() enters the prize phase, fixes the draw and returns the overlay;
 * from there the tests either use the prize, close the panel or press during the entry. Two
 * animations are in play, the preview's own and the player's, and vestidoComo() tells which
 * character either one is dressed as. Timing is counted in frames of the slide, since the particle
 * burst depends on the panel reaching its place.
 */
#include "Telas/Tela_New_Skin.h"

#include "engine/particle_system.h"
#include "engine/timeline_part.h"
#include "game/telas/overlays_jogo_test.h"

using namespace engine;

namespace {

// World 0's prize button opens a bonus phase whose present gives character 2.
constexpr int kBotaoPremio = 9;
// The draw and the character id are different numbers: a draw of 1 gives character 2.
constexpr int kPremio = 2;
constexpr int kPersonagemDoPremio = 1;

bool vestidoComo(TimelineAnimation* animacao, int personagem) {
    const ValueMap entrada = valueAt(Ex_Skins, format("%d", personagem).c_str()).asValueMap();
    const std::string cabeca = valueAt(entrada, "CABECA").asString();
    // An animation counts as dressed when its CABECA part shows the same frame as the part named
    // in the character's entry. Just the head is compared, so a wrong body would go unnoticed
    // here.
    return animacao->getPart("CABECA")->getSpriteFrame() ==
           animacao->getPart(cabeca)->getSpriteFrame();
}

int particulas(const Node* no) {
    // The node itself counts as well as everything below it, so a burst is found wherever in the
    // overlay it was attached.
    int n = dynamic_cast<const ParticleSystem*>(no) ? 1 : 0;
    for (const Node* filho : no->getChildren())
        n += particulas(filho);
    return n;
}

class WonCharacterInTheGame : public OverlaysNoJogo {
  protected:
    // A present in the prize phase that draws the character; the overlay it opened.
    Tela_New_Skin* ganhaPersonagem() {
        if (!abreJogo(0, kBotaoPremio) || !entra())
            return nullptr;
        // Fixed before exibePresente(), which takes the draw. If the game did not open, null is
        // returned before any draw is set.
        sorteioDaProximaVez(1, kPersonagemDoPremio);
        jogo()->exibePresente();
        return aberta<Tela_New_Skin>();
    }
};

TEST_F(WonCharacterInTheGame, APresentOpensItUntaggedOverTheStoppedGameWithItsOwnPreview) {
    Tela_New_Skin* tela = ganhaPersonagem();
    ASSERT_TRUE(tela);
    EXPECT_TRUE(Configs::bd_getPersonagemLiberado(kPremio));
    EXPECT_EQ(Tela_New_Skin::getInstance(), tela);
    Node* holder = tela->getParent();
    EXPECT_EQ(holder->getParent(), jogo());
    EXPECT_EQ(holder->getTag(), Node::kNoTag);
    EXPECT_EQ(holder->getLocalZOrder(), kZOverlay);
    EXPECT_EQ(filhosComTag(kTagOverlayAtual), 0);
    EXPECT_TRUE(jogo()->isParado());

    EXPECT_EQ(label(tela, {kTagPainel, 1})->getString(), texto("AVISO_PERSONAGEM"));
    EXPECT_EQ(label(tela, {kTagPainel, 2})->getString(), "Lilly");
    EXPECT_EQ(label(tela, {kTagPainel, 3})->getString(), texto("AVISO_PERSON_01"));
    // Its own character, not the player's, dressed as the prize and jumping in the spot.
    TimelineAnimation* preview = tela->getPersonagem();
    ASSERT_TRUE(preview);
    EXPECT_NE(preview, jogo()->get_Gaf_Sprite());
    EXPECT_TRUE(vestidoComo(preview, kPremio));
    EXPECT_EQ(preview->getSequenceName(), "Pulando");
    EXPECT_EQ(preview->getPart("GRAMA")->getSpriteFrame(),
              preview->getPart("F_00")->getSpriteFrame());
    // The preview stands in a holder of its own, and it is that holder which sits in the panel's
    // node 50.
    EXPECT_EQ(preview->getParent()->getParent(), findByTags(tela, {kTagPainel, 50}));

    // In from the right; the particles burst as the panel arrives.
    Node* painel = tela->getChildByTag(kTagPainel);
    EXPECT_FLOAT_EQ(painel->getPositionX(), 3 * 270.0f);
    // One frame before the end of the slide there is no burst yet; the next frame brings both the
    // arrival at 270 and the particles.
    stepFrames(kFramesDoSlide - 1);
    EXPECT_EQ(particulas(tela), 0);
    stepFrames(1);
    EXPECT_FLOAT_EQ(painel->getPositionX(), 270.0f);
    EXPECT_EQ(particulas(tela), 1);
}

TEST_F(WonCharacterInTheGame, UseItNowStoresItAndDressesThePlayerAtOnceThenPlayResumes) {
    LembraOFlush* loja = lembraFlush();
    Configs::SetaSkins();
    Tela_New_Skin* tela = ganhaPersonagem();
    ASSERT_TRUE(tela);
    const RefPtr<Node> holder(tela->getParent());
    // The player must still be dressed as character 1 here, or the later check for the prize would
    // prove nothing.
    ASSERT_TRUE(vestidoComo(jogo()->get_Gaf_Sprite(), 1));
    stepSeconds(1.0f);
    tapMember("onEscolherClicked");
    EXPECT_EQ(Configs::bd_getPersonagemEscolhido(), kPremio);
    // Comparing what was flushed with the current values shows that the choice reached storage and
    // was not just set in memory.
    EXPECT_EQ(loja->gravado, loja->values());
    // Dressed while the panel is still leaving.
    EXPECT_TRUE(vestidoComo(jogo()->get_Gaf_Sprite(), kPremio));
    EXPECT_EQ(esperaSair(tela), kFramesDoSlide);
    // Its holder goes with it.
    EXPECT_EQ(quantasAbertas<Tela_New_Skin>(), 0);
    EXPECT_EQ(holder->getParent(), nullptr);
    tocaEPula();
}

TEST_F(WonCharacterInTheGame, CloseKeepsTheChosenCharacterAndResumes) {
    Tela_New_Skin* tela = ganhaPersonagem();
    ASSERT_TRUE(tela);
    stepSeconds(1.0f);
    tapMember("onFecharClicked");
    EXPECT_EQ(esperaSair(tela), kFramesDoSlide);
    // Closing refuses the outfit, not the prize: character 1 stays chosen while character 2 stays
    // unlocked.
    EXPECT_EQ(Configs::bd_getPersonagemEscolhido(), 1);
    EXPECT_TRUE(vestidoComo(jogo()->get_Gaf_Sprite(), 1));
    EXPECT_TRUE(Configs::bd_getPersonagemLiberado(kPremio));
}

TEST_F(WonCharacterInTheGame, APressDuringTheEntryLeavesAtOnceWithoutTheBurst) {
    Tela_New_Skin* tela = ganhaPersonagem();
    ASSERT_TRUE(tela);
    // Keeps the overlay, and with it the panel pointer, alive past the removal, because the
    // panel's last position is read at the end.
    RefPtr<Tela_New_Skin> segura(tela);
    stepFrames(10);
    Node* painel = tela->getChildByTag(kTagPainel);
    const float x = painel->getPositionX();
    ASSERT_GT(x, 270.0f);
    tapMember("onFecharClicked");
    // A second press while it leaves changes nothing.
    stepFrames(5);
    tapMember("onFecharClicked");
    // Six frames fewer than after a single press: five were stepped above and one passes with the
    // second press. Had that press restarted the exit, the full count would be needed again.
    EXPECT_EQ(esperaSair(tela), kFramesDoSlide - 6);
    EXPECT_EQ(particulas(tela), 0);
    // It left from where the first press found it.
    EXPECT_FLOAT_EQ(painel->getPositionX(), -3 * x);
}

// The opening "Pulando" lasts three passes, the one already running and those after ends 1 and 2.
// Later on it lasts two. The cycle is 22 ends long, so end 23 gives "Pulando" again and end 25
// gives "Nada", as end 3 did.
TEST_F(WonCharacterInTheGame, ThePreviewCyclesThroughItsSequences) {
    Tela_New_Skin* tela = ganhaPersonagem();
    ASSERT_TRUE(tela);
    TimelineAnimation* preview = tela->getPersonagem();
    // The sequence that plays after each end of a pass, from the first "Pulando" on.
    const std::vector<std::string> depois = {"Pulando", "Pulando", "Nada",    "Nada",    "Caindo",
                                             "Caindo",  "Start_1", "Start_1", "Start_1", "Start_1",
                                             "Start_2", "Start_2", "Start_2", "Start_2", "Start_3",
                                             "Start_3", "Start_3", "Start_3", "Start_4", "Start_4",
                                             "Start_4", "Start_4", "Pulando", "Pulando", "Nada"};
    for (size_t fim = 0; fim < depois.size(); ++fim) {
        // The end is reported by hand and no frame is stepped in the loop, so the animation cannot
        // add ends of its own to the count.
        tela->onSequenceEnded(preview, preview->getSequenceName());
        ASSERT_EQ(preview->getSequenceName(), depois[fim]) << "end " << fim + 1;
        EXPECT_TRUE(preview->isLooped());
        // The speed must change along with the sequence; it comes from the Ex_Animacoes entry of
        // the same name.
        EXPECT_EQ(preview->getFps(),
                  static_cast<unsigned>(valueAt(Ex_Animacoes, depois[fim].c_str()).asInt()));
    }
}

}  // namespace
