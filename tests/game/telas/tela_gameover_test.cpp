/*
 * Plays a phase to a win or a loss and checks the panel that opens over the ended game: its texts,
 * which buttons show, the star balance it counts up and where its buttons lead. The fixture stores
 * a known balance first, then joga opens the game, arranges the outcome and steps frames until the
 * panel exists. The stored balance, the points of the game just ended and the text on the badge
 * must agree, so the tests read all three.
 */
#include "Telas/Tela_GameOver.h"

#include <climits>

#include "Jogo/Tile_Lava.h"
#include "VisibleArea.h"
#include "engine/director.h"
#include "game/telas/overlays_jogo_test.h"

using namespace engine;

namespace {

// Not zero, so a count that starts from the old balance can be told from one that starts at
// nothing.
constexpr int kEstrelasAntes = 30;
// Child tags inside kTagPainel that show only after a win; kTagsPerdeu holds the pair for a loss.
// The button test below taps the same four.
constexpr int kTagsGanhou[] = {20, 30};
constexpr int kTagsPerdeu[] = {40, 50};

// Returns the base type so that it can be handed to poeTile by name as the maker of the tile.
Tile_Base* lava(int l, int c, Sprite* base, Node* trilha) {
    return Tile_Lava::create(l, c, base, trilha);
}

class GameOverInTheGame : public OverlaysNoJogo {
  protected:
    void SetUp() override {
        OverlaysNoJogo::SetUp();
        Configs::bd_setEstrelas(kEstrelasAntes);
    }
    // Plays world 0 phase 2 to its end; the panel the end opened.
    Tela_GameOver* joga(bool ganha) {
        // A game that fails to open gives null, which callers must assert on before they use the
        // panel.
        if (!abreJogo(0, 2) || !entra())
            return nullptr;
        if (ganha) {
            // One short of meta(2), so the play that follows can reach the goal almost at once.
            Ex_Pontos_Tiles = meta(2) - 1;
        } else {
            // The lava must lie in place before the touch below starts the play; it is also why
            // the lost panel shows OVER_TEXTO_LAVA.
            poeTile(1, 2, lava);
        }
        toca(true);
        // Stops on the first frame that has the panel, so callers can time its animations from its
        // arrival. After 300 frames, five seconds, it gives up and the return value is null.
        for (int frame = 0; frame < 300 && !aberta<Tela_GameOver>(); ++frame)
            stepFrames(1);
        return aberta<Tela_GameOver>();
    }
    bool visivel(const Node* painel, int tag) { return painel->getChildByTag(tag)->isVisible(); }
};

TEST_F(GameOverInTheGame, AWonOrLostGameShowsItsTextsAndItsTwoButtons) {
    for (const bool ganha : {true, false}) {
        SCOPED_TRACE(ganha ? "won" : "lost");
        Tela_GameOver* painel = joga(ganha);
        ASSERT_TRUE(painel);
        EXPECT_EQ(painel->getTag(), kTagOverlayAtual);
        EXPECT_EQ(painel->getLocalZOrder(), kZOverlay);
        EXPECT_EQ(quantasAbertas<Tela_GameOver>(), 1);
        EXPECT_EQ(dynamic_cast<Label*>(painel->getMembro("_label_1"))->getString(),
                  texto(ganha ? "WIN_TITULO" : "OVER_TITULO"));
        EXPECT_EQ(dynamic_cast<Label*>(painel->getMembro("_label_2"))->getString(),
                  texto(ganha ? "WIN_TEXTO1" : "OVER_TEXTO_LAVA"));
        const Node* dentro = painel->getChildByTag(kTagPainel);
        // Both pairs are checked for both outcomes: after a win 20 and 30 must show and 40 and 50
        // must be hidden, after a loss the reverse.
        for (int tag : kTagsGanhou)
            EXPECT_EQ(visivel(dentro, tag), ganha) << tag;
        for (int tag : kTagsPerdeu)
            EXPECT_EQ(visivel(dentro, tag), !ganha) << tag;
        // It has no close of its own: it stays over the ended game.
        stepSeconds(5.0f);
        EXPECT_EQ(painel->getParent(), jogo());
        EXPECT_EQ(painel->getChildByTag(kTagPainel)->getPosition(), VisibleArea::centre());
    }
}

TEST_F(GameOverInTheGame, TheBalanceCountsUpInWholeNumbersWhileTheBadgeDrops) {
    Tela_GameOver* painel = joga(true);
    ASSERT_TRUE(painel);
    const int pontos = jogo()->getTotalMostrado();
    // With two points or more the count has a value between its ends: 2 points give 30, 31, 32.
    ASSERT_GT(pontos, 1);
    // The store holds the new sum as soon as the panel is there; the label only animates toward
    // it.
    ASSERT_EQ(Configs::bd_getEstrelas(), kEstrelasAntes + pontos);
    Node* emblema = findByTags(painel, {kTagPainel, 810});
    Label* saldo = label(painel, {kTagPainel, 810, 1});
    ASSERT_TRUE(emblema && saldo);
    // The height at which the badge comes to rest. It starts 100 above, at 336.
    const float lugar = 236.0f;
    EXPECT_FLOAT_EQ(emblema->getPositionY(), lugar + 100.0f);
    EXPECT_EQ(saldo->getOutlineWidth(), 3);

    // The layout's text until the count starts.
    stepSeconds(0.45f);
    EXPECT_EQ(saldo->getString(), "");
    EXPECT_FLOAT_EQ(emblema->getPositionY(), lugar + 100.0f);
    const std::string rotulo = texto("SKIN_PONTOS") + ": ";
    std::vector<int> contados;
    for (int frame = 0; frame < 70; ++frame) {
        stepFrames(1);
        const std::string atual = saldo->getString();
        // The count starts 0.5 s after the panel came.
        if (atual.empty() && frame < 3)
            continue;
        // A search from position 0 backwards can match only at the start, so this is a prefix
        // check. It must pass before substr cuts the label off the number.
        ASSERT_EQ(atual.rfind(rotulo, 0), 0u) << atual;
        contados.push_back(std::stoi(atual.substr(rotulo.size())));
        // Turning the number back into text catches what stoi would accept in part: "31.5" parses
        // as 31 but does not compare equal.
        EXPECT_EQ(std::to_string(contados.back()), atual.substr(rotulo.size()));
    }
    // At most three frames were skipped as empty, so the list has entries here.
    EXPECT_EQ(contados.front(), kEstrelasAntes);
    // Equal neighbours are allowed, since a value may stay for several frames; only a step back
    // fails.
    EXPECT_TRUE(std::is_sorted(contados.begin(), contados.end()));
    EXPECT_EQ(contados.back(), kEstrelasAntes + pontos);
    EXPECT_FLOAT_EQ(emblema->getPositionY(), lugar);
}

TEST_F(GameOverInTheGame, AGameOfNoPointsShowsTheBalanceUnchangedThroughTheCount) {
    ASSERT_TRUE(abreJogo(0, 2));
    ASSERT_TRUE(entra());
    // A fall before any landing.
    jogo()->playerCaindo();
    // Does not use joga, whose touch would start a play that can score. The start and the end of
    // the count are then both 30.
    for (int frame = 0; frame < 120 && !aberta<Tela_GameOver>(); ++frame)
        stepFrames(1);
    Tela_GameOver* painel = aberta<Tela_GameOver>();
    ASSERT_TRUE(painel);
    Label* saldo = label(painel, {kTagPainel, 810, 1});
    const std::string esperado = texto("SKIN_PONTOS") + ": " + std::to_string(kEstrelasAntes);
    // Just past the 0.5 s at which the count starts, so the loop reads the text on its frames and
    // not the layout's.
    stepSeconds(0.55f);
    for (int frame = 0; frame < 70; ++frame) {
        EXPECT_EQ(saldo->getString(), esperado) << "frame " << frame;
        stepFrames(1);
    }
}

TEST_F(GameOverInTheGame, ABalanceAtTheIntLimitCountsUpToItWithoutTurningNegative) {
    // Written after SetUp, so it replaces the 30 stored there. One point fills the int exactly; a
    // second would no longer fit.
    Configs::setIntegerPadrao("ESTRELAS", INT_MAX - 1);
    Tela_GameOver* painel = joga(false);
    ASSERT_TRUE(painel);
    Label* saldo = label(painel, {kTagPainel, 810, 1});
    const std::string rotulo = texto("SKIN_PONTOS") + ": ";
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        // An int that wrapped would print a minus right after the label. Before the count starts
        // the label is absent too, and the check simply passes.
        EXPECT_EQ(saldo->getString().find(rotulo + "-"), std::string::npos) << saldo->getString();
    }
    EXPECT_EQ(saldo->getString(), rotulo + std::to_string(INT_MAX));
}

TEST_F(GameOverInTheGame, ItsButtonsLeadBackIntoTheGamesFlow) {
    enum class Leva { NovoJogo, SelecaoDeFases };
    const struct {
        bool ganha;
        int botao;
        Leva leva;
    } casos[] = {
        {true, 20, Leva::NovoJogo},
        {true, 30, Leva::SelecaoDeFases},
        {false, 40, Leva::NovoJogo},
        {false, 50, Leva::SelecaoDeFases},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.botao);
        // Forgets what the earlier cases opened, so that exactly one level select is expected
        // below.
        overlays.clear();
        Tela_GameOver* painel = joga(caso.ganha);
        ASSERT_TRUE(painel);
        // Kept for comparison only; the game it points to may be gone once a new one has replaced
        // it.
        Tela_Game* antigo = jogo();
        stepSeconds(1.0f);
        tapNode(findByTags(painel, {kTagPainel, caso.botao}));
        switch (caso.leva) {
            case Leva::NovoJogo:
                stepSeconds(0.6f);
                ASSERT_NE(jogo(), antigo);
                EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaJogo);
                // The won and the lost case both start phase 2 again; neither moves on to another
                // phase.
                EXPECT_EQ(_Game_Fase, 2);
                EXPECT_EQ(quantasAbertas<Tela_GameOver>(), 0);
                break;
            case Leva::SelecaoDeFases:
                // The panel steps aside for the level select over the stopped game.
                ASSERT_EQ(abertos("level").size(), 1u);
                EXPECT_EQ(abertos("level").front().no->getTag(), kTagOverlayAtual);
                EXPECT_EQ(painel->getTag(), kTagOverlayAfastado);
                EXPECT_TRUE(jogo()->isParado());
                break;
        }
    }
    // Home leaves for the main menu; the end the panel shows was stored once, and leaving
    // stores nothing more.
    Services::setSettings(std::make_unique<MemorySettingsStore>());
    // Goes after the new store is installed, because the four games above left their own balance
    // and points in the old one.
    Configs::bd_setEstrelas(kEstrelasAntes);
    Tela_GameOver* painel = joga(false);
    ASSERT_TRUE(painel);
    const int pontos = jogo()->getTotalMostrado();
    ASSERT_GT(pontos, 0);
    stepSeconds(1.0f);
    tapMember("onHomeClicked");
    stepSeconds(0.6f);
    ASSERT_TRUE(menu);
    EXPECT_EQ(director().getRunningScene(), menu.get());
    // With 4 points this is 34; storing the end a second time on the way out would make it 38.
    EXPECT_EQ(Configs::bd_getEstrelas(), kEstrelasAntes + pontos);
    EXPECT_EQ(Configs::bd_getPontosFase(2), pontos);
}

}  // namespace
