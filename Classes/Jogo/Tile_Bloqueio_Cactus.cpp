/*
 * Builds a ground cell that carries one of five cactus sprites. create hands the row's ground
 * frame and addElemento to criaDecorado, and addElemento picks the sprite by chance.
 */
#include "Jogo/Tile_Bloqueio_Cactus.h"

#include <array>

#include "engine/random.h"

namespace {

constexpr float kAlturaBloqueio = 0.65f;
constexpr std::array<const char*, 5> kQuadros = {"Cactus_10000", "Cactus_20000", "Cactus_30000",
                                                 "Cactus_40000", "Cactus_50000"};

}  // namespace

Tile_Bloqueio_Cactus* Tile_Bloqueio_Cactus::create(int linha, int coluna, engine::Sprite* tileBase,
                                                   engine::Node* nodeBase,
                                                   const std::string& codigoChao) {
    return criaDecorado<Tile_Bloqueio_Cactus>(linha, coluna, tileBase, nodeBase,
                                              quadroDoChao(codigoChao),
                                              &Tile_Bloqueio_Cactus::addElemento, false);
}

void Tile_Bloqueio_Cactus::addElemento() {
    // The upper bound follows the array's size, and the draw counts from 1: 5 reads index 4, while
    // a 0 would read outside the array.
    const int sorteio = engine::randomInt(1, static_cast<int>(kQuadros.size()));
    adicionaElemento(kQuadros[sorteio - 1], kAlturaBloqueio, true);
}
