/*
 * Builds scrolling content inside a node of a layout. criaRolagem adds a view as large as that
 * node; poeLinhas moves existing rows into such a view, while criaTextoRolante makes its own view
 * and puts one label in it. Both finish by setting the inner height and jumping to the top, in
 * that order, as the top depends on the height.
 */
#include "Telas/TelaLista.h"

#include <vector>

#include "Configs.h"
#include "Telas/TelaLayout.h"
#include "engine/scroll_view.h"

namespace {

constexpr engine::Color3B kCorBarra{217, 161, 99};
constexpr uint8_t kOpacidadeBarra = 200;
constexpr float kTamanhoTexto = 25.0f;

}  // namespace

engine::ScrollView* criaRolagem(engine::Node* conteudo, const BarraDeRolagem& barra) {
    if (!conteudo)
        return nullptr;
    engine::ScrollView* lista = engine::ScrollView::create(conteudo->getContentSize());
    if (!lista)
        return nullptr;
    lista->setPosition(0, 0);
    lista->setScrollBarWidth(barra.largura);
    lista->setScrollBarPositionFromCorner(barra.canto);
    lista->setScrollBarColor(kCorBarra);
    lista->setScrollBarAutoHideEnabled(false);
    lista->setScrollBarOpacity(kOpacidadeBarra);
    conteudo->addChild(lista);
    return lista;
}

void poeLinhas(engine::Node* conteudo, engine::ScrollView* lista, std::span<const int> ordem,
               std::span<const int> fora, float passo) {
    if (!conteudo || !lista)
        return;
    std::vector<engine::RefPtr<engine::Node>> linhas;
    for (int tag : ordem) {
        // Kept alive across the move.
        engine::RefPtr<engine::Node> linha(conteudo->getChildByTag(tag));
        if (linha)
            conteudo->removeChild(linha.get(), false);
        // A missing row is kept as null, so its place stays empty and the later rows do not move
        // up.
        linhas.push_back(linha);
    }
    for (int tag : fora)
        conteudo->removeChildByTag(tag);

    const float altura = passo * static_cast<float>(ordem.size());
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (!linhas[i])
            continue;
        lista->addChild(linhas[i].get());
        // Heights count up from the bottom: three rows with a step of 50 give altura 150 and
        // positions 150, 100 and 50.
        linhas[i]->setPositionY(altura - passo * static_cast<float>(i));
    }
    lista->setInnerContainerSize({lista->getViewSize().width, altura});
    lista->jumpToTop();
}

engine::Label* criaTextoRolante(engine::Node* conteudo, const engine::Label& modelo,
                                const BarraDeRolagem& barra, const TextoRolante& texto) {
    engine::ScrollView* lista = criaRolagem(conteudo, barra);
    if (!lista)
        return nullptr;
    engine::Label* label = engine::Label::createLike(modelo, textoDe(texto.chave), kTamanhoTexto);
    if (!label)
        return nullptr;
    label->setTextColor(modelo.getTextColor());
    // Height 0 leaves the height to the wrapped text, so the width has to be set before altura is
    // read.
    label->setDimensions(conteudo->getContentSize().width - texto.recuo, 0);
    label->setHorizontalAlignment(texto.alinhamento);
    Configs::SetaOutlineShadow(label, 2, 3);
    const float altura = label->getContentSize().height;
    lista->setInnerContainerSize({lista->getViewSize().width, altura});
    label->setAnchorPoint({0.5f, 0.5f});
    // With the anchor in the middle, altura / 2 makes the label span the inner height exactly. A
    // positive deslocamento shifts it left: width 400 and 10 give x 190.
    label->setPosition(lista->getViewSize().width / 2 - texto.deslocamento, altura / 2);
    lista->addChild(label);
    lista->jumpToTop();
    return label;
}
