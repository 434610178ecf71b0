// The slides every overlay opens and closes with: its main panel comes in from a side to the
// middle of the visible area or leaves to a side, and its dimming layer fades in or out.
#pragma once

#include "engine/geometry.h"

namespace engine {
class Action;
class LayerColor;
class Node;
}  // namespace engine

class MoveTelaEngine {
  public:
    MoveTelaEngine() = delete;

    // Each slide stops every action of the node first and lasts 0.5 s with back-in-out easing.
    static void Direita_Centro(engine::Node* node);
    static void Esquerda_Centro(engine::Node* node);
    // `callback` (an engine callback action, or none) runs when the panel has left.
    static void Centro_Direita(engine::Node* node, engine::Action* callback);
    static void Centro_Esquerda(engine::Node* node, engine::Action* callback);

    // Every panel slide of the screens: a move to `destino` in 0.5 s with back-in-out easing.
    static engine::Action* Deslizamento(engine::Vec2 destino);
    // Stops every action of the node, then slides it to `destino` and runs `depois` (an
    // action, or none) once there.
    static void Desliza(engine::Node* node, engine::Vec2 destino, engine::Action* depois);

    // Fades the dimming layer from nothing to the opacity it has now.
    static void Mascara_Aparece(engine::LayerColor* mascara);
    // Fades it out from whatever opacity it has when the fade starts.
    static void Mascara_Some(engine::LayerColor* mascara);
};
