// What the main menu's overlays share: their panel and dimmer, labels written with their look,
// the slides in and out with the dimmer, and opening a further overlay on the menu's layer.
#pragma once

#include <source_location>
#include <string>

#include "Telas/TelaLayout.h"

namespace engine {
class Label;
class LayerColor;
class Node;
class PushButton;
}  // namespace engine

enum class Lado { Esquerda, Direita };

// The screen's panel and its dimmer, bound from its table, kept only when both are there; else
// both null, the incomplete-layout line naming the set-up that looked, and false.
template <typename Painel>
bool achaPainel(Painel*& painel, engine::LayerColor*& fundo,
                std::source_location onde = std::source_location::current()) {
    if (painel && fundo)
        return true;
    painel = nullptr;
    fundo = nullptr;
    logBuilderIncompleto(onde);
    return false;
}
// The child of that tag when it is a label, or null.
engine::Label* labelDe(engine::Node* pai, int tag);
// The child of that tag when it is a push button, or null.
engine::PushButton* botaoDe(engine::Node* pai, int tag);
// Sets the text and the look (outline, shadow) of a label that may be missing.
void escreve(engine::Label* label, const std::string& texto, int contorno, int sombra);

// The panel slides in from that side to the middle while the dimmer fades in.
void entra(engine::Node* painel, engine::LayerColor* mascara, Lado lado);
// The panel slides out to that side and then the screen removes itself with clean-up, with
// the holder it leaves empty; the dimmer fades out meanwhile.
void sai(engine::Node* tela, engine::Node* painel, engine::LayerColor* mascara, Lado lado);

// Adds an overlay to the main menu's layer at z 100. False, with a log line, when there is no
// overlay or the main menu is not the running scene.
bool abreNoMenu(engine::Node* overlay, const char* quem);
