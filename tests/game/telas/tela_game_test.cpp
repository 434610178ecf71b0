/*
 * Drives a whole game scene through the JogoTest fixture and checks how games start, pause, end
 * and get stored. Most tests open a game with abreJogo, let the character in with entra, place
 * known tiles with poeTile, then tap and step frames until the scene reaches the state under test.
 * What happened is read back from several places: the scene, the Ex_ globals, the recorded
 * overlays, the logs and the settings store. Those globals and records outlive a single game, so
 * tests that loop over cases clear the parts their checks depend on before opening the next one.
 * Order matters throughout: a tile must be in place before the tap that lands on it, and stored
 * boots before the game opens.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <optional>

#include "Jogo/Tile_Areia.h"
#include "Jogo/Tile_Aviso_Normais.h"
#include "Jogo/Tile_Buraco.h"
#include "Jogo/Tile_Lava.h"
#include "Jogo/Tile_Normal.h"
#include "VisibleArea.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/push_button.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/sprite_frame_cache.h"
#include "engine/timeline_animation.h"
#include "game/telas/jogo_test.h"
#include "support/temp_assets.h"

using namespace engine;

namespace {

// The store key "BOTA_3_QUANTIDADE" read further down spells out this number, so the two must
// change together.
constexpr int kBota = 3;
// Not zero, so that a total of 30 plus the game's points shows that an end adds to the stored
// stars instead of overwriting them.
constexpr int kEstrelasGuardadas = 30;

// Ends are checked against the language table by key, so the tests hold whatever wording the table
// has.
std::string texto(const char* chave) {
    return valueAt(Ex_Idioma, chave).asString();
}

// True when the boxes share no area. Edges that touch count as apart because of the <=: a box from
// x 0 to 10 and another starting at x 10 pass, while one starting at 9 must clear the first
// vertically instead.
bool separados(const Rect& a, const Rect& b) {
    return a.origin.x + a.size.width <= b.origin.x || b.origin.x + b.size.width <= a.origin.x ||
           a.origin.y + a.size.height <= b.origin.y || b.origin.y + b.size.height <= a.origin.y;
}

// A node's position is in its parent's space, so the parent does the conversion. The node must
// therefore be attached: one without a parent would dereference null here.
float alturaNoMundo(const Node* no) {
    return no->getParent()->convertToWorldSpace(no->getPosition()).y;
}

// The landings a phase asks for, as an int so that it compares directly with Ex_Pontos_Tiles and
// can bound a loop of hops.
int meta(int fase) {
    return static_cast<int>(Configs::getPontosPassarDeFase(fase));
}

constexpr const char* kAnimacaoDoPersonagem = "res/Gaf-Personagem.gaf";

}  // namespace

// Adds to JogoTest the bounded waits, lookups and store set-up that the scene tests share. The
// waits step frames until a state is reached, so a test need not know the exact length of a hop or
// a fall.
class GameScene : public JogoTest {
  protected:
    // Steps until the character lands (the landing count reaches `pontos`) or a limit passes.
    void esperaPontos(int pontos) {
        // The limit of 120 frames turns a landing that does not come into a failure instead of an
        // endless loop.
        for (int frame = 0; frame < 120 && Ex_Pontos_Tiles < pontos; ++frame)
            stepFrames(1);
        // Equality also catches a landing counted twice. A fatal assertion in a helper returns
        // from the helper alone, so the calling test still runs its next lines.
        ASSERT_EQ(Ex_Pontos_Tiles, pontos);
    }
    // Steps until the game asks for its end, within a limit.
    void esperaFim() {
        // A longer limit than for a landing, since some callers wait here while the track carries
        // a standing character up to the top line.
        for (int frame = 0; frame < 600 && !jogo()->isTerminado(); ++frame)
            stepFrames(1);
        ASSERT_TRUE(jogo()->isTerminado());
    }
    // Null when the member is missing or is no PushButton. The pause tests rely on this, taking
    // the result as a yes or no on whether the button exists at the moment.
    PushButton* botao(const char* nome) { return dynamic_cast<PushButton*>(member(nome)); }
    ProgressBar* barra() {
        // The bar is looked for by name among the grandchildren of the scene, not through a
        // member. If it moves to another depth this returns null, which callers dereference.
        for (Node* no : jogo()->getChildren()) {
            for (Node* filho : no->getChildren()) {
                if (filho->getName() == "TIMERBAR")
                    return dynamic_cast<ProgressBar*>(filho);
            }
        }
        return nullptr;
    }
    std::string placar() {
        return dynamic_cast<Label*>(jogo()->getMembro("_label_1"))->getString();
    }
    // The game-over panel opened, which must be the only one; none (a failure) otherwise, and
    // the caller stops.
    std::optional<OverlayAberto> unicoGameOver() {
        // A fatal assertion needs a function returning void, so the failure is added by hand and
        // an empty optional handed back. Callers must check it with ASSERT_TRUE before reading the
        // panel.
        const auto paineis = abertos("gameover");
        if (paineis.size() != 1) {
            ADD_FAILURE() << paineis.size() << " game-over panels opened";
            return std::nullopt;
        }
        return paineis.front();
    }
    // The player quits: the shell ends the running scene with no other after it. The stage is
    // then set again for another game.
    void saiDoJogo() {
        // The test that quits goes on to open another game in its next pass, so the width and the
        // sprite frames have to be in place again before this returns.
        director().reset();
        setDesignWidth(540);
        SpriteFrameCache::instance().addSpriteFramesWithFile("Imagens/Game.plist");
    }
    // A fresh store, as on a first start.
    static void limpaGuardados() { Services::setSettings(std::make_unique<MemorySettingsStore>()); }
    // SetaItens comes after both writes, since the tests expect Ex_Itens to show the stored count
    // as well. Call this before abreJogo, so the game starts with the boot chosen.
    void guardaBota(int bota, int quantidade) {
        Configs::bd_setBotaQuantidade(bota, quantidade);
        Configs::bd_setBotaEscolhida(bota);
        Configs::SetaItens();
    }
};

TEST_F(GameScene, PhaseKindFromTheCatalogueAndTheButton) {
    struct Caso {
        int nivel, botao;
        Tela_Game::TipoFase tipo;
        const char* log;
    };
    // Level 0 with button 2 is a normal phase and with button 9 a bonus one, so the button alone
    // can decide. Buttons 8 and 9 mark the border between the catalogue's phases and the prizes.
    const Caso casos[] = {
        {0, 1, Tela_Game::kTutorial, "ESTOU EM UM TUTORIAL"},
        {0, 2, Tela_Game::kNormal, "ESTOU EM NORMAL"},
        {0, 7, Tela_Game::kEndless, "ESTOU EM UM ENDLESS"},
        // Phase 8 is never a bonus phase: its kind comes from the catalogue.
        {0, 8, Tela_Game::kEndless, "ESTOU EM UM ENDLESS"},
        {3, 2, Tela_Game::kNormal, "ESTOU EM NORMAL"},
        // Prize buttons always start bonus phases.
        {0, 9, Tela_Game::kBonus, "ESTOU EM BONUS"},
        {2, 11, Tela_Game::kBonus, "ESTOU EM BONUS"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.nivel << "/" << caso.botao);
        // Without this, a line logged by an earlier case could satisfy the check: three of the
        // cases expect text that another case also logs.
        logs.clear();
        ASSERT_TRUE(abreJogo(caso.nivel, caso.botao));
        EXPECT_EQ(jogo()->getFaseTipo(), caso.tipo);
        EXPECT_TRUE(logs.contains(caso.log));
    }
}

TEST_F(GameScene, ANormalPhasePlayedToItsGoalIsWonAndStored) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaJogo);
    EXPECT_EQ(placar(), "0");
    const int objetivo = meta(2);
    // Hops one landing at a time instead of setting the counter, so the count is earned from 0 up
    // to the goal.
    for (int pulo = 1; pulo <= objetivo; ++pulo)
        ASSERT_TRUE(pula()) << "hop " << pulo;

    // The landing that reaches the goal stops the game at once.
    EXPECT_TRUE(jogo()->isMetaAtingida());
    EXPECT_TRUE(jogo()->isParado());
    // Taken before the tap, to show that a tap after the goal moves him nowhere.
    const int linha = player()->getLinha();
    toca(true);
    // Splits the wait before the panel in two: after half a second nothing may have opened, and
    // after the second half, below, the panel must be there.
    stepSeconds(0.5f);
    EXPECT_EQ(player()->getLinha(), linha);
    EXPECT_TRUE(abertos("gameover").empty());
    EXPECT_FLOAT_EQ(barra()->getPercentage(), 100.0f);

    stepSeconds(0.5f);
    const auto painel = unicoGameOver();
    ASSERT_TRUE(painel);
    // The expected score is the total on display, not the goal, because points beyond the landings
    // may be in it. That is why it is checked as at least the goal.
    const int pontos = jogo()->getTotalMostrado();
    EXPECT_TRUE(painel->ganhou);
    EXPECT_EQ(painel->pontos, pontos);
    EXPECT_GE(pontos, objetivo);
    EXPECT_EQ(painel->no->getParent(), jogo());
    EXPECT_EQ(painel->no->getTag(), kTagOverlayAtual);
    EXPECT_EQ(painel->no->getLocalZOrder(), kZOverlay);
    EXPECT_EQ(placar(), std::to_string(pontos));
    EXPECT_EQ(Ex_GameOver_Titulo, texto("WIN_TITULO"));
    EXPECT_EQ(Ex_GameOver_Label, texto("WIN_TEXTO1"));
    EXPECT_EQ(Configs::bd_getEstrelas(), pontos);
    EXPECT_EQ(Configs::bd_getPontosFase(2), pontos);
    // A finished game counts as one play, even though both its start and its end went through the
    // store.
    EXPECT_EQ(Configs::bd_getQuantidadeJogadas(), 1);
}

TEST_F(GameScene, HazardLandingsEndTheGameLost) {
    struct Caso {
        const char* nome;
        // A pointer to the tile factory lets one loop place tiles of different classes; each entry
        // is an instance of the criaTile template.
        Tile_Base* (*cria)(int, int, Sprite*, Node*);
        const char* textoFim;
        bool queima;
    };
    const Caso casos[] = {
        {"hole", criaTile<Tile_Buraco>, "OVER_TEXTO_BURACO", false},
        {"quicksand", criaTile<Tile_Areia>, "OVER_TEXTO_BURACO", false},
        {"lava", criaTile<Tile_Lava>, "OVER_TEXTO_LAVA", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The recorded overlays pile up across passes. Left in place, the first pass's panel would
        // make unicoGameOver count two in the second.
        overlays.clear();
        // The checks below expect exactly 1 star and a best of 1, which holds only if the previous
        // pass left nothing in the store.
        limpaGuardados();
        ASSERT_TRUE(abreJogo(0, 2));
        ASSERT_TRUE(entra());
        // Row 1, column 2 is where the first hop to the right lands, so the hazard has to be there
        // before the tap.
        Tile_Base* perigo = poeTile(1, 2, caso.cria);
        ASSERT_TRUE(perigo);
        toca(true);
        esperaPontos(1);

        EXPECT_TRUE(jogo()->isParado());
        EXPECT_EQ(player()->get_Gaf_Sprite()->getSequenceName(), "Caindo");
        // Behind his own row, so the rows below cover him.
        EXPECT_EQ(player()->getHolder()->getLocalZOrder(), perigo->getLocalZOrder());
        // The landing position, read before the fall has run. The fall is then measured from it: 5
        // units down in lava, 200 into a hole or quicksand.
        const Vec2 pouso = player()->getHolder()->getPosition();
        // Long enough for the fall and the panel after it. The extra frame lets whatever falls due
        // at the very end of the wait take effect.
        stepSeconds(0.7f);
        stepFrames(1);

        const auto painel = unicoGameOver();
        ASSERT_TRUE(painel);
        EXPECT_FALSE(painel->ganhou);
        // The hazard itself counts as a landing, so one hop onto it scores 1 and not 0.
        EXPECT_EQ(painel->pontos, 1);
        EXPECT_EQ(Ex_GameOver_Titulo, texto("OVER_TITULO"));
        EXPECT_EQ(Ex_GameOver_Label, texto(caso.textoFim));
        if (caso.queima) {
            EXPECT_EQ(player()->get_Gaf_Sprite()->getColor(), (Color3B{255, 0, 0}));
            EXPECT_FLOAT_EQ(player()->getHolder()->getPositionY(), pouso.y - 5.0f);
        } else {
            EXPECT_FLOAT_EQ(player()->getHolder()->getPositionY(), pouso.y - 200.0f);
        }
        EXPECT_EQ(Configs::bd_getEstrelas(), 1);
        EXPECT_EQ(Configs::bd_getPontosFase(2), 1);
        // Nothing resumes an ended game.
        toca(false);
        // Gives the tap just made time to turn into a hop and a landing, or into a second panel,
        // before checking that neither came.
        stepSeconds(0.6f);
        EXPECT_EQ(Ex_Pontos_Tiles, 1);
        EXPECT_EQ(abertos("gameover").size(), 1u);
    }
}

TEST_F(GameScene, TheTopLineKnocksTheCharacterDownOnlyWhenTheOptionIsOn) {
    for (bool derruba : {true, false}) {
        SCOPED_TRACE(derruba);
        overlays.clear();
        limpaGuardados();
        // Set before the game opens, so the game starts with the option in its tested state.
        Configs::bd_setMontanhaDerruba(derruba);
        ASSERT_TRUE(abreJogo(0, 2));
        ASSERT_TRUE(entra());
        // Height of the top line in world units, read while he still stands at the start, as the
        // world height below is compared with it.
        const float linhaTopo = player()->getLinhaTopo();
        ASSERT_TRUE(pula());
        // He stands still on row 1 while the track lifts it to the top line.
        stepSeconds(2.0f);
        // With the option off, the track has to stop and hold him at the line. The unchanged
        // height over a further second shows the halt, and the next hop shows that the game still
        // takes taps.
        if (!derruba) {
            EXPECT_FALSE(jogo()->isTerminado());
            const float y = jogo()->getTrilho()->getPositionY();
            stepSeconds(1.0f);
            EXPECT_FLOAT_EQ(jogo()->getTrilho()->getPositionY(), y);
            // Rounding allows for the fraction of a unit by which the track may stop short of the
            // line.
            EXPECT_GE(std::round(alturaNoMundo(player()->getHolder())), linhaTopo);
            ASSERT_TRUE(pula());
            EXPECT_EQ(Ex_Pontos_Tiles, 2);
            continue;
        }
        EXPECT_TRUE(jogo()->isTerminado());
        EXPECT_EQ(Ex_GameOver_Label, texto("OVER_TEXTO_QUEDA"));
        EXPECT_TRUE(botao("_btn_play")->isVisible());
        // Passes either when the pause button is gone or when it exists but is hidden.
        EXPECT_FALSE(botao("_btn_pause") && botao("_btn_pause")->isVisible());
        // The row he stood on left the track with him.
        EXPECT_EQ(procuraLinhaGrid(1), nullptr);
        stepSeconds(0.7f);
        const auto painel = unicoGameOver();
        ASSERT_TRUE(painel);
        EXPECT_FALSE(painel->ganhou);
        EXPECT_EQ(painel->pontos, 1);
        EXPECT_EQ(Configs::bd_getEstrelas(), 1);
    }
}

TEST_F(GameScene, ABonusPhasePlaysOnPastItsGoalAndStoresStarsOnly) {
    ASSERT_TRUE(abreJogo(0, 9));
    ASSERT_TRUE(entra());
    ASSERT_EQ(jogo()->getFaseTipo(), Tela_Game::kBonus);
    // Setting the counter one short saves playing the whole phase. With a goal of 20, say, it
    // becomes 19 and the hop below makes it 20.
    Ex_Pontos_Tiles = meta(9) - 1;
    stepFrames(1);
    ASSERT_TRUE(pula());
    EXPECT_TRUE(jogo()->isMetaAtingida());
    // Unlike a normal phase, which stops at this landing, a bonus phase must still accept the four
    // hops that follow.
    EXPECT_FALSE(jogo()->isParado());
    for (int pulo = 0; pulo < 4; ++pulo)
        ASSERT_TRUE(pula());
    // The presents are let in once, however long the phase goes on.
    int liberacoes = 0;
    // The entry of the presents leaves a log line naming phase and level, so counting those lines
    // tells how often it ran.
    for (const std::string& linha : logs.lines())
        liberacoes += linha.find("_Game_Fase 9, _Game_Nivel 0") != std::string::npos ? 1 : 0;
    EXPECT_EQ(liberacoes, 1);

    // Right is taken when there is a target on that side, left otherwise. At the track's edge one
    // side has none, and the hole must go where the tap will lead.
    const bool direita = alvo(*player(), true) != nullptr;
    const Player& p = *player();
    poeTile(p.getLinha() + 1, alvo(p, direita)->getColuna(), criaTile<Tile_Buraco>);
    // Worked out before the hop: landings so far, plus 1 for the landing on the hole, plus the
    // bonus points already won.
    const int pontos = Ex_Pontos_Tiles + 1 + jogo()->getPontosBonus();
    toca(direita);
    esperaFim();
    stepSeconds(0.8f);
    const auto painel = unicoGameOver();
    ASSERT_TRUE(painel);
    // Falling ends the phase but does not lose it, because the goal had been reached before.
    EXPECT_TRUE(painel->ganhou);
    EXPECT_EQ(painel->pontos, pontos);
    EXPECT_EQ(Ex_GameOver_Titulo, texto("WIN_TITULO"));
    EXPECT_EQ(Ex_GameOver_Label, texto("WIN_TEXTO1"));
    EXPECT_EQ(Configs::bd_getEstrelas(), pontos);
    // The points go to the stars alone, so the best score of phase 9 stays at 0 in spite of the
    // win.
    EXPECT_EQ(Configs::bd_getPontosFase(9), 0);
}

TEST_F(GameScene, TheBackKeyLeavesForTheMenuStoringNothing) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    ASSERT_TRUE(pula());
    // A menu that cannot be built leaves the game as it was.
    auto menuDeTeste = Tela_Game::telas().menu;
    // Stands in for a menu that fails to build. The table of screens outlives this game, so the
    // working entry is kept above and put back before the second press, which needs it.
    Tela_Game::telas().menu = [] { return static_cast<Scene*>(nullptr); };
    pressBack();
    EXPECT_FALSE(jogo()->isTerminado());
    Tela_Game::telas().menu = menuDeTeste;

    // Late in the hop, so it would land during the fade unless the game stopped first.
    toca(ladoLivre());
    // Leaves the hop unfinished but near its landing, so the 0.6 seconds of the fade would be
    // ample time for it to score.
    stepFrames(25);
    pressBack();
    stepSeconds(0.6f);
    EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaMenu);
    // The hop in flight never landed.
    EXPECT_EQ(Ex_Pontos_Tiles, 1);
    EXPECT_EQ(Configs::bd_getEstrelas(), 0);
    EXPECT_EQ(Configs::bd_getPontosFase(2), 0);
    // The play is counted although nothing else of the game is stored, so the count does not
    // depend on reaching an end.
    EXPECT_EQ(Configs::bd_getQuantidadeJogadas(), 1);
    EXPECT_TRUE(abertos("gameover").empty());
}

// Leaving between an end and its panel (the wait after the goal, the fall) keeps that end, as
// its panel would have: stars, the phase's best (which unlocks the next phase), the boot used;
// so does quitting the game then, which ends the running scene with no other to follow.
TEST_F(GameScene, LeavingOnceTheEndIsDecidedStoresItWithoutItsPanel) {
    enum class Saida { Reinicia, Volta, Sai };
    for (const Saida saida : {Saida::Reinicia, Saida::Volta, Saida::Sai}) {
        for (const bool ganha : {true, false}) {
            // Indexed by the value of the enum, so the order must follow Reinicia, Volta, Sai.
            const char* nomes[] = {"restart", "back key", "quit"};
            SCOPED_TRACE(testing::Message() << nomes[static_cast<int>(saida)] << ", "
                                            << (ganha ? "the goal" : "a fall"));
            overlays.clear();
            limpaGuardados();
            Configs::bd_setEstrelas(kEstrelasGuardadas);
            guardaBota(kBota, 2);
            ASSERT_TRUE(abreJogo(0, 2));
            ASSERT_TRUE(entra());
            // The landing adds one. To win, the counter goes from one short to the goal; to fall,
            // it goes from 4 to 5, which must stay below the goal of phase 2.
            Ex_Pontos_Tiles = ganha ? meta(2) - 1 : 4;
            poeTile(1, 2, ganha ? criaTile<Tile_Normal> : criaTile<Tile_Buraco>);
            toca(true);
            esperaFim();
            // Short enough to leave the panel unopened after a goal as well as after a fall. A
            // longer wait would let the panel appear and test something else.
            stepSeconds(0.3f);
            // Read before leaving, since afterwards jogo() may stand for the new game or for none.
            const int pontos = jogo()->getTotalMostrado();
            // Quitting resets the director and puts no scene in place, so the check on the running
            // scene belongs to the other two ways out.
            if (saida == Saida::Sai) {
                saiDoJogo();
            } else {
                if (saida == Saida::Reinicia)
                    tapMember("_btn_restart");
                else
                    pressBack();
                // Covers the fade and also the time in which the old game's panel would have
                // opened, so the empty check below means something.
                stepSeconds(1.2f);
                EXPECT_EQ(director().getRunningScene()->getTag(),
                          saida == Saida::Reinicia ? kTagCenaJogo : kTagCenaMenu);
            }
            EXPECT_TRUE(abertos("gameover").empty());
            EXPECT_EQ(Configs::bd_getEstrelas(), kEstrelasGuardadas + pontos);
            EXPECT_EQ(Configs::bd_getPontosFase(2), pontos);
            // Having reached the goal is what opens the next phase, so the stored best must pass
            // this threshold exactly in the winning passes.
            EXPECT_EQ(Configs::bd_getPontosFase(2) >= meta(2), ganha) << "phase 3 unlocked";
            // One boot used out of two. Had both the leaving and the end stored the game, the
            // count would be 0.
            EXPECT_EQ(Configs::bd_getBotaQuantidade(kBota), 1);
        }
    }
}

// A missing or damaged character animation costs the character, not the game.
TEST_F(GameScene, WithoutTheCharactersAnimationTheGameGoesOnWithoutHim) {
    for (const bool danificada : {false, true}) {
        SCOPED_TRACE(danificada ? "damaged" : "missing");
        testing_support::TempAssets assets;
        // Links in the rest of the assets and leaves the animation's path empty. The damaged pass
        // then writes a file there that breaks off inside an array, so the two passes cover a
        // failed open and a failed parse.
        ASSERT_TRUE(testing_support::linkGameAssetsExcept(assets.root(), kAnimacaoDoPersonagem));
        if (danificada)
            assets.write(kAnimacaoDoPersonagem, "{\"sequences\": [");
        // The second pass expects the same message as the first, so the old one has to go for the
        // check to prove anything.
        logs.clear();
        ASSERT_TRUE(abreJogo(0, 2));
        EXPECT_EQ(player(), nullptr);
        EXPECT_TRUE(logs.contains(
            "Player::create: the character's animation res/Gaf-Personagem.gaf cannot be loaded"));
        EXPECT_EQ(jogo()->get_Gaf_Sprite(), nullptr);
        // With no character to wait for, the test waits for the whole track and then for a fixed
        // time before it taps.
        esperaTrilhaInteira();
        stepSeconds(1.2f);
        toca(true);
        toca(false);
        stepSeconds(1.0f);
        // Taps on both sides must be harmless with a null player: no landing is counted and the
        // game does not end.
        EXPECT_EQ(Ex_Pontos_Tiles, 0);
        EXPECT_FALSE(jogo()->isTerminado());
        pressBack();
        stepSeconds(0.6f);
        EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaMenu);
    }
}

TEST_F(GameScene, PauseStopsTheTrackAndTheTapsUntilPlay) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    ASSERT_TRUE(pula());
    tapMember("_btn_pause");
    EXPECT_TRUE(jogo()->isParado());
    // The two buttons replace each other: while paused the pause member does not exist at all, and
    // after Play the play member is gone in turn.
    EXPECT_FALSE(botao("_btn_pause"));
    ASSERT_TRUE(botao("_btn_play"));
    // Taken once paused. The same value serves twice: the track must still be there after a
    // second, and above it soon after Play.
    const float y = jogo()->getTrilho()->getPositionY();
    toca(true);
    stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(jogo()->getTrilho()->getPositionY(), y);
    // He had landed on row 1 before the pause, so the tap made during it must not have taken him
    // to row 2.
    EXPECT_EQ(player()->getLinha(), 1);

    tapMember("_btn_play");
    EXPECT_FALSE(jogo()->isParado());
    EXPECT_TRUE(botao("_btn_pause"));
    EXPECT_FALSE(botao("_btn_play"));
    stepFrames(5);
    EXPECT_GT(jogo()->getTrilho()->getPositionY(), y);
    ASSERT_TRUE(pula());
    EXPECT_EQ(Ex_Pontos_Tiles, 2);
}

// A hop in flight when the pause is pressed still lands: what it lands on (a present of points,
// a won boot, a notice) and their closes leave the game paused. Only Play resumes it, as the
// play button that shows says.
TEST_F(GameScene, APausePressedMidHopHoldsThroughWhatTheHopLandsOn) {
    enum class Pouso { PresenteDePontos, PresenteDeBota, Aviso };
    for (const Pouso pouso : {Pouso::PresenteDePontos, Pouso::PresenteDeBota, Pouso::Aviso}) {
        SCOPED_TRACE(static_cast<int>(pouso));
        ASSERT_TRUE(abreJogo(0, 2));
        ASSERT_TRUE(entra());
        tapMember("_btn_pause");
        if (pouso == Pouso::Aviso) {
            // The landing's effect is called directly, after the pause, in place of timing a real
            // hop. The effect and its close then meet a game that is already paused.
            jogo()->exibeAviso("", "", nullptr);
        } else {
            // Outside a bonus phase the present draws from 2 to 5: 5 the points, 2 to 4 a boot.
            const int sorteio = pouso == Pouso::PresenteDePontos ? 5 : 2;
            // Searches for a seed whose first draw is the wanted one, so the game's own random
            // source can be steered without a hook inside it.
            uint32_t semente = 1;
            for (;; ++semente) {
                seedRandom(semente);
                if (randomInt(2, 5) == sorteio)
                    break;
            }
            // The search used up the draw it was looking for. Seeding again makes the present's
            // first draw the same value.
            seedRandom(semente);
            jogo()->exibePresente();
        }
        // The dialog's or the won boot's close.
        if (pouso != Pouso::PresenteDePontos)
            jogo()->setPause(false);
        // Recorded after the effect and its close, so a resume caused by either would show as
        // movement in the half second that follows.
        const float y = jogo()->getTrilho()->getPositionY();
        stepSeconds(0.5f);
        EXPECT_TRUE(jogo()->isParado());
        EXPECT_FLOAT_EQ(jogo()->getTrilho()->getPositionY(), y);
        EXPECT_TRUE(botao("_btn_play"));

        tapMember("_btn_play");
        EXPECT_FALSE(jogo()->isParado());
        EXPECT_TRUE(botao("_btn_pause"));
    }
}

TEST_F(GameScene, ANewGameMidHopStopsTheOldOneAndPlays) {
    // The restart button, and the level select's confirm, which opens a game of its own.
    int jogadas = 0;
    for (bool reinicia : {true, false}) {
        SCOPED_TRACE(reinicia);
        ASSERT_TRUE(abreJogo(0, 2));
        jogadas += 1;
        ASSERT_TRUE(entra());
        ASSERT_TRUE(pula());
        // Holds the old layer alive after its scene has been replaced, so its state can still be
        // asked and its address compared.
        RefPtr<Tela_Game> antigo = jogo();
        toca(ladoLivre());
        // Ten frames into the hop he has not landed, which the next line confirms. Otherwise there
        // would be no old hop left to disturb the new game.
        stepFrames(10);
        ASSERT_FALSE(player()->isPronto());
        if (reinicia)
            tapMember("_btn_restart");
        else
            director().replaceSceneWithFade(Tela_Game::get_Scene(0, 3, 3), 0.5f);
        // Both ways of starting count one more play, so the total reaches 2 after the first pass
        // and 4 after the second.
        jogadas += 1;
        // The old game ends as soon as the new one is made, before the fade has run. The two share
        // Ex_Pontos_Tiles and Ex_GridGeral, which the old one must no longer touch.
        EXPECT_TRUE(antigo->isTerminado());
        stepSeconds(0.6f);

        EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaJogo);
        EXPECT_NE(jogo(), antigo.get());
        // The old hop never landed on the new game, and the old character left its rows alone.
        EXPECT_EQ(Ex_Pontos_Tiles, 0);
        // A first row numbered 0 shows that the grid belongs to the new game and was not scrolled
        // on by the old character.
        EXPECT_EQ(numeroDaLinhaGrid(Ex_GridGeral.front()), 0);
        esperaTrilhaInteira();
        EXPECT_EQ(Configs::bd_getQuantidadeJogadas(), jogadas);
        // The old layer going leaves the new track as it is.
        antigo = nullptr;
        // One frame after the last reference held here is dropped, the track is checked again: the
        // old layer's teardown must not remove rows from the shared grid.
        stepFrames(1);
        esperaTrilhaInteira();

        stepSeconds(1.0f);
        ASSERT_TRUE(player()->get_player_liberado());
        ASSERT_TRUE(pula());
        EXPECT_EQ(Ex_Pontos_Tiles, 1);
        // A game left in mid play adds no stars, even though one hop had landed.
        EXPECT_EQ(Configs::bd_getEstrelas(), 0);
    }
}

// However a game ends, and whatever is pressed or closed afterwards, its end runs once.
enum class Fim {
    // Play is pressed in the pause between reaching the goal and the opening of the panel.
    PlayDuranteAEspera,
    // Play is pressed while he falls after the top line knocked him down.
    PlayDuranteAQueda,
    // The landing that completes the goal is on a hole. The goal wins.
    BuracoNaMeta,
    // An overlay's close asks the game to resume when the end panel is already open.
    OverlayFechadoDepois,
    // The goal and the knock-down arrive together. The goal wins here too, though his row is gone.
    MetaEQuedaJuntas
};

// The name becomes the suffix of the test's name, so it must be unique and hold only letters and
// digits, without spaces.
struct CasoFim {
    const char* nome;
    Fim fim;
    bool ganhou;
};

// Runs one body over the cases in CasoFim. It inherits GameScene for its helpers, and
// WithParamInterface adds the parameter to a fixture that has none.
class EndOfGame : public GameScene, public testing::WithParamInterface<CasoFim> {
  protected:
    // Sets the last landing before the goal, then hops onto plain ground on the right.
    void pulaParaAMeta() {
        // The counter is global, so it can be set from outside. The frame that follows lets the
        // game see the new count before the hop completes it.
        Ex_Pontos_Tiles = meta(2) - 1;
        stepFrames(1);
        ASSERT_TRUE(pula());
    }
};

// The switch brings about one of the endings, and the checks after it are common to the cases.
// With 30 stars and 2 boots stored at the start, an end that ran twice would show as points added
// twice and as 0 boots left.
TEST_P(EndOfGame, TheEndRunsOnceAndStoresOnce) {
    const CasoFim& caso = GetParam();
    Configs::bd_setEstrelas(kEstrelasGuardadas);
    guardaBota(kBota, 2);
    Configs::bd_setMontanhaDerruba(true);
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());

    switch (caso.fim) {
        case Fim::PlayDuranteAEspera:
            pulaParaAMeta();
            // Calls the button's handler directly, then asks to resume as a closing overlay would.
            // Neither may undo the stop of a decided end.
            jogo()->onPlayClicked(nullptr, ControlEvent::TouchUpInside);
            jogo()->setPause(false);
            EXPECT_TRUE(jogo()->isParado());
            break;
        case Fim::PlayDuranteAQueda:
            // One hop and then no more: standing still, he is carried up by the track until the
            // top line knocks him down.
            ASSERT_TRUE(pula());
            esperaFim();
            tapMember("_btn_play");
            jogo()->setPause(false);
            EXPECT_TRUE(jogo()->isParado());
            break;
        case Fim::BuracoNaMeta:
            Ex_Pontos_Tiles = meta(2) - 1;
            poeTile(1, 2, criaTile<Tile_Buraco>);
            toca(true);
            esperaFim();
            break;
        case Fim::OverlayFechadoDepois:
            pulaParaAMeta();
            // Past the wait before the panel, so the request below comes after the end has fully
            // run.
            stepSeconds(1.1f);
            // A won overlay that closes now must not bring the game back.
            jogo()->setPause(false);
            break;
        case Fim::MetaEQuedaJuntas: {
            ASSERT_TRUE(pula());
            Ex_Pontos_Tiles = meta(2) - 1;
            stepFrames(1);
            // The tile is kept because its height is needed to place the track under it. Plain
            // ground makes sure that the landing itself does nothing more than score.
            Tile_Base* destino = poeTile(2, 2, criaTile<Tile_Normal>);
            toca(true);
            // Row 2 stands on the top line as he lands on it: the knock-down and the goal come in
            // the same frame.
            Node* trilha = jogo()->getTrilho();
            // Raises the track by the gap between the tile and half a unit above the line. Were
            // the line at 700 and the tile at 400, the track would go up by 300.5 and leave the
            // tile at 700.5. It is done after the tap, while he is still in the air, so that the
            // landing finds the row already past the line.
            trilha->setPositionY(trilha->getPositionY() + player()->getLinhaTopo() + 0.5f -
                                 alturaNoMundo(destino));
            esperaPontos(meta(2));
            EXPECT_TRUE(jogo()->isTerminado());
            EXPECT_TRUE(jogo()->isMetaAtingida());
            EXPECT_EQ(procuraLinhaGrid(2), nullptr);
            break;
        }
    }
    // A last tap after the end, with three seconds for a hop, a second panel or a second store to
    // show itself.
    const int linha = player()->getLinha();
    toca(true);
    stepSeconds(3.0f);
    EXPECT_EQ(player()->getLinha(), linha);

    const auto painel = unicoGameOver();
    ASSERT_TRUE(painel);
    EXPECT_EQ(painel->ganhou, caso.ganhou);
    const int pontos = jogo()->getTotalMostrado();
    EXPECT_EQ(painel->pontos, pontos);
    EXPECT_EQ(Configs::bd_getEstrelas(), kEstrelasGuardadas + pontos);
    EXPECT_EQ(Configs::bd_getPontosFase(2), pontos);
    EXPECT_EQ(Configs::bd_getBotaQuantidade(kBota), 1);
    // The table in memory must agree with the store, or the game would go on showing a boot that
    // has been used.
    EXPECT_EQ(valueAt(Ex_Itens, kBota)["QUANTIDADE"].asInt(), 1);
    // One boot remains, so the choice stands. It falls back to 0 only when the last one is used,
    // as the lost-game test shows.
    EXPECT_EQ(Configs::bd_getBotaEscolhida(), kBota);
    EXPECT_EQ(filhosComTag(kTagOverlayAtual), 1);
}

// The cases with a goal expect a win whatever happens at the landing; the knock-down before the
// goal is the one loss. The lambda takes each test's name from the case, so a failure names the
// ending and not an index.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfGame,
    testing::Values(CasoFim{"PlayWhileTheWinWaits", Fim::PlayDuranteAEspera, true},
                    CasoFim{"PlayDuringTheKnockDown", Fim::PlayDuranteAQueda, false},
                    CasoFim{"AHoleOnTheGoal", Fim::BuracoNaMeta, true},
                    CasoFim{"AWonOverlayClosedAfterTheEnd", Fim::OverlayFechadoDepois, true},
                    CasoFim{"GoalAndKnockDownInOneFrame", Fim::MetaEQuedaJuntas, true}),
    [](const testing::TestParamInfo<CasoFim>& caso) { return std::string(caso.param.nome); });

TEST_F(GameScene, TheOverlaysReachTheGameOnScreenWhileTheNextOneWaitsForItsFade) {
    ASSERT_TRUE(abreJogo(0, 2));
    Tela_Game* naTela = jogo();
    // The overlays find their game through a route, not through the fixture. That route must give
    // the same scene as the static jogoRodando.
    EXPECT_EQ(segueRota(rotas().jogoRodando), naTela);
    director().replaceSceneWithFade(Tela_Game::get_Scene(0, 3, 3), 0.5f);
    // The new game already exists and jogo() gives it, while the old one is still on screen. An
    // overlay acting during the fade must reach the old one.
    ASSERT_NE(jogo(), naTela);
    EXPECT_EQ(Tela_Game::jogoRodando(), naTela);
    EXPECT_EQ(segueRota(rotas().jogoRodando), naTela);
    // Just over the fade's 0.5 seconds, after which both lookups must have moved on to the new
    // game.
    stepSeconds(0.6f);
    EXPECT_EQ(Tela_Game::jogoRodando(), jogo());
    EXPECT_EQ(segueRota(rotas().jogoRodando), jogo());
}

TEST_F(GameScene, ANoticeOpenAtTheGoalGoesWithTheEnd) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    // The notice tile is placed so that the same landing opens the notice and completes the goal.
    Ex_Pontos_Tiles = meta(2) - 1;
    poeTile(1, 2, criaTile<Tile_Aviso_Normais>);
    toca(true);
    esperaPontos(meta(2));
    ASSERT_EQ(abertos("aviso").size(), 1u);
    Node* noticia = abertos("aviso").front().no.get();
    EXPECT_EQ(noticia->getTag(), kTagOverlayAtual);
    EXPECT_EQ(noticia->getLocalZOrder(), kZOverlay);

    stepSeconds(1.1f);
    // The end takes the notice off the scene before its own panel goes up, so a single current
    // overlay is left.
    EXPECT_EQ(noticia->getParent(), nullptr);
    const auto painel = unicoGameOver();
    ASSERT_TRUE(painel);
    EXPECT_EQ(filhosComTag(kTagOverlayAtual), 1);
    EXPECT_EQ(filhosComTag(kTagOverlayAfastado), 0);

    // The next button pushes the panel aside for the level select, and it comes back.
    Node* painelDoFim = painel->no->getChildByTag(kTagPainel);
    // Kept to check that the panel comes back to precisely where it stood.
    const Vec2 centro = painelDoFim->getPosition();
    jogo()->onNextClicked(nullptr, ControlEvent::TouchUpInside);
    EXPECT_EQ(painel->no->getTag(), kTagOverlayAfastado);
    ASSERT_EQ(abertos("level").size(), 1u);
    EXPECT_EQ(abertos("level").front().no->getTag(), kTagOverlayAtual);
    stepSeconds(0.6f);
    // Aside means three times the centre's distance beyond the left edge: with the centre at x 270
    // the panel goes to -810. The slide has to finish before the position is compared, hence the
    // wait.
    EXPECT_FLOAT_EQ(painelDoFim->getPositionX(), -3.0f * centro.x);
    // The level select is taken away by hand before the return, so the returning panel is the one
    // overlay tagged as current.
    abertos("level").front().no->removeFromParent();
    jogo()->retorna_Layer_Old();
    stepSeconds(0.6f);
    EXPECT_EQ(painel->no->getTag(), kTagOverlayAtual);
    EXPECT_EQ(painelDoFim->getPosition(), centro);
    EXPECT_EQ(filhosComTag(kTagOverlayAfastado), 0);
}

TEST_F(GameScene, TilesThatLeaveTheTrackAreNeverReadAgain) {
    // A sunk quicksand tile empties its cell; a knocked-down row leaves the track at once.
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    poeTile(1, 2, criaTile<Tile_Areia>);
    toca(true);
    esperaFim();
    stepSeconds(1.0f);
    ASSERT_TRUE(procuraLinhaGrid(1));
    // The row stays in the grid and only the cell is emptied, so code that walks a row has to
    // allow for null tiles.
    EXPECT_EQ((*procuraLinhaGrid(1))[2], nullptr);
    // Even a character driven on after the end reads only live tiles.
    for (int frame = 0; frame < 240; ++frame)
        player()->UpdateFunction(kFrame);
    // A cell may be null, but a tile that is present must still hang from the track. One that had
    // left it would be a pointer to a node the scene no longer owns.
    for (const LinhaGrid& linha : Ex_GridGeral) {
        for (const Tile_Base* tile : linha)
            EXPECT_TRUE(!tile || tile->getParent() == jogo()->getTrilho());
    }
}

TEST_F(GameScene, TheLayoutFitsEveryWidthWithoutADimmer) {
    for (float largura : {480.0f, 540.0f, 720.0f}) {
        SCOPED_TRACE(largura);
        // Must come before the game opens, since the layout is made for the width in force then.
        setDesignWidth(largura);
        ASSERT_TRUE(abreJogo(0, 2));
        stepFrames(1);
        EXPECT_EQ(jogo()->getChildByTag(kTagMascara), nullptr);
        // Three wide digits give the score the room it needs in a long game. The starting "0"
        // would hide an overlap.
        dynamic_cast<Label*>(jogo()->getMembro("_label_1"))->setString("888");
        const char* pecas[] = {"_label_1", "_btn_menu", "_btn_restart", "_btn_pause",
                               "_progress_base"};
        std::vector<Rect> caixas;
        for (const char* peca : pecas) {
            Node* no = jogo()->getMembro(peca);
            ASSERT_TRUE(no) << peca;
            const Rect caixa = worldBox(no);
            EXPECT_GE(caixa.origin.x, 0.0f) << peca;
            EXPECT_LE(caixa.origin.x + caixa.size.width, largura) << peca;
            EXPECT_LE(caixa.origin.y + caixa.size.height, 960.0f) << peca;
            // Compares a piece with those before it, so a pair is checked once: five pieces make
            // ten pairs.
            for (const Rect& outra : caixas)
                EXPECT_TRUE(separados(caixa, outra)) << peca;
            caixas.push_back(caixa);
        }
        // The track's five cells fit across the narrowest screen.
        for (const Tile_Base* tile : Ex_GridGeral.front()) {
            // Allows one unit of overhang on either side, enough for rounding in the scaled
            // positions.
            const Rect caixa = worldBox(tile);
            EXPECT_GE(caixa.origin.x, -1.0f);
            EXPECT_LE(caixa.origin.x + caixa.size.width, largura + 1.0f);
        }
    }
}

TEST_F(GameScene, ATutorialWonShowsItsClosingText) {
    ASSERT_TRUE(abreJogo(0, 1));
    ASSERT_TRUE(entra());
    ASSERT_EQ(jogo()->getFaseTipo(), Tela_Game::kTutorial);
    // One short of the goal again, with plain ground under the hop, so the tutorial is won without
    // playing its steps.
    Ex_Pontos_Tiles = meta(1) - 1;
    poeTile(1, 2, criaTile<Tile_Normal>);
    toca(true);
    esperaFim();
    stepSeconds(1.1f);
    const auto painel = unicoGameOver();
    ASSERT_TRUE(painel);
    EXPECT_TRUE(painel->ganhou);
    EXPECT_EQ(Ex_GameOver_Titulo, texto("WIN_TITULO"));
    // A tutorial uses its own closing text where other won phases use WIN_TEXTO1; the title is the
    // same.
    EXPECT_EQ(Ex_GameOver_Label, texto("AVISO_FIM"));
}

TEST_F(GameScene, ALostGameAddsItsPointsKeepsTheBestScoreAndUsesTheBoot) {
    struct Caso {
        // The state before the game: the button pressed, the best score stored for its phase and
        // the number of boots owned.
        int botao, melhor, botaAntes;
        int melhorDepois, botaDepois, escolhidaDepois;
    };
    // The game scores 12. Against a best of 5 the new score is stored; against 20 the old one
    // stays. With one boot the count falls to 0 and the choice is cleared to 0; with two, one
    // remains and stays chosen.
    const Caso casos[] = {
        {2, 5, 1, 12, 0, 0},
        {2, 20, 2, 20, 1, kBota},
        // The last phase of a world is no bonus phase: its best score is stored too.
        {8, 0, 1, 12, 0, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.botao << ": " << caso.melhor);
        overlays.clear();
        auto loja = std::make_unique<LembraOFlush>();
        // Taken before the store is moved into Services, because loja is null afterwards. It stays
        // valid until the next pass installs another store, and it is not used beyond this pass.
        const LembraOFlush& guardado = *loja;
        Services::setSettings(std::move(loja));
        Configs::bd_setEstrelas(kEstrelasGuardadas);
        Configs::bd_setPontosFase(caso.botao, caso.melhor);
        guardaBota(kBota, caso.botaAntes);
        ASSERT_TRUE(abreJogo(0, caso.botao));
        ASSERT_TRUE(entra());
        // Eleven landings plus the one on the hole make the 12 that the table expects.
        Ex_Pontos_Tiles = 11;
        poeTile(1, 2, criaTile<Tile_Buraco>);
        toca(true);
        esperaFim();
        stepSeconds(0.8f);
        const auto painel = unicoGameOver();
        ASSERT_TRUE(painel);
        EXPECT_FALSE(painel->ganhou);
        EXPECT_EQ(Configs::bd_getEstrelas(), kEstrelasGuardadas + 12);
        EXPECT_EQ(Configs::bd_getPontosFase(caso.botao), caso.melhorDepois);
        EXPECT_EQ(Configs::bd_getBotaQuantidade(kBota), caso.botaDepois);
        EXPECT_EQ(valueAt(Ex_Itens, kBota)["QUANTIDADE"].asInt(), caso.botaDepois);
        EXPECT_EQ(Configs::bd_getBotaEscolhida(), caso.escolhidaDepois);
        // Saved by the end itself: quitting from the panel must not give the boot back.
        EXPECT_EQ(guardado.gravado.at("BOTA_3_QUANTIDADE"),
                  MemorySettingsStore::Stored(caso.botaDepois));
        // The check reads what the store noted as saved, not the live value. at() throws if the
        // key was not saved at all, which fails the test as well.
        EXPECT_EQ(guardado.gravado.at("BOTA_ESCOLHIDA"),
                  MemorySettingsStore::Stored(caso.escolhidaDepois));
    }
}

TEST_F(GameScene, ABootCountAtTheIntLimitStaysThereWhenAPresentGivesOneMore) {
    // The present picks its boot at random, so each of the five must be at the limit.
    for (int bota = 1; bota <= 5; ++bota)
        Configs::bd_setBotaQuantidade(bota, INT_MAX);
    Configs::SetaItens();
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    jogo()->GanhaItemAleatorio();
    ASSERT_EQ(abertos("item").size(), 1u);
    // The overlay tells which boot was drawn. One more than INT_MAX would overflow an int, so both
    // the store and the table must stay at the limit.
    const int bota = abertos("item").back().valor;
    EXPECT_EQ(Configs::bd_getBotaQuantidade(bota), INT_MAX);
    EXPECT_EQ(valueAt(Ex_Itens, bota)["QUANTIDADE"].asInt(), INT_MAX);
}

TEST_F(GameScene, APresentGivesWhatItsDrawGivesACharacterABootOrPoints) {
    ASSERT_TRUE(abreJogo(0, 9));
    ASSERT_TRUE(entra());
    // World 0's prize character, still locked.
    const int premio = 2;
    // The character row of the table works only while the prize is locked. Were it unlocked
    // already, that draw would give points.
    ASSERT_FALSE(Configs::bd_getPersonagemLiberado(premio));
    // The present draws from 1 to 5 in a bonus phase (1 the character, 2 to 4 a boot, 5 the
    // points), and a boot prize then draws the boot from 1 to 5.
    enum class Premio { Personagem, Bota, Pontos };
    struct Caso {
        int sorteio;
        int bota;  // the boot's draw, 0 when none follows
        Premio premio;
    };
    // The order of the last two rows matters: the first unlocks the character, and the second
    // repeats the draw to get points instead.
    const Caso casos[] = {
        {5, 0, Premio::Pontos},
        {2, 1, Premio::Bota},
        {3, 5, Premio::Bota},
        {4, 3, Premio::Bota},
        {1, 0, Premio::Personagem},
        // Once unlocked, the same prize is the points.
        {1, 0, Premio::Pontos},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << "draw " << caso.sorteio << ", boot " << caso.bota);
        // Finds a seed that gives the two draws in the order the present makes them. The && makes
        // the second draw only after the first has matched, so both loops and game take the
        // numbers in the same sequence; with no boot expected, a single draw decides.
        uint32_t semente = 1;
        for (;; ++semente) {
            seedRandom(semente);
            if (randomInt(1, 5) == caso.sorteio && (!caso.bota || randomInt(1, 5) == caso.bota))
                break;
        }
        // The overlays opened by earlier rows stay recorded, so the checks compare with the counts
        // before this present.
        const size_t personagens = abertos("personagem").size();
        const size_t botas = abertos("item").size();
        const int pontos = jogo()->getPontosBonus();
        // Meaningful for rows that give a boot; with a draw of 0 the value is read but not used.
        const int quantidade = Configs::bd_getBotaQuantidade(caso.bota);
        seedRandom(semente);
        jogo()->exibePresente();

        // A present of points is worth 30 and opens no overlay, so nothing has to be closed before
        // play goes on.
        EXPECT_EQ(jogo()->getPontosBonus(), pontos + (caso.premio == Premio::Pontos ? 30 : 0));
        // The points let play go on at once; an overlay's close resumes it.
        EXPECT_EQ(jogo()->isParado(), caso.premio != Premio::Pontos);
        ASSERT_EQ(abertos("personagem").size(),
                  personagens + (caso.premio == Premio::Personagem ? 1 : 0));
        ASSERT_EQ(abertos("item").size(), botas + (caso.premio == Premio::Bota ? 1 : 0));
        if (caso.premio == Premio::Personagem) {
            // Stored at once, shown untagged over the game.
            EXPECT_TRUE(Configs::bd_getPersonagemLiberado(premio));
            const OverlayAberto personagem = abertos("personagem").back();
            EXPECT_EQ(personagem.valor, premio);
            EXPECT_EQ(personagem.no->getParent(), jogo());
            EXPECT_EQ(personagem.no->getTag(), Node::kNoTag);
            EXPECT_EQ(personagem.no->getLocalZOrder(), kZOverlay);
        }
        if (caso.premio == Premio::Bota) {
            // One more of the drawn boot, in memory and in the store.
            EXPECT_EQ(abertos("item").back().valor, caso.bota);
            EXPECT_EQ(Configs::bd_getBotaQuantidade(caso.bota), quantidade + 1);
            EXPECT_EQ(valueAt(Ex_Itens, caso.bota)["QUANTIDADE"].asInt(), quantidade + 1);
        }
        // Takes the place of the overlay's close, so the next row starts from a running game.
        jogo()->setPause(false);
    }
}

TEST_F(GameScene, OutsideABonusPhaseAPresentNeverGivesACharacter) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    // Forty presents make both other prizes all but certain. With an even draw from 2 to 5,
    // missing the points each time has a chance of 0.75 to the 40th power, about 1 in 100,000.
    for (int presente = 0; presente < 40; ++presente)
        jogo()->exibePresente();
    EXPECT_TRUE(abertos("personagem").empty());
    EXPECT_FALSE(abertos("item").empty());
    EXPECT_GT(jogo()->getPontosBonus(), 0);
}

TEST_F(GameScene, EachGameStartsMusicAndAFallScreamsInTheCharactersVoice) {
    RecordingAudio* audio = recordAudio();
    // Zero means not found, which the assertion after the loop rejects. The skins' numbers are
    // taken from the table, so the test does not depend on which character has which voice.
    int homem = 0;
    int mulher = 0;
    for (const auto& [chave, skin] : Ex_Skins) {
        // The last skin of each kind in the table is the one used; any of them would do, as the
        // voice follows SEXO.
        const bool masculino = skin["SEXO"].asString() == "MASCULINO";
        (masculino ? homem : mulher) = std::stoi(chave);
    }
    ASSERT_TRUE(homem && mulher);
    struct Caso {
        int personagem;
        Tile_Base* (*cria)(int, int, Sprite*, Node*);
        const char* som;
    };
    const Caso casos[] = {
        {homem, criaTile<Tile_Buraco>, "res/Som-M-Caindo.mp3"},
        {mulher, criaTile<Tile_Buraco>, "res/Som-F-Caindo.mp3"},
        {homem, criaTile<Tile_Lava>, "res/Som-M-Gritando.mp3"},
        {mulher, criaTile<Tile_Lava>, "res/Som-F-Gritando.mp3"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.som);
        Configs::bd_setPersonagemEscolhido(caso.personagem);
        // Earlier passes also recorded a scream, and it must not count for this one.
        audio->clearCalls();
        ASSERT_TRUE(abreJogo(0, 2));
        EXPECT_EQ(audio->musicState(), RecordingAudio::MusicState::Playing);
        ASSERT_TRUE(entra());
        poeTile(1, 2, caso.cria);
        toca(true);
        esperaFim();
        bool gritou = false;
        // Matches the start of the recorded call, so the arguments after the file name do not
        // matter.
        for (const std::string& chamada : audio->calls())
            gritou = gritou || chamada.rfind(std::string("playEffect(") + caso.som, 0) == 0;
        EXPECT_TRUE(gritou);
    }
}

TEST_F(GameScene, SwappingOverlaysWithoutAPanelOnlyRetagsThem) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    // With no overlay open, both calls have nothing to act on and must simply return.
    jogo()->remove_Layer_Old();
    jogo()->retorna_Layer_Old();
    // A bare layer without a child tagged kTagPainel. There is nothing to slide, so the tags must
    // change at once, without stepping a frame.
    Layer* semPainel = Layer::create();
    jogo()->addChild(semPainel, kZOverlay, kTagOverlayAtual);
    jogo()->remove_Layer_Old();
    EXPECT_EQ(semPainel->getTag(), kTagOverlayAfastado);
    jogo()->retorna_Layer_Old();
    EXPECT_EQ(semPainel->getTag(), kTagOverlayAtual);
    EXPECT_FALSE(jogo()->isTerminado());
}

// Overlays pushed aside one after another come back in the reverse order: the latest first.
TEST_F(GameScene, TheOverlayPushedAsideLastComesBackFirst) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    // Has a panel, unlike a bare layer, so the final position can show that the slide back took
    // place.
    Layer* primeiro = criaOverlayDeTeste();
    jogo()->addChild(primeiro, kZOverlay, kTagOverlayAtual);
    jogo()->remove_Layer_Old();
    Layer* segundo = criaOverlayDeTeste();
    jogo()->addChild(segundo, kZOverlay, kTagOverlayAtual);
    // Two overlays are aside now. A single return must bring back the second one and leave the
    // first where it is.
    jogo()->remove_Layer_Old();
    jogo()->retorna_Layer_Old();
    EXPECT_EQ(segundo->getTag(), kTagOverlayAtual);
    EXPECT_EQ(primeiro->getTag(), kTagOverlayAfastado);
    stepSeconds(0.6f);
    // The tag changes at once but the panel needs time to slide, so its position is checked after
    // the wait.
    EXPECT_EQ(segundo->getChildByTag(kTagPainel)->getPosition(), VisibleArea::centre());
}
