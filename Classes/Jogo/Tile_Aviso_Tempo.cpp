/*
 * Wears the ground frame of codigoChao and, on landing, sends a tip joined from two language
 * entries.
 */
#include "Jogo/Tile_Aviso_Tempo.h"

#include "Jogo/Tile_Aviso.h"

Tile_Aviso_Tempo* Tile_Aviso_Tempo::create(int linha, int coluna, engine::Sprite* tileBase,
                                           engine::Node* nodeBase, const std::string& codigoChao) {
    return criaDecorado<Tile_Aviso_Tempo>(linha, coluna, tileBase, nodeBase,
                                          quadroDoChao(codigoChao), nullptr, true);
}

void Tile_Aviso_Tempo::comandoTile() {
    std::string texto = Tile_Aviso::texto("AVISO_TEMPO_1");
    texto += '\n';
    texto += Tile_Aviso::texto("AVISO_TEMPO_2");
    // Null means a tip without a picture, which is why the text has no leading line break.
    Tile_Aviso::exibeDica(jogoAtual(), texto, nullptr);
}
