/*
 * Gives the screens one shared look for overlays, labels and disabled buttons, and leaves null
 * widgets alone.
 */
#include "Configs.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/push_button.h"

namespace {

constexpr int kTagMascara = 55;
constexpr uint8_t kOpacidadeMascara = 100;
constexpr engine::Color4B kCorEstilo{68, 51, 19, 200};
constexpr engine::Color3B kCinzaDesabilitado{140, 140, 140};
constexpr engine::Color3B kCinzaDesabilitadoEscuro{80, 80, 80};

}  // namespace

void Configs::AcertaFundoTransparente(engine::Node* tela) {
    if (!tela)
        return;
    // The cast yields null both when there is no such child and when it is not a colour layer, so
    // either case leaves the overlay unchanged.
    if (auto* mascara = dynamic_cast<engine::LayerColor*>(tela->getChildByTag(kTagMascara))) {
        mascara->setOpacity(kOpacidadeMascara);
    }
}

void Configs::SetaOutlineShadow(engine::Label* label, int n) {
    SetaOutlineShadow(label, n, n);
}

void Configs::SetaOutlineShadow(engine::Label* label, int contorno, int sombra) {
    if (!label)
        return;
    label->enableOutline(kCorEstilo, contorno);
    // The negative y puts the shadow below the text, as the engine's y axis points up.
    label->enableShadow(kCorEstilo, {static_cast<float>(sombra), static_cast<float>(-sombra)}, 0);
}

void Configs::SetaCorCinzaBotaoDisabilitado(engine::PushButton* botao) {
    if (botao)
        botao->setBackgroundColorForState(kCinzaDesabilitado, engine::ControlState::Disabled);
}

void Configs::DesabilitaBotao(engine::PushButton* botao) {
    if (!botao)
        return;
    botao->setEnabled(false);
    // Sets the colour of the Disabled state only, so the button's normal colour is kept for when
    // it is enabled again.
    botao->setBackgroundColorForState(kCinzaDesabilitadoEscuro, engine::ControlState::Disabled);
}
