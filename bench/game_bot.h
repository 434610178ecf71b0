// A game of an endless phase for the benchmarks, and a player that hops on for ever: to the
// right unless only the left lands on plain ground.
#pragma once

#include <cstdlib>
#include <memory>

#include "Configs.h"
#include "Jogo/Map_Controller.h"
#include "Jogo/Player.h"
#include "Jogo/Tile_Estrela.h"
#include "Jogo/Tile_Final.h"
#include "Jogo/Tile_Normal.h"
#include "Telas/Tela_Game.h"
#include "desktop/shell.h"
#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/sprite_frame_cache.h"

namespace game_bot {

constexpr float kQuadro = 1.0f / 60.0f;
constexpr int kMundo = 0;
// An endless phase: the track never ends, so the character can hop for as long as it runs.
constexpr int kBotaoSemFim = 7;
// The entry jump lasts a second.
constexpr int kQuadrosDaEntrada = 62;

inline bool chaoBom(const Tile_Base* tile) {
    return tile && tile->isAndavel() &&
           (dynamic_cast<const Tile_Normal*>(tile) || dynamic_cast<const Tile_Final*>(tile) ||
            dynamic_cast<const Tile_Estrela*>(tile));
}

// The cell a hop to that side lands on, or null.
inline const Tile_Base* destino(const Player& player, bool direita) {
    const int linha = player.getLinha();
    int coluna = player.getColuna() + (direita && linha % 2 == 1 ? 1 : 0) -
                 (!direita && linha % 2 == 0 ? 1 : 0);
    const LinhaGrid* abaixo = procuraLinhaGrid(linha + 1);
    if (!abaixo || coluna < 0 || coluna >= static_cast<int>(abaixo->size()) ||
        (linha % 2 == 0 && coluna > 3))
        return nullptr;
    return (*abaixo)[static_cast<size_t>(coluna)];
}

inline void saltaSePronto(Player& player) {
    if (!player.isPronto())
        return;
    if (chaoBom(destino(player, true)) || !chaoBom(destino(player, false)))
        player.moveToRight();
    else
        player.moveToLeft();
}

// The game's data as the start-up builds it, from the game's own assets, with every draw
// seeded.
inline void preparaJogo() {
    engine::FileSource::instance().setRoot(desktop::assetRoot());
    engine::FileSource::instance().setSearchPaths({"Builder", "Builder/Imagens"});
    engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
    engine::seedRandom(1);
    std::srand(1);
    engine::setShuffleSeedSource([] { return 1u; });
    Configs::SetaSkins();
    Configs::SetaFases();
    Configs::SetaItens();
    Configs::SetaAnimacoes();
    Configs::SetaIdioma();
}

// A new game of the endless phase, running and past its entry jump; null when its layout
// cannot be read.
inline Tela_Game* abreJogo() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // The reset empties the frame cache too.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Imagens/Game.plist");
    engine::Scene* cena = Tela_Game::get_Scene(kMundo, kMundo * 8 + kBotaoSemFim, kBotaoSemFim);
    if (!cena)
        return nullptr;
    director->runWithScene(cena);
    for (int quadro = 0; quadro < kQuadrosDaEntrada; ++quadro)
        director->mainLoop(kQuadro);
    return Tela_Game::getInstance();
}

}  // namespace game_bot
