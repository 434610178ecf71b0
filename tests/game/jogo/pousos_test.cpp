// Landings on every kind of tile, played through the game scene: what ends the game and with
// which texts, what the character shows, the score, and what the chosen boot changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Jogo/Tile_Areia.h"
#include "Jogo/Tile_Aviso_Areia.h"
#include "Jogo/Tile_Aviso_Buraco.h"
#include "Jogo/Tile_Aviso_Cola.h"
#include "Jogo/Tile_Aviso_Estrela.h"
#include "Jogo/Tile_Aviso_Gelo.h"
#include "Jogo/Tile_Aviso_Lava.h"
#include "Jogo/Tile_Aviso_Normais.h"
#include "Jogo/Tile_Aviso_Presente.h"
#include "Jogo/Tile_Aviso_Reverse.h"
#include "Jogo/Tile_Aviso_Tempo.h"
#include "Jogo/Tile_Bloqueio_Arvore.h"
#include "Jogo/Tile_Bloqueio_Cactus.h"
#include "Jogo/Tile_Bloqueio_Pedra.h"
#include "Jogo/Tile_Buraco.h"
#include "Jogo/Tile_Cola.h"
#include "Jogo/Tile_Estrela.h"
#include "Jogo/Tile_Gelo.h"
#include "Jogo/Tile_Lava.h"
#include "Jogo/Tile_Normal.h"
#include "Jogo/Tile_Placa.h"
#include "Jogo/Tile_Presente.h"
#include "Jogo/Tile_Reverse.h"
#include "Telas/Tela_Avisos.h"
#include "engine/label.h"
#include "engine/services.h"
#include "engine/sprite_frame_cache.h"
#include "engine/timeline_animation.h"
#include "game/telas/jogo_test.h"

namespace {

using Fabrica = std::function<Tile_Base*(int, int, engine::Sprite*, engine::Node*)>;

// Gives every tile type the same call signature, so different types can sit in one case table.
// This form suits types whose create takes four arguments; noChao serves those that also take a
// frame name, here "T_02".
template <typename T>
Fabrica semChao() {
    return [](int l, int c, engine::Sprite* base, engine::Node* trilha) {
        return T::create(l, c, base, trilha);
    };
}

template <typename T>
Fabrica noChao() {
    return [](int l, int c, engine::Sprite* base, engine::Node* trilha) {
        return T::create(l, c, base, trilha, "T_02");
    };
}

// Looks the text up at the moment of the call, so expected texts follow whichever language table
// is loaded while the test runs.
std::string texto(const char* chave) {
    return engine::valueAt(Ex_Idioma, chave).asString();
}

// Boots of the catalogue by what they cancel.
constexpr int kSemBota = -1;
constexpr int kBotaNormal = 0;
constexpr int kBotaLava = 1;
constexpr int kBotaBuraco = 2;
constexpr int kBotaGelo = 3;
constexpr int kBotaCola = 4;
constexpr int kBotaReverse = 5;
// More than one, so a boot used up leaves 2 and can be told apart from an empty store.
constexpr int kBotasGuardadas = 3;

// The cell a right tap from the middle of row 0 lands on.
constexpr int kLinhaAlvo = 1;
// From this cell a plain left tap leads to row 2, column 2 and a right tap to row 2, column 3.
// Tests that need a second hop put their tiles there.
constexpr int kColunaAlvo = 2;

// One call of the notice screen, as the fixture recorded it. The RefPtrs hold on to both nodes, so
// a test can still inspect them after the call has returned. figura is null for a tip without
// pictures.
struct Aviso {
    std::string titulo;
    std::string texto;
    engine::RefPtr<engine::Node> figura;
    engine::RefPtr<engine::Node> overlay;
};

}  // namespace

// Every test starts with preparaPouso, which begins a fresh game with one chosen tile in reach,
// and then taps through pousa, or through toca when no landing is expected. Results are read from
// the game's globals, the character and the recorded screens.
class Pousos : public JogoTest {
  protected:
    void SetUp() override {
        JogoTest::SetUp();
        // Stands in for the real notice dialog: it keeps what the game passed and hands back a
        // plain overlay. The node has to be returned, because the game attaches it to itself under
        // kTagOverlayAtual.
        Tela_Game::telas().aviso = [this](const std::string& titulo, const std::string& corpo,
                                          engine::Node* figura) {
            engine::Node* overlay = criaOverlayDeTeste();
            avisos.push_back({titulo, corpo, figura, overlay});
            return overlay;
        };
    }

    // A game of world 0, button 2 after its entry jump, with a tile of that kind where the
    // first right tap lands, and the boot chosen (with some in store); the tile, or null when
    // the game could not be set up.
    Tile_Base* preparaPouso(const Fabrica& cria, int bota) {
        // A new store for each call keeps one case's used-up or won boots out of the next. It must
        // come before the Configs setters below, which write into it.
        engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
        // kSemBota (-1) and kBotaNormal (0) get no stock, so tests check the count only for boots
        // above 0.
        if (bota > 0)
            Configs::bd_setBotaQuantidade(bota, kBotasGuardadas);
        Configs::bd_setBotaEscolhida(bota);
        Configs::SetaItens();
        // The top line waits for him instead of knocking him down while a test looks on.
        Configs::bd_setMontanhaDerruba(false);
        // Drops what earlier cases recorded, so a check such as "exactly one notice" counts this
        // game alone.
        avisos.clear();
        overlays.clear();
        // The order matters: entra() plays the entry jump of the game that abreJogo has just
        // opened, and is skipped if that failed. Callers assert on the null.
        if (!abreJogo(0, 2) || !entra())
            return nullptr;
        return poeTile(kLinhaAlvo, kColunaAlvo, cria);
    }

    // A tap to that side, then frames until the character lands (or a limit passes).
    bool pousa(bool direita = true) {
        // A landing is recognised by this counter going up. A tap that is refused, lost to ice or
        // spent on glue leaves it unchanged, and the result is false.
        const int antes = Ex_Pontos_Tiles;
        toca(direita);
        // Stops on the very frame of the landing, so timed effects of the tile have only just
        // begun when the caller looks. A tap without a landing uses up all 60 frames.
        for (int frame = 0; frame < 60 && Ex_Pontos_Tiles == antes; ++frame)
            stepFrames(1);
        return Ex_Pontos_Tiles > antes;
    }

    std::string sequencia() { return player()->get_Gaf_Sprite()->getSequenceName(); }
    engine::Color3B cor() { return player()->get_Gaf_Sprite()->getColor(); }
    // The score as shown, bonus included, unlike Ex_Pontos_Tiles, which counts landings only: a
    // star gives "11" here and 1 there.
    std::string placar() {
        return dynamic_cast<engine::Label*>(jogo()->getMembro("_label_1"))->getString();
    }
    // The cast holds only while the installed audio service is a RecordingAudio.
    static engine::RecordingAudio& audio() {
        return static_cast<engine::RecordingAudio&>(engine::Services::audio());
    }

    std::vector<Aviso> avisos;
};

TEST_F(Pousos, HazardsThatEndTheGameUnlessTheBootCancelsThem) {
    struct Caso {
        const char* nome;
        Fabrica cria;
        int bota;
        bool termina;
        // Null in the rows where the game goes on; the checks below call texto() on it only when
        // termina is true.
        const char* textoFim;
        // Tells the two endings apart: burning tints him red and sinks him 5 units, falling keeps
        // his colour and drops him 200.
        bool queima;
    };
    const Caso casos[] = {
        {"lava", semChao<Tile_Lava>(), kSemBota, true, "OVER_TEXTO_LAVA", true},
        {"lava, plain boot", semChao<Tile_Lava>(), kBotaNormal, true, "OVER_TEXTO_LAVA", true},
        {"lava, hole boot", semChao<Tile_Lava>(), kBotaBuraco, true, "OVER_TEXTO_LAVA", true},
        {"lava, lava boot", semChao<Tile_Lava>(), kBotaLava, false, nullptr, false},
        {"hole", semChao<Tile_Buraco>(), kSemBota, true, "OVER_TEXTO_BURACO", false},
        {"hole, lava boot", semChao<Tile_Buraco>(), kBotaLava, true, "OVER_TEXTO_BURACO", false},
        {"hole, hole boot", semChao<Tile_Buraco>(), kBotaBuraco, false, nullptr, false},
        {"quicksand", semChao<Tile_Areia>(), kSemBota, true, "OVER_TEXTO_BURACO", false},
        {"quicksand, ice boot", semChao<Tile_Areia>(), kBotaGelo, true, "OVER_TEXTO_BURACO", false},
        {"quicksand, hole boot", semChao<Tile_Areia>(), kBotaBuraco, false, nullptr, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Both texts are globals that outlive a game. Without clearing them, a case whose boot
        // cancels the hazard would still see the previous case's ending.
        Ex_GameOver_Titulo.clear();
        Ex_GameOver_Label.clear();
        Tile_Base* perigo = preparaPouso(caso.cria, caso.bota);
        ASSERT_TRUE(perigo);
        // Colour and tile height are taken before the landing, as the hazard may change both.
        const engine::Color3B corBase = cor();
        const float yTile = perigo->getPositionY();
        const bool areia = dynamic_cast<Tile_Areia*>(perigo) != nullptr;
        ASSERT_TRUE(pousa());
        // Read on the landing frame, before the 0.8 seconds in which he sinks or falls. Landing at
        // 300, he would end at 295 in lava and at 100 in a hole.
        const float yPouso = player()->getHolder()->getPositionY();
        stepSeconds(0.8f);

        EXPECT_EQ(jogo()->isTerminado(), caso.termina);
        EXPECT_EQ(Ex_GameOver_Titulo, caso.termina ? texto("OVER_TITULO") : "");
        EXPECT_EQ(Ex_GameOver_Label, caso.termina ? texto(caso.textoFim) : "");
        EXPECT_EQ(abertos("gameover").size(), caso.termina ? 1u : 0u);
        // The landing scores its point even when the tile ends the game.
        EXPECT_EQ(placar(), "1");
        if (caso.termina) {
            EXPECT_EQ(sequencia(), "Caindo");
            EXPECT_EQ(cor(), caso.queima ? (engine::Color3B{255, 0, 0}) : corBase);
            EXPECT_FLOAT_EQ(player()->getHolder()->getPositionY(),
                            yPouso - (caso.queima ? 5.0f : 200.0f));
        } else {
            EXPECT_EQ(sequencia(), "Pulando");
            EXPECT_EQ(cor(), corBase);
            EXPECT_FLOAT_EQ(player()->getHolder()->getPositionY(), yPouso);
        }
        if (areia && !caso.termina) {
            // The sand sank under him, the hole shows, and he hops on.
            EXPECT_FLOAT_EQ(perigo->getPositionY(), yTile - 200);
            EXPECT_EQ(perigo->getParent(), jogo()->getTrilho());
            // This test lays nothing in the row below, so the side of the next hop has to come
            // from ladoLivre().
            EXPECT_TRUE(pousa(ladoLivre()));
            EXPECT_EQ(Ex_Pontos_Tiles, 2);
        }
        // A boot is used up by the end of the game, never by a hazard it cancels.
        if (caso.bota > 0) {
            // A boot that did not help is used up too: with the hole boot on lava the game ends
            // and 3 becomes 2. With the lava boot it stays 3.
            EXPECT_EQ(Configs::bd_getBotaQuantidade(caso.bota),
                      kBotasGuardadas - (caso.termina ? 1 : 0));
        }
    }
}

TEST_F(Pousos, IceGlueAndReverseHoldTheCharacterUnlessTheBootCancelsThem) {
    enum class Efeito { Gelo, Cola, Reverse };
    struct Caso {
        const char* nome;
        Fabrica cria;
        Efeito efeito;
        int bota;
        bool cancelado;
    };
    const Caso casos[] = {
        {"ice", semChao<Tile_Gelo>(), Efeito::Gelo, kSemBota, false},
        {"ice, glue boot", semChao<Tile_Gelo>(), Efeito::Gelo, kBotaCola, false},
        {"ice, ice boot", semChao<Tile_Gelo>(), Efeito::Gelo, kBotaGelo, true},
        {"glue", noChao<Tile_Cola>(), Efeito::Cola, kBotaNormal, false},
        {"glue, glue boot", noChao<Tile_Cola>(), Efeito::Cola, kBotaCola, true},
        {"reverse", semChao<Tile_Reverse>(), Efeito::Reverse, kSemBota, false},
        {"reverse, reverse boot", semChao<Tile_Reverse>(), Efeito::Reverse, kBotaReverse, true},
    };
    const auto grama = noChao<Tile_Normal>();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(preparaPouso(caso.cria, caso.bota));
        // Plain ground on both cells below, so the next hop is never refused.
        poeTile(kLinhaAlvo + 1, kColunaAlvo, grama);
        // Kept so the reverse case can compare his column with that of the right-hand cell.
        Tile_Base* direita = poeTile(kLinhaAlvo + 1, kColunaAlvo + 1, grama);
        const engine::Color3B corBase = cor();
        ASSERT_TRUE(pousa());
        stepFrames(1);
        EXPECT_FALSE(jogo()->isTerminado());

        switch (caso.efeito) {
            case Efeito::Gelo:
                // The colour is checked before the next tap, because a lost tap makes pousa() run
                // its full 60 frames, long enough to disturb the timing.
                stepSeconds(0.25f);
                EXPECT_EQ(cor(), caso.cancelado ? corBase : (engine::Color3B{0, 0, 255}));
                // Frozen for half a second: a tap now is lost.
                EXPECT_EQ(pousa(), caso.cancelado);
                if (!caso.cancelado) {
                    stepSeconds(0.5f);
                    EXPECT_EQ(cor(), corBase);
                    EXPECT_TRUE(pousa());
                }
                break;
            case Efeito::Cola:
                if (!caso.cancelado) {
                    // Three taps free him without a hop; the fourth hops.
                    for (int toque = 1; toque <= 3; ++toque) {
                        // Each call is one tap plus the wait for a landing that must not come, so
                        // he is still stuck when the next tap arrives.
                        EXPECT_FALSE(pousa()) << "tap " << toque;
                        EXPECT_EQ(sequencia(), "Colado");
                    }
                }
                // The fourth tap for a glued character, but the first one when the boot cancels
                // the glue.
                EXPECT_TRUE(pousa());
                break;
            case Efeito::Reverse:
                EXPECT_EQ(Ex_Reverse, !caso.cancelado);
                // A left tap while swapped hops down-right.
                ASSERT_TRUE(pousa(false));
                // The same left tap ends in column 2 with normal controls and in column 3 with
                // swapped ones.
                EXPECT_EQ(player()->getColuna(),
                          caso.cancelado ? kColunaAlvo : direita->getColuna());
                // The swap lasts for one hop: landing on plain ground ends it.
                EXPECT_FALSE(Ex_Reverse);
                break;
        }
        // One landing on the special tile and one on the ground below; taps that were lost or only
        // loosened the glue add nothing.
        EXPECT_EQ(Ex_Pontos_Tiles, 2);
        EXPECT_EQ(Ex_GameOver_Label, "");
    }
}

TEST_F(Pousos, BlockedCellsRefuseTheHop) {
    const std::pair<const char*, Fabrica> bloqueios[] = {
        {"tree", noChao<Tile_Bloqueio_Arvore>()},
        {"cactus", noChao<Tile_Bloqueio_Cactus>()},
        {"rock", noChao<Tile_Bloqueio_Pedra>()},
        {"sign", noChao<Tile_Placa>()},
    };
    for (const auto& [nome, cria] : bloqueios) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(preparaPouso(cria, kBotaCola));
        const int z = player()->getHolder()->getLocalZOrder();
        const int linhas = Ex_Linha_Maxima_Atual;
        // Cleared after the setup, so the empty list further down speaks for the refused hop
        // alone.
        audio().clearCalls();
        // Swapped controls stay swapped through a refused hop.
        Ex_Reverse = true;
        // With the controls swapped, a left tap aims right, at the blocked cell. It uses toca
        // rather than pousa, as no landing is due.
        toca(false);
        stepSeconds(0.6f);
        EXPECT_EQ(Ex_Pontos_Tiles, 0);
        EXPECT_EQ(player()->getLinha(), 0);
        EXPECT_TRUE(player()->isPronto());
        // Drawing order and highest row must not change either: a refused hop leaves no half-made
        // move behind.
        EXPECT_EQ(player()->getHolder()->getLocalZOrder(), z);
        EXPECT_EQ(Ex_Linha_Maxima_Atual, linhas);
        EXPECT_TRUE(Ex_Reverse);
        EXPECT_TRUE(audio().calls().empty());
        EXPECT_EQ(placar(), "0");
    }
}

TEST_F(Pousos, AStarIsWorthElevenOnTheScoreAndOneOnTheGoalBar) {
    for (int bota : {kSemBota, kBotaLava}) {
        SCOPED_TRACE(bota);
        Tile_Base* estrela = preparaPouso(noChao<Tile_Estrela>(), bota);
        ASSERT_TRUE(estrela);
        audio().clearCalls();
        ASSERT_TRUE(pousa());
        stepSeconds(0.6f);
        // 1 for the landing plus 10 of bonus. The bonus stays out of Ex_Pontos_Tiles.
        EXPECT_EQ(placar(), "11");
        EXPECT_EQ(Ex_Pontos_Tiles, 1);
        EXPECT_EQ(jogo()->getPontosBonus(), 10);
        EXPECT_FALSE(jogo()->isParado());
        EXPECT_EQ(estrela->getChildrenCount(), 0u);
        EXPECT_TRUE(estrela->getElementos().empty());
        // Comparing the whole list also proves that the star's sound plays once and that no other
        // sound joins it.
        EXPECT_EQ(audio().calls(),
                  (std::vector<std::string>{
                      "playEffect(res/Som-Estrela.mp3, once, pitch 1, pan 0, gain 1)"}));
    }
}

TEST_F(Pousos, APresentStopsTheGameForItsPrize) {
    Tile_Base* presente = preparaPouso(noChao<Tile_Presente>(), kBotaGelo);
    ASSERT_TRUE(presente);
    // Taken before the landing, since the prize may be this same boot.
    const int botas = Configs::bd_getBotaQuantidade(kBotaGelo);
    ASSERT_TRUE(pousa());
    // The present leaves the tile's element list on landing, while its node is checked only after
    // 0.6 seconds.
    EXPECT_EQ(presente->getElementos().size(), 0u);
    stepSeconds(0.6f);
    EXPECT_EQ(presente->getChildrenCount(), 0u);
    // Outside bonus phases the prize is a boot (the game waits for its overlay) or 30 points.
    const auto itens = abertos("item");
    if (itens.empty()) {
        EXPECT_EQ(jogo()->getPontosBonus(), 30);
        EXPECT_EQ(placar(), "31");
        EXPECT_FALSE(jogo()->isParado());
    } else {
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_TRUE(jogo()->isParado());
        const int item = itens[0].valor;
        // The fresh store holds only ice boots, so winning one gives 3 + 1 = 4, and winning any
        // other kind gives 0 + 1 = 1.
        EXPECT_EQ(Configs::bd_getBotaQuantidade(item), (item == kBotaGelo ? botas : 0) + 1);
        EXPECT_EQ(placar(), "1");
    }
    EXPECT_FALSE(jogo()->isTerminado());
}

namespace {

// What one notice tile must show. figuras lists the sprite frames from left to right and is empty
// when the tip has no picture.
struct Dica {
    const char* nome;
    Fabrica cria;
    std::string texto;
    std::vector<const char*> figuras;
};

// The leading line breaks belong to the expected text, which is compared exactly.
std::vector<Dica> dicas() {
    return {
        {"ground",
         noChao<Tile_Aviso_Normais>(),
         "\n" + texto("AVISO_NORMAIS"),
         {"Tile_Grama0000", "Tile_Pedra0000", "Tile_Terra0000", "Tile_Grama20000"}},
        {"time",
         noChao<Tile_Aviso_Tempo>(),
         texto("AVISO_TEMPO_1") + "\n" + texto("AVISO_TEMPO_2"),
         {}},
        {"reverse",
         noChao<Tile_Aviso_Reverse>(),
         "\n" + texto("AVISO_REVERSE"),
         {"Tile_Reverse0000"}},
        {"ice", noChao<Tile_Aviso_Gelo>(), "\n" + texto("AVISO_GELO"), {"Tile_Gelo0000"}},
        {"sand", noChao<Tile_Aviso_Areia>(), "\n" + texto("AVISO_AREIA"), {"Tile_Areia0000"}},
        {"hole", noChao<Tile_Aviso_Buraco>(), "\n" + texto("AVISO_BURACO"), {"Tile_Interno0000"}},
        {"lava", noChao<Tile_Aviso_Lava>(), "\n" + texto("AVISO_LAVA"), {"Tile_Lava0000"}},
        {"present",
         noChao<Tile_Aviso_Presente>(),
         "\n\n" + texto("AVISO_PRESENTE"),
         {"Presente_010000"}},
        {"star", noChao<Tile_Aviso_Estrela>(), "\n" + texto("AVISO_ESTRELA"), {"Estrela_10000"}},
        {"glue", noChao<Tile_Aviso_Cola>(), "\n" + texto("AVISO_COLA"), {"Cola_10000"}},
    };
}

}  // namespace

TEST_F(Pousos, ANoticeTilePausesTheGameWithItsTip) {
    for (const Dica& dica : dicas()) {
        SCOPED_TRACE(dica.nome);
        Tile_Base* aviso = preparaPouso(dica.cria, kBotaLava);
        ASSERT_TRUE(aviso);
        EXPECT_TRUE(aviso->isAndavel());
        EXPECT_TRUE(aviso->getElementos().empty());
        ASSERT_TRUE(pousa());
        EXPECT_EQ(Ex_Pontos_Tiles, 1);
        EXPECT_TRUE(jogo()->isParado());
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0].titulo, texto("AVISO_DICA"));
        EXPECT_EQ(avisos[0].texto, dica.texto);
        EXPECT_EQ(avisos[0].overlay->getParent(), jogo());
        EXPECT_EQ(avisos[0].overlay->getTag(), kTagOverlayAtual);

        engine::Node* figura = avisos[0].figura.get();
        // The time tip passes no figure at all, rather than an empty node.
        ASSERT_EQ(figura != nullptr, !dica.figuras.empty());
        if (!figura)
            continue;
        ASSERT_EQ(figura->getChildrenCount(), dica.figuras.size());
        const float largura = figura->getChildren()[0]->getContentSize().width;
        for (size_t i = 0; i < dica.figuras.size(); ++i) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(figura->getChildren()[i]);
            ASSERT_TRUE(sprite);
            EXPECT_EQ(sprite->getSpriteFrame(),
                      engine::SpriteFrameCache::instance().getSpriteFrameByName(dica.figuras[i]));
            EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
            // A single picture sits at 0. Four are centred around it one width apart: at width 100
            // they stand at -150, -50, 50 and 150. The 1.5 fits a row of four only.
            const float x = dica.figuras.size() == 1 ? 0 : (static_cast<float>(i) - 1.5f) * largura;
            EXPECT_EQ(sprite->getPosition(), engine::Vec2(x, 0));
        }
    }
}

TEST_F(Pousos, ANoticeOpensItsDialogAndLeavesTheGamePaused) {
    // Undoes the recorder installed in SetUp, so the landing opens the real dialog. preparaPouso
    // does not put the recorder back.
    Tela_Game::restauraTelas();
    ASSERT_TRUE(preparaPouso(noChao<Tile_Aviso_Gelo>(), kSemBota));
    ASSERT_TRUE(pousa());
    engine::Node* dialogo = jogo()->getChildByTag(kTagOverlayAtual);
    EXPECT_TRUE(dynamic_cast<Tela_Avisos*>(dialogo));
    // Neither the tap nor the second that follows may move the track while the dialog is open.
    const float y = jogo()->getTrilho()->getPositionY();
    toca(true);
    stepSeconds(1.0f);
    EXPECT_TRUE(jogo()->isParado());
    EXPECT_EQ(Ex_Pontos_Tiles, 1);
    EXPECT_EQ(jogo()->getTrilho()->getPositionY(), y);
}

TEST_F(Pousos, AReverseTileAfterAReverseTileKeepsTheControlsSwapped) {
    ASSERT_TRUE(preparaPouso(semChao<Tile_Reverse>(), kSemBota));
    // Placed to the right because the swapped left tap goes there; a tap that was not mirrored
    // would end in column 2.
    poeTile(kLinhaAlvo + 1, kColunaAlvo + 1, semChao<Tile_Reverse>());
    ASSERT_TRUE(pousa());
    ASSERT_TRUE(Ex_Reverse);
    // The mirrored left tap lands down-right, on the second reverse tile.
    ASSERT_TRUE(pousa(false));
    EXPECT_EQ(player()->getColuna(), kColunaAlvo + 1);
    // Landing on plain ground would have ended the swap, so it is the second reverse tile that
    // keeps it on.
    EXPECT_TRUE(Ex_Reverse);
}
