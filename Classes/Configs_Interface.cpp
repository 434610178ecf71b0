#include "Configs.h"
#include "engine/layer.h"

namespace {

constexpr int kTagMascara = 55;
constexpr uint8_t kOpacidadeMascara = 100;

}  // namespace

void Configs::AcertaFundoTransparente(engine::Node* tela) {
    if (!tela)
        return;
    if (auto* mascara = dynamic_cast<engine::LayerColor*>(tela->getChildByTag(kTagMascara))) {
        mascara->setOpacity(kOpacidadeMascara);
    }
}
