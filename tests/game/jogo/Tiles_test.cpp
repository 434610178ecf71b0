/*
 * Builds tiles on a track node and checks their pictures, the nodes they own and what a landing
 * does. Small factories hide the two shapes of create, with and without a ground code, so that
 * tables of cases can drive the same checks over many kinds. Landings go through comandoTile, and
 * their results are read from a fake game's list of requests and from globals such as
 * Ex_GameOver_Label, Ex_Reverse and Ex_GridGeral. Those globals and the chosen boot outlive a
 * tile, so the looping tests set what they read again on each pass. Animations are checked
 * part-way and again after their end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Jogo/Player.h"
#include "Jogo/Tile_Areia.h"
#include "Jogo/Tile_Aviso_Normais.h"
#include "Jogo/Tile_Bloqueio_Arvore.h"
#include "Jogo/Tile_Bloqueio_Cactus.h"
#include "Jogo/Tile_Bloqueio_Pedra.h"
#include "Jogo/Tile_Buraco.h"
#include "Jogo/Tile_Cola.h"
#include "Jogo/Tile_Estrela.h"
#include "Jogo/Tile_Gelo.h"
#include "Jogo/Tile_Lava.h"
#include "Jogo/Tile_Placa.h"
#include "Jogo/Tile_Presente.h"
#include "Jogo/Tile_Reverse.h"
#include "engine/particle_system.h"
#include "support/partida_falsa.h"
#include "trilha_fixture.h"

namespace {

constexpr int kLinha = 6;
constexpr int kColuna = 2;

using Fabrica = std::function<Tile_Base*(engine::Sprite*, engine::Node*)>;

// For kinds whose create takes no ground code. Both helpers return the same Fabrica type, which
// lets one table mix the two.
template <typename T>
Fabrica semChao() {
    return [](engine::Sprite* base, engine::Node* trilha) {
        return T::create(kLinha, kColuna, base, trilha);
    };
}

template <typename T>
Fabrica noChao(const char* chao = "T_04") {
    // The capture copies the pointer and not the text, so the ground code must outlive the
    // factory. The string literals used here do.
    return [chao](engine::Sprite* base, engine::Node* trilha) {
        return T::create(kLinha, kColuna, base, trilha, chao);
    };
}

// Turns the picture of a node back into a frame name, so a failed check prints a readable name. It
// returns "" for a null node or one that is not a sprite, and "?" for a picture outside the list;
// a new kind's frame has to be added here before a test can name it.
std::string quadroDe(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite)
        return "";
    for (const char* nome :
         {"Tile_Grama0000",   "Tile_Grama20000",  "Tile_Terra0000", "Tile_Pedra0000",
          "Tile_Lava0000",    "Tile_Interno0000", "Tile_Areia0000", "Tile_Gelo0000",
          "Tile_Reverse0000", "Cola_10000",       "Arvore_10000",   "Arvore_20000",
          "Cactus_10000",     "Cactus_20000",     "Cactus_30000",   "Cactus_40000",
          "Cactus_50000",     "Rocha_010000",     "Placa_10000",    "Presente_010000",
          "Estrela_10000"}) {
        // Compares the frame objects themselves, which works because sprites and this lookup share
        // the frames held by the cache.
        if (engine::SpriteFrameCache::instance().getSpriteFrameByName(nome) ==
            sprite->getSpriteFrame())
            return nome;
    }
    return "?";
}

}  // namespace

class Tiles : public TrilhaTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, then the language catalogue: the expected game-over texts
        // are looked up in Ex_Idioma.
        TrilhaTest::SetUp();
        Configs::SetaIdioma();
    }
};

TEST_F(Tiles, EachKindShowsItsPicturesAndSaysWhetherItCanBeEntered) {
    enum class Extra { Nenhum, Particulas, Figura, Fundo };
    struct Tipo {
        const char* nome;
        Fabrica fabrica;
        const char* quadro;
        bool andavel;
        // Selects the checks for the one element a tile may own: particles, a picture on the tile,
        // or a background beside it on the track node.
        Extra extra;
        const char* figura;  // the first of its possible pictures
        float altura;
        float escala;
    };
    // The ground codes differ on purpose. T_05, T_03 and T_02 must show Pedra, Grama2 and Grama,
    // while kinds built with the default T_04 show Terra, so a factory that ignored its code would
    // fail here.
    const Tipo tipos[] = {
        {"lava", semChao<Tile_Lava>(), "Tile_Lava0000", true, Extra::Particulas, "", 0.65f, 1},
        {"hole", semChao<Tile_Buraco>(), "Tile_Interno0000", true, Extra::Nenhum, "", 0, 1},
        {"sand", semChao<Tile_Areia>(), "Tile_Areia0000", true, Extra::Fundo, "", 0, 1},
        {"ice", semChao<Tile_Gelo>(), "Tile_Gelo0000", true, Extra::Particulas, "", 0.65f, 1},
        {"glue", noChao<Tile_Cola>(), "Tile_Terra0000", true, Extra::Figura, "Cola_10000", 0.6f, 1},
        {"reverse", semChao<Tile_Reverse>(), "Tile_Reverse0000", true, Extra::Nenhum, "", 0, 1},
        {"tree", noChao<Tile_Bloqueio_Arvore>("T_05"), "Tile_Pedra0000", false, Extra::Figura,
         "Arvore_", 0.65f, 1},
        {"cactus", noChao<Tile_Bloqueio_Cactus>("T_03"), "Tile_Grama20000", false, Extra::Figura,
         "Cactus_", 0.65f, 1},
        {"rock", noChao<Tile_Bloqueio_Pedra>("T_02"), "Tile_Grama0000", false, Extra::Figura,
         "Rocha_010000", 0.65f, 1},
        {"sign", noChao<Tile_Placa>(), "Tile_Terra0000", false, Extra::Figura, "Placa_10000", 0.65f,
         1},
        {"present", noChao<Tile_Presente>(), "Tile_Terra0000", true, Extra::Figura,
         "Presente_010000", 0.55f, 1},
        {"star", noChao<Tile_Estrela>(), "Tile_Terra0000", true, Extra::Figura, "Estrela_10000",
         0.6f, 0.8f},
        {"notice", noChao<Tile_Aviso_Normais>(), "Tile_Terra0000", true, Extra::Nenhum, "", 0, 1},
    };
    for (const Tipo& tipo : tipos) {
        SCOPED_TRACE(tipo.nome);
        Tile_Base* tile = tipo.fabrica(tileBase, trilha);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(quadroDe(tile), tipo.quadro);
        EXPECT_EQ(tile->isAndavel(), tipo.andavel);
        EXPECT_EQ(tile->getParent(), trilha);
        const auto& elementos = tile->getElementos();
        // Has to stop this test on a wrong count, because elementos[0] is read below.
        ASSERT_EQ(elementos.size(), tipo.extra == Extra::Nenhum ? 0u : 1u);
        if (tipo.extra == Extra::Nenhum)
            continue;
        engine::Node* elemento = elementos[0];
        const engine::Size& tamanho = tile->getContentSize();
        if (tipo.extra == Extra::Fundo) {
            // The hole behind the sand, on the track node one z-order below the tile.
            EXPECT_EQ(quadroDe(elemento), "Tile_Interno0000");
            EXPECT_EQ(elemento->getParent(), trilha);
            // The hole shares its parent with the tile, so only the z-order puts it behind: 5 for
            // a tile on row 6.
            EXPECT_EQ(elemento->getLocalZOrder(), kLinha - 1);
            EXPECT_EQ(elemento->getPosition(), tile->getPosition());
            EXPECT_EQ(elemento->getAnchorPoint(), tile->getAnchorPoint());
            continue;
        }
        EXPECT_EQ(elemento->getParent(), tile);
        EXPECT_EQ(elemento->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(elemento->getPositionX(), 0.5f * tamanho.width);
        // Heights are a share of the tile's own size: 0.65 places the foot of the picture, whose
        // anchor is its bottom middle, at 65% of the tile height.
        EXPECT_FLOAT_EQ(elemento->getPositionY(), tipo.altura * tamanho.height);
        EXPECT_FLOAT_EQ(elemento->getScale(), tipo.escala);
        // The picture name is compared as a prefix, since rfind(text, 0) gives 0 only when the
        // name begins with that text. "Arvore_" therefore accepts either tree, whichever was
        // drawn, while "Cola_10000" accepts a single picture.
        if (tipo.extra == Extra::Particulas)
            EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(elemento), nullptr);
        else
            EXPECT_EQ(quadroDe(elemento).rfind(tipo.figura, 0), 0u) << quadroDe(elemento);
    }
}

// Counts pictures and mirrored pictures over 600 tiles of each kind. Picture counts are kept by
// frame name and mirror counts by kind, because a kind can have several pictures.
TEST_F(Tiles, BlockerPicturesAreDrawnAndMirroredEvenly) {
    constexpr int kVezes = 600;
    std::map<std::string, int> quadros;
    std::map<std::string, int> espelhados;
    const std::pair<const char*, Fabrica> tipos[] = {
        {"tree", noChao<Tile_Bloqueio_Arvore>()}, {"cactus", noChao<Tile_Bloqueio_Cactus>()},
        {"rock", noChao<Tile_Bloqueio_Pedra>()},  {"sign", noChao<Tile_Placa>()},
        {"present", noChao<Tile_Presente>()},     {"star", noChao<Tile_Estrela>()},
    };
    for (const auto& [nome, fabrica] : tipos) {
        for (int i = 0; i < kVezes; ++i) {
            const auto* figura =
                static_cast<const engine::Sprite*>(fabrica(tileBase, trilha)->getElementos()[0]);
            ++quadros[quadroDe(figura)];
            // Adding 0 still creates the entry, so a kind that is never mirrored reads as 0 below.
            espelhados[nome] += figura->isFlippedX() ? 1 : 0;
        }
    }
    // Two trees, five cacti: each about its share (within a fifth of it either way).
    for (const char* arvore : {"Arvore_10000", "Arvore_20000"})
        EXPECT_NEAR(quadros[arvore], kVezes / 2, kVezes / 10) << arvore;
    // With 600 cacti each picture is expected 120 times, give or take 24; each tree is expected
    // 300 times, give or take 60.
    for (const char* cacto :
         {"Cactus_10000", "Cactus_20000", "Cactus_30000", "Cactus_40000", "Cactus_50000"})
        EXPECT_NEAR(quadros[cacto], kVezes / 5, kVezes / 25) << cacto;
    for (const char* bloqueio : {"tree", "cactus", "rock"})
        EXPECT_NEAR(espelhados[bloqueio], kVezes / 2, kVezes / 10) << bloqueio;
    for (const char* reto : {"sign", "present", "star"})
        EXPECT_EQ(espelhados[reto], 0) << reto;
}

TEST_F(Tiles, ABlockerDrawsItsPictureFirstAndThenWhetherItIsMirrored) {
    // A seed is found for each pair of draws: a factory that drew them the other way round
    // would show another picture or face the other way.
    struct Caso {
        // quadros is the upper end of the picture draw and quadro the value wanted from it,
        // counted from 1.
        Fabrica fabrica;
        int quadros;
        int quadro;
        bool espelhado;
        const char* figura;
    };
    const Caso casos[] = {
        {noChao<Tile_Bloqueio_Arvore>(), 2, 1, false, "Arvore_10000"},
        {noChao<Tile_Bloqueio_Arvore>(), 2, 2, true, "Arvore_20000"},
        {noChao<Tile_Bloqueio_Cactus>(), 5, 1, false, "Cactus_10000"},
        {noChao<Tile_Bloqueio_Cactus>(), 5, 2, true, "Cactus_20000"},
        {noChao<Tile_Bloqueio_Cactus>(), 5, 4, false, "Cactus_40000"},
        {noChao<Tile_Bloqueio_Cactus>(), 5, 5, true, "Cactus_50000"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.figura);
        uint32_t semente = 1;
        // Tries seeds from 1 upwards until the two draws give the wanted pair. The ranges and
        // their order must match those of the tile factories: first 1 to quadros, then 1 to 2,
        // where 1 means mirrored. For the second cactus case that is a 2 followed by a 1.
        for (;; ++semente) {
            engine::seedRandom(semente);
            const int quadro = engine::randomInt(1, caso.quadros);
            const bool espelhado = engine::randomInt(1, 2) == 1;
            if (quadro == caso.quadro && espelhado == caso.espelhado)
                break;
        }
        // The search has used up this seed's draws. Seeding again makes the factory receive the
        // same two numbers, provided it draws nothing else before them.
        engine::seedRandom(semente);
        const auto* figura =
            static_cast<const engine::Sprite*>(caso.fabrica(tileBase, trilha)->getElementos()[0]);
        EXPECT_EQ(quadroDe(figura), caso.figura);
        EXPECT_EQ(figura->isFlippedX(), caso.espelhado);
    }
}

// Covers both ways an element can hang: the sand's hole is a sibling of its tile and must be moved
// by the removal itself, while the glue picture is a child and follows its parent. Moving the
// child as well would shift it twice.
TEST_F(Tiles, TheRemovalMovesElementsOnTheTrackNodeWithTheTile) {
    Tile_Areia* areia = Tile_Areia::create(kLinha, 0, tileBase, trilha);
    Tile_Cola* cola = Tile_Cola::create(kLinha, 1, tileBase, trilha, "T_02");
    // The grid row is index 0 although the tiles were created for row 6; the removal has to find
    // its cells by the tile and not by that number.
    Ex_GridGeral.push_back({areia, cola});
    engine::Node* fundo = areia->getElementos()[0];
    engine::Node* figura = cola->getElementos()[0];
    const engine::Vec2 figuraAntes = figura->getPosition();
    const float fundoAntes = fundo->getPositionY();
    // Keeps the hole alive after the removal takes it off the track, so its parent and opacity can
    // still be read. The release at the end pairs with it.
    fundo->retain();

    areia->apagaAnimado(0.5f, -50);
    cola->apagaAnimado(0.5f, -50);
    stepSeconds(0.25f);
    // Half of the 0.5 s has passed, so half of the -50 units: 25 down, with one unit of tolerance
    // for frame steps.
    EXPECT_NEAR(fundo->getPositionY(), fundoAntes - 25, 1);
    EXPECT_EQ(figura->getPosition(), figuraAntes) << "moved by its parent only";
    EXPECT_LT(figura->getOpacity(), 255);
    EXPECT_LT(areia->getOpacity(), 255);

    // 0.55 s in all, just past the end of the removal.
    stepSeconds(0.3f);
    EXPECT_EQ(fundo->getParent(), nullptr);
    EXPECT_EQ(fundo->getOpacity(), 0);
    EXPECT_EQ(trilha->getChildrenCount(), 0u);
    // The cells become null but the row itself stays, so the indexes of other rows do not shift.
    EXPECT_EQ(Ex_GridGeral[0], (LinhaGrid{nullptr, nullptr}));
    fundo->release();
}

TEST_F(Tiles, APresentOrStarLandingBurstsItsPictureAndLeavesBareGround) {
    for (bool estrela : {false, true}) {
        SCOPED_TRACE(estrela ? "star" : "present");
        // One arm is cast to the base because the conditional operator finds no common type for
        // two sibling pointer types.
        Tile_Base* tile =
            estrela
                ? static_cast<Tile_Base*>(Tile_Estrela::create(kLinha, 0, tileBase, trilha, "T_02"))
                : Tile_Presente::create(kLinha, 0, tileBase, trilha, "T_02");
        testing_support::PartidaFalsa partida;
        tile->setPartida(&partida);
        // Taken before the landing, which empties the element list at once while the picture goes
        // on growing on screen.
        engine::Node* figura = tile->getElementos()[0];
        tile->comandoTile();
        EXPECT_EQ(partida.pedidos,
                  std::vector<std::string>{estrela ? "pegaEstrela" : "exibePresente"});
        EXPECT_TRUE(tile->getElementos().empty());
        // The confetti: on the track node, above everything, 20 units over the tile.
        engine::Node* confete = trilha->getChildren().back();
        ASSERT_NE(dynamic_cast<engine::ParticleSystem*>(confete), nullptr);
        EXPECT_EQ(confete->getLocalZOrder(), 9990);
        EXPECT_EQ(confete->getPosition(), tile->getPosition() + engine::Vec2(0, 20));
        EXPECT_TRUE(static_cast<engine::ParticleSystem*>(confete)->isAutoRemoveOnFinish());

        stepSeconds(0.25f);
        // Each picture must have grown past its own starting scale, 0.8 for the star and 1 for the
        // present.
        EXPECT_GT(figura->getScale(), estrela ? 0.8f : 1.0f);
        stepSeconds(0.3f);
        // The burst picture is gone by 0.55 s, so figura must not be used from here on. The tile
        // stays on the track and can still be entered.
        EXPECT_EQ(tile->getChildrenCount(), 0u);
        EXPECT_TRUE(tile->isAndavel());
        EXPECT_EQ(tile->getParent(), trilha);
    }
}

// The sand sinks in both cases; the boot only decides whether the game ends and whether the cell
// is emptied.
TEST_F(Tiles, QuicksandSinksUnderTheCharacterWithOrWithoutTheBoot) {
    for (bool bota : {false, true}) {
        SCOPED_TRACE(bota ? "hole boot" : "no boot");
        // Boot 2 cancels "BURACO".
        Configs::bd_setBotaEscolhida(bota ? 2 : -1);
        Ex_GameOver_Label.clear();
        Tile_Areia* areia = Tile_Areia::create(kLinha, 1, tileBase, trilha);
        // Replaces the whole grid, so index 0 is this pass's row and not one left by the pass
        // before.
        Ex_GridGeral = {{nullptr, areia, nullptr, nullptr}};
        const float y = areia->getPositionY();
        areia->comandoTile();
        stepSeconds(0.35f);
        // The sand goes down 200 units in 0.7 s, so it is 100 units down after 0.35 s. The second
        // step ends at 0.75 s, past the end of the movement.
        EXPECT_NEAR(areia->getPositionY(), y - 100, 2);
        stepSeconds(0.4f);
        if (bota) {
            // Sunk, with the hole picture showing; the game goes on.
            EXPECT_EQ(areia->getParent(), trilha);
            EXPECT_FLOAT_EQ(areia->getPositionY(), y - 200);
            EXPECT_EQ(Ex_GridGeral[0][1], areia);
            EXPECT_EQ(Ex_GameOver_Label, "");
        } else {
            EXPECT_EQ(Ex_GridGeral[0][1], nullptr);
            EXPECT_EQ(Ex_GameOver_Label,
                      engine::valueAt(Ex_Idioma, "OVER_TEXTO_BURACO").asString());
        }
    }
}

// Lands on each of six hazard tiles with each of eight boot numbers. Boot 2 on sand must leave
// both texts empty and ask nothing, while boot 1 on the same sand must set the game-over texts and
// ask for playerCaindo.
TEST_F(Tiles, TheChosenBootCancelsOneHazardKeywordOnEveryTile) {
    // What a landing leaves behind (the game-over texts, the swap) and asks of its game.
    struct Bota {
        int numero;
        const char* cancela;  // the keyword of that boot in the catalogue
    };
    // The numbers -1, 0 and 99 have an empty keyword, which equals no hazard, so they must cancel
    // nothing. Boot 2 cancels two rows of the hazard table, the hole and the sand.
    const Bota botas[] = {{-1, ""},    {0, ""},     {1, "LAVA"},    {2, "BURACO"},
                          {3, "GELO"}, {4, "COLA"}, {5, "REVERSE"}, {99, ""}};
    struct Perigo {
        const char* palavra;
        Fabrica fabrica;
        const char* texto;   // the game-over text it leaves, if any
        const char* pedido;  // what it asks of the game, or none for the swap
    };
    const Perigo perigos[] = {
        {"LAVA", semChao<Tile_Lava>(), "OVER_TEXTO_LAVA", "playerQueimando"},
        {"BURACO", semChao<Tile_Buraco>(), "OVER_TEXTO_BURACO", "playerCaindo"},
        {"BURACO", semChao<Tile_Areia>(), "OVER_TEXTO_BURACO", "playerCaindo"},
        {"GELO", semChao<Tile_Gelo>(), nullptr, "playerCongelando"},
        {"COLA", noChao<Tile_Cola>(), nullptr, "playerColando"},
        {"REVERSE", semChao<Tile_Reverse>(), nullptr, nullptr},
    };
    for (const Bota& bota : botas) {
        Configs::bd_setBotaEscolhida(bota.numero);
        for (const Perigo& perigo : perigos) {
            SCOPED_TRACE(testing::Message() << "boot " << bota.numero << ", " << perigo.palavra);
            // Cleared for each landing, or the text of an earlier hazard would pass for the result
            // of this one.
            Ex_GameOver_Titulo.clear();
            Ex_GameOver_Label.clear();
            Ex_Reverse = false;
            testing_support::PartidaFalsa partida;
            Tile_Base* tile = perigo.fabrica(tileBase, trilha);
            tile->setPartida(&partida);
            tile->comandoTile();
            const bool cancelado = std::string(bota.cancela) == perigo.palavra;
            // A hazard ends the game only when it has a text and the boot does not cancel it. Ice,
            // glue and reverse have none, so the texts must stay empty for them with every boot.
            const bool termina = perigo.texto && !cancelado;
            EXPECT_EQ(Ex_GameOver_Titulo,
                      termina ? engine::valueAt(Ex_Idioma, "OVER_TITULO").asString() : "");
            EXPECT_EQ(Ex_GameOver_Label,
                      termina ? engine::valueAt(Ex_Idioma, perigo.texto).asString() : "");
            // Only the reverse tile has no request; its effect is the global swap, which must be
            // on exactly when the boot did not cancel it.
            if (!perigo.pedido) {
                EXPECT_EQ(Ex_Reverse, !cancelado);
            }
            EXPECT_EQ(partida.pedidos, cancelado || !perigo.pedido
                                           ? std::vector<std::string>{}
                                           : std::vector<std::string>{perigo.pedido});
        }
    }
    // Guards the comparisons above: if the catalogue gave an empty text, a landing that wrote
    // nothing would match it.
    EXPECT_FALSE(engine::valueAt(Ex_Idioma, "OVER_TEXTO_BURACO").asString().empty());
}
