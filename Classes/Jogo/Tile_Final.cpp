#include "Jogo/Tile_Final.h"

#include "Jogo/GridGeral.h"

namespace {

// Finish rows stand this far apart instead of a whole row.
constexpr float kDistanciaFinal = 27.0f;

}  // namespace

Tile_Final* Tile_Final::create(int linha, int coluna, engine::Sprite* tileBase,
                               engine::Node* nodeBase, const std::string& codigoChao) {
    Tile_Final* tile =
        criaTile<Tile_Final>(linha, coluna, tileBase, nodeBase, quadroDoChao(codigoChao));
    if (!tile)
        return nullptr;
    // The row being built is not in the grid yet: the last row there is the one above.
    if (!Ex_GridGeral.empty() && !Ex_GridGeral.back().empty()) {
        const Tile_Base* acima = Ex_GridGeral.back().front();
        if (acima && acima->getLinha() == linha - 1)
            tile->setPositionY(acima->getPositionY() - kDistanciaFinal);
    }
    tile->setAndavel(true);
    return tile;
}
