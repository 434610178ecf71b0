/*
 * Drives a real game scene from test code and records what that scene opens. SetUp seeds the
 * random streams, loads the catalogues and puts recording lambdas in place of the game's screen
 * openers; abreJogo then runs a scene, entra waits out the entry jump, and pula taps until the
 * character is a row lower. Hops are steered by a recursive search over the live grid, so the side
 * is picked from the tiles as they stand at that moment.
 */
#include "game/telas/jogo_test.h"

#include <algorithm>

#include "Jogo/Tile_Cola.h"
#include "Jogo/Tile_Estrela.h"
#include "Jogo/Tile_Final.h"
#include "Jogo/Tile_Gelo.h"
#include "Jogo/Tile_Normal.h"
#include "Jogo/Tile_Reverse.h"
#include "VisibleArea.h"
#include "engine/director.h"

namespace {

// Each pass of pula either taps or steps one frame, so a character that never lands makes it
// return false instead of looping forever.
constexpr int kLimitePulo = 240;

// How gladly the player steps on a tile: plain ground first, then the kinds that only slow
// him down; never a hazard, a present or a notice, which would end or stop the game.
int preferencia(const Tile_Base* tile) {
    // Null is accepted because celulaAbaixo answers null outside the track; the search can pass
    // its result straight in.
    if (!tile || !tile->isAndavel())
        return -1;
    if (dynamic_cast<const Tile_Normal*>(tile) || dynamic_cast<const Tile_Final*>(tile))
        return 3;
    if (dynamic_cast<const Tile_Estrela*>(tile))
        return 2;
    if (dynamic_cast<const Tile_Gelo*>(tile) || dynamic_cast<const Tile_Cola*>(tile) ||
        dynamic_cast<const Tile_Reverse*>(tile))
        return 1;
    // A walkable kind not listed above is refused, so a new kind of tile is avoided until it is
    // given a rank here.
    return -1;
}

// The cell a hop to that side from (linha, coluna) lands on, or null outside the track.
Tile_Base* celulaAbaixo(int linha, int coluna, bool direita) {
    // Rows are staggered, so the column shift depends on parity. From (4, 2) right lands on (5, 2)
    // and left on (5, 1); from (5, 2) left lands on (6, 2) and right on (6, 3).
    const bool par = linha % 2 == 0;
    if (direita && !par)
        coluna += 1;
    if (!direita && par)
        coluna -= 1;
    // From an even row, a left hop at column 0 gives -1 and a right hop at column 4 gives 4; both
    // are off the track.
    if (par && (coluna < 0 || coluna > 3))
        return nullptr;
    LinhaGrid* proxima = procuraLinhaGrid(linha + 1);
    if (!proxima || coluna < 0 || coluna >= static_cast<int>(proxima->size()))
        return nullptr;
    return (*proxima)[static_cast<size_t>(coluna)];
}

// How far down the track a player can get from that tile on tiles he is glad to step on,
// looking a few rows ahead, and how gladly: deeper first.
int valorDoCaminho(const Tile_Base* tile, int profundidade) {
    const int agrado = preferencia(tile);
    if (agrado < 0)
        return -1;
    if (profundidade == 0)
        return agrado;
    int melhor = 0;
    for (bool direita : {false, true}) {
        const int valor = valorDoCaminho(celulaAbaixo(tile->getLinha(), tile->getColuna(), direita),
                                         profundidade - 1);
        // A blocked side returns -1 and so adds 0, while a tile he can step on adds at least 2.
        melhor = std::max(melhor, valor + 1);
    }
    // The rank is at most 3, so multiplying by 4 lets any way onward outweigh it. With one row to
    // look at, ice above ice gives 2 * 4 + 1 = 9, while plain ground above two blocked cells gives
    // only 3.
    return melhor * 4 + agrado;
}

constexpr int kOlharAdiante = 5;

}  // namespace

engine::Layer* criaOverlayDeTeste() {
    engine::Layer* overlay = engine::Layer::create();
    engine::Node* painel = engine::Node::create();
    painel->setPosition(VisibleArea::centre());
    overlay->addChild(painel, 0, kTagPainel);
    return overlay;
}

void JogoTest::SetUp() {
    ScreenTest::SetUp();
    setDesignWidth(540);
    engine::seedEveryRandomStream(kSemente);
    Configs::SetaSkins();
    Configs::SetaFases();
    Configs::SetaItens();
    Configs::SetaAnimacoes();
    Configs::SetaIdioma();

    Tela_Game::Telas& telas = Tela_Game::telas();
    // The copy pushed into overlays holds its own reference, which keeps the returned raw pointer
    // valid after the parameter is gone.
    auto guarda = [this](OverlayAberto aberto) {
        overlays.push_back(aberto);
        return aberto.no.get();
    };
    telas.menu = [this] {
        menu = engine::Scene::create();
        menu->setTag(kTagCenaMenu);
        return menu.get();
    };
    telas.levelSelect = [guarda](bool, int, bool) {
        return guarda({"level", criaOverlayDeTeste()});
    };
    telas.aviso = [guarda](const std::string&, const std::string&, engine::Node*) {
        return guarda({"aviso", criaOverlayDeTeste()});
    };
    telas.gameOver = [guarda](bool ganhou, int pontos) {
        return guarda({"gameover", criaOverlayDeTeste(), ganhou, pontos});
    };
    telas.novoPersonagem = [guarda](int personagem, const std::string&, const std::string&) {
        // The false and 0 only fill ganhou and pontos, so that the number lands in valor.
        return guarda({"personagem", criaOverlayDeTeste(), false, 0, personagem});
    };
    telas.novoItem = [guarda](int item) {
        return guarda({"item", criaOverlayDeTeste(), false, 0, item});
    };
}

void JogoTest::TearDown() {
    overlays.clear();
    menu = nullptr;
    ScreenTest::TearDown();
}

Tela_Game* JogoTest::abreJogo(int nivel, int botao) {
    engine::Scene* cena = Tela_Game::get_Scene(nivel, nivel * 8 + botao, botao);
    if (!cena)
        return nullptr;
    // The first scene of a test has nothing to replace; later calls in the same test swap the
    // running one.
    if (director().getRunningScene()) {
        director().replaceScene(cena);
    } else {
        director().runWithScene(cena);
    }
    stepFrames(1);
    return jogo();
}

bool JogoTest::entra() {
    stepSeconds(1.0f);
    stepFrames(1);
    return player() && player()->get_player_liberado();
}

void JogoTest::toca(bool direita) {
    const float meio = VisibleArea::right().x / 2.0f;
    tap(direita ? meio + 100.0f : meio - 100.0f, 300.0f);
}

Tile_Base* JogoTest::alvo(const Player& player, bool direita) {
    return celulaAbaixo(player.getLinha(), player.getColuna(), direita);
}

bool JogoTest::ladoLivre() const {
    // The comparison is strict, so a tie goes left, also when both sides are blocked. A player
    // must exist.
    return valorDoCaminho(alvo(*player(), true), kOlharAdiante) >
           valorDoCaminho(alvo(*player(), false), kOlharAdiante);
}

bool JogoTest::pula() {
    const int linha = player()->getLinha();
    for (int frame = 0; frame < kLimitePulo; ++frame) {
        // Landing is tested before the end of the game, so a hop that lands and also ends the game
        // still counts.
        if (player()->isPronto() && player()->getLinha() > linha)
            return true;
        if (jogo()->isTerminado())
            return false;
        // A tap that had no effect is repeated once he is ready on the same row. With Ex_Reverse
        // set, a choice of right becomes a tap on the left.
        if (player()->isPronto() && player()->getLinha() == linha) {
            // A swapped tap still aims at the side chosen.
            toca(ladoLivre() != Ex_Reverse);
        } else {
            stepFrames(1);
        }
    }
    return false;
}

void JogoTest::esperaTrilhaInteira() const {
    int esperado = numeroDaLinhaGrid(Ex_GridGeral.front());
    for (const LinhaGrid& linha : Ex_GridGeral) {
        // The numbers must run without a gap from the front row, and the maximum is one past the
        // last: rows 3 to 12 need Ex_Linha_Maxima_Atual to be 13. The grid must not be empty.
        ASSERT_EQ(numeroDaLinhaGrid(linha), esperado);
        ASSERT_EQ(linha.size(), static_cast<size_t>(Tile_Base::larguraDaLinha(esperado)));
        for (const Tile_Base* tile : linha) {
            ASSERT_TRUE(tile) << "row " << esperado;
            EXPECT_EQ(tile->getParent(), jogo()->getTrilho()) << "row " << esperado;
        }
        ++esperado;
    }
    EXPECT_EQ(esperado, Ex_Linha_Maxima_Atual);
}

std::vector<OverlayAberto> JogoTest::abertos(const std::string& tipo) const {
    std::vector<OverlayAberto> encontrados;
    for (const OverlayAberto& aberto : overlays) {
        if (aberto.tipo == tipo)
            encontrados.push_back(aberto);
    }
    return encontrados;
}

int JogoTest::filhosComTag(int tag) const {
    int n = 0;
    for (const engine::Node* filho : jogo()->getChildren())
        n += filho->getTag() == tag ? 1 : 0;
    return n;
}
