/*
 * Wears the ground frame of codigoChao and, on landing, sends the AVISO_NORMAIS text with a row of
 * four ground pictures that is put together here instead of by figuraDeUmQuadro.
 */
#include "Jogo/Tile_Aviso_Normais.h"

#include <array>

#include "Jogo/Tile_Aviso.h"

namespace {

// Grass, stone, earth, second grass, edge to edge and centred on the picture's origin.
constexpr std::array<const char*, 4> kChaos = {"Tile_Grama0000", "Tile_Pedra0000", "Tile_Terra0000",
                                               "Tile_Grama20000"};

engine::Node* figuraDosChaos() {
    engine::Node* figura = engine::Node::create();
    float largura = 0;
    for (size_t i = 0; i < kChaos.size(); ++i) {
        engine::Sprite* chao = engine::Sprite::createWithSpriteFrameName(kChaos[i]);
        if (!chao)
            continue;
        // The first picture's width sets the spacing for the whole row, so the four frames are
        // expected to be equally wide.
        if (i == 0)
            largura = chao->getContentSize().width;
        // With a width of 100 the centres fall at -150, -50, 50 and 150, which balances the row
        // around x = 0.
        chao->setPosition((static_cast<float>(i) - 1.5f) * largura, 0);
        figura->addChild(chao);
    }
    return figura;
}

}  // namespace

Tile_Aviso_Normais* Tile_Aviso_Normais::create(int linha, int coluna, engine::Sprite* tileBase,
                                               engine::Node* nodeBase,
                                               const std::string& codigoChao) {
    return criaDecorado<Tile_Aviso_Normais>(linha, coluna, tileBase, nodeBase,
                                            quadroDoChao(codigoChao), nullptr, true);
}

void Tile_Aviso_Normais::comandoTile() {
    Tile_Aviso::exibeDica(jogoAtual(), Tile_Aviso::textoComPrefixo("\n", "AVISO_NORMAIS"),
                          figuraDosChaos());
}
