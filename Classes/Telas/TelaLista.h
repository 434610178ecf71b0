// The scrolling lists and texts of the options, language, credits and information screens: a
// vertical scroll view laid over a layout's content node, its bar always shown.
#pragma once

#include <span>

#include "engine/geometry.h"
#include "engine/label.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

struct BarraDeRolagem {
    float largura;
    // In from the view's right edge to the bar's middle, and in from its ends.
    engine::Vec2 canto;
};

// A scroll view the size of `conteudo`, over the whole of it and added to it; null when there
// is no content node.
engine::ScrollView* criaRolagem(engine::Node* conteudo, const BarraDeRolagem& barra);

// Takes the rows of `ordem` and then of `fora` off `conteudo`; puts those of `ordem` into the
// list in that order, one step apart from the top (the first at the number of rows times the
// step), each keeping its x; sizes the list's inner area to them and shows its top. A missing
// row leaves its place empty.
void poeLinhas(engine::Node* conteudo, engine::ScrollView* lista, std::span<const int> ordem,
               std::span<const int> fora, float passo);

struct TextoRolante {
    const char* chave;
    engine::TextHAlignment alinhamento;
    // How much narrower than the content node the text wraps, and how far left of the middle
    // it stands: room for the bar.
    float recuo;
    float deslocamento;
};

// A long text in a new list over `conteudo`, in the font and colour of `modelo`, showing its
// beginning; null without a content node.
engine::Label* criaTextoRolante(engine::Node* conteudo, const engine::Label& modelo,
                                const BarraDeRolagem& barra, const TextoRolante& texto);
