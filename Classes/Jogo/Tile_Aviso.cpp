/*
 * The notice kinds combine these static steps in their comandoTile: the text is looked up in
 * Ex_Idioma, the picture is built in a bare holder node, and exibeDica passes both to the game.
 */
#include "Jogo/Tile_Aviso.h"

#include "Configs.h"
#include "Jogo/Partida.h"
#include "engine/log.h"

Tile_Aviso* Tile_Aviso::create(int linha, int coluna, engine::Sprite* tileBase,
                               engine::Node* nodeBase, const std::string& codigoChao) {
    return criaDecorado<Tile_Aviso>(linha, coluna, tileBase, nodeBase, quadroDoChao(codigoChao),
                                    nullptr, true);
}

void Tile_Aviso::comandoTile() {
    engine::log("===> Tile_Aviso");
}

// Callers build the text and the picture first, so with a null game both are simply not used.
void Tile_Aviso::exibeDica(Partida* jogo, const std::string& texto, engine::Node* figura) {
    if (jogo)
        jogo->exibeAviso(Tile_Aviso::texto("AVISO_DICA"), texto, figura);
}

std::string Tile_Aviso::texto(const char* chave) {
    return engine::valueAt(Ex_Idioma, chave).asString();
}

std::string Tile_Aviso::textoComPrefixo(const char* prefixo, const char* chave) {
    std::string resultado = prefixo;
    resultado += texto(chave);
    return resultado;
}

engine::Node* Tile_Aviso::figuraDeUmQuadro(const char* quadro) {
    engine::Node* figura = engine::Node::create();
    // A missing frame still returns the holder, only empty, so the tip keeps its text.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(quadro);
    if (figura && sprite)
        figura->addChild(sprite);
    return figura;
}
