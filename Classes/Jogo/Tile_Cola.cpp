/*
 * Builds a glue cell on the ground that codigoChao picks, and on landing has the running game hold
 * the character unless the boot cancels the effect.
 */
#include "Jogo/Tile_Cola.h"

#include "Jogo/Partida.h"

namespace {

constexpr float kAlturaCola = 0.6f;

}  // namespace

Tile_Cola* Tile_Cola::create(int linha, int coluna, engine::Sprite* tileBase,
                             engine::Node* nodeBase, const std::string& codigoChao) {
    return criaDecorado<Tile_Cola>(linha, coluna, tileBase, nodeBase, quadroDoChao(codigoChao),
                                   &Tile_Cola::addElemento, true);
}

void Tile_Cola::addElemento() {
    adicionaElemento("Cola_10000", kAlturaCola, true);
}

void Tile_Cola::comandoTile() {
    if (botaCancela("COLA"))
        return;
    // Without a running game the landing has no effect.
    if (Partida* jogo = jogoAtual())
        jogo->playerColando();
}

void Tile_Cola::somTile() {}
