// The fixture of game-scene tests: the catalogues and texts, every random stream seeded, the
// real game layout in a running scene, stand-ins for the overlays the game opens, and a player
// who hops down the safest side.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Configs.h"
#include "Jogo/Map_Controller.h"
#include "Jogo/Player.h"
#include "Jogo/Tile_Base.h"
#include "Telas/Tela_Game.h"
#include "engine/layer.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "support/screen_test.h"

// A settings store that remembers what its last flush made durable.
class LembraOFlush : public engine::MemorySettingsStore {
  public:
    bool flush() override {
        gravado = values();
        return true;
    }
    std::map<std::string, Stored> gravado;
};

// What the game opened through one of its overlay openers.
struct OverlayAberto {
    std::string tipo;
    engine::RefPtr<engine::Node> no;
    bool ganhou = false;
    int pontos = 0;
    int valor = 0;
};

class JogoTest : public testing_support::ScreenTest {
  protected:
    static constexpr int kSemente = 7;

    void SetUp() override;
    void TearDown() override;

    // Opens world `nivel`, button `botao` (phase nivel × 8 + botao) as the running scene; null
    // when the scene cannot be built. Callers check before they play.
    [[nodiscard]] Tela_Game* abreJogo(int nivel, int botao);
    // Through the entry jump: the character stands on row 0 and taps count; false when no
    // character has landed there.
    [[nodiscard]] bool entra();

    Tela_Game* jogo() const { return Tela_Game::getInstance(); }
    Player* player() const { return jogo() ? jogo()->getPlayer() : nullptr; }

    // A tap on the left or right half of the screen, as the player sees it.
    void toca(bool direita);
    // The target cell of a hop to that side from where the character stands; null outside.
    static Tile_Base* alvo(const Player& player, bool direita);
    // The side whose way down is safest for a few rows.
    bool ladoLivre() const;
    // Hops one row down on the side with the plainest ground; true once landed.
    bool pula();
    // Replaces a cell of the track with a tile of another kind built by `cria`, acting on the
    // game as the generator's tiles do.
    template <typename Fabrica>
    Tile_Base* poeTile(int linha, int coluna, Fabrica cria);

    // Every cell of the track is a live tile on the game's track node.
    void esperaTrilhaInteira() const;

    std::vector<OverlayAberto> abertos(const std::string& tipo) const;
    // The game layer's children with that tag.
    int filhosComTag(int tag) const;

    std::vector<OverlayAberto> overlays;
    engine::RefPtr<engine::Scene> menu;
};

// A tile of kind T for a cell, on grass where the kind stands on the row's ground.
template <typename T>
Tile_Base* criaTile(int linha, int coluna, engine::Sprite* base, engine::Node* trilha) {
    if constexpr (requires { T::create(linha, coluna, base, trilha, std::string()); })
        return T::create(linha, coluna, base, trilha, "T_02");
    else
        return T::create(linha, coluna, base, trilha);
}

// A stand-in overlay: a layer with its panel (tag 100) in the middle of the screen.
engine::Layer* criaOverlayDeTeste();

template <typename Fabrica>
Tile_Base* JogoTest::poeTile(int linha, int coluna, Fabrica cria) {
    LinhaGrid* row = procuraLinhaGrid(linha);
    if (!row || coluna >= static_cast<int>(row->size())) {
        ADD_FAILURE() << "no cell " << linha << " / " << coluna;
        return nullptr;
    }
    if (Tile_Base* velho = (*row)[static_cast<size_t>(coluna)])
        velho->removeFromParent();
    Tile_Base* novo = cria(linha, coluna, jogo()->getTileBase(), jogo()->getTrilho());
    if (novo)
        novo->setPartida(jogo());
    (*row)[static_cast<size_t>(coluna)] = novo;
    return novo;
}
