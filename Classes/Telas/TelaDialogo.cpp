/*
 * Slides a dialog's panel between its layout position and a point three times as high, and fills
 * its title and text. preparaDialogo has to run before movimento(1), which displaces the panel and
 * then returns it to the recorded position. Sliding out ends in the virtual aoSair, where a
 * subclass can replace the removal.
 */
#include "Telas/TelaDialogo.h"

#include "Configs.h"

namespace {

constexpr float kFatorAltura = 3.0f;
constexpr int kTagMoldura = 101;
constexpr int kTagTitulo = 102;
constexpr int kTagTexto = 103;
constexpr int kTagImagem = 104;
constexpr int kContornoTitulo = 2;
constexpr int kSombraTitulo = 3;
constexpr int kContornoTexto = 3;
constexpr int kSombraTexto = 4;

}  // namespace

void TelaDialogo::movimento(int modo) {
    engine::Node* painel = getChildByTag(kTagPainel);
    if (!painel || (modo != 1 && modo != 2))
        return;
    if (modo == 1) {
        // A panel at home height 200 jumps to 600 and then slides back to 200.
        painel->setPositionY(painel->getPositionY() * kFatorAltura);
        deslizaPainel(this, painel, _posicaoInicial, true, {});
    } else {
        // Measured from where the panel stands now, not from its recorded home.
        const engine::Vec2 fim{painel->getPositionX(), painel->getPositionY() * kFatorAltura};
        deslizaPainel(this, painel, fim, false, [this] { aoSair(); });
    }
}

void TelaDialogo::preparaDialogo() {
    Configs::AcertaFundoTransparente(this);
    if (engine::Node* painel = getChildByTag(kTagPainel))
        _posicaoInicial = painel->getPosition();
}

engine::Label* TelaDialogo::mostraTextos(const std::string& titulo, const std::string& texto) {
    engine::Node* painel = getChildByTag(kTagPainel);
    if (!painel) {
        logNaoAcheiNode();
        return nullptr;
    }
    auto* moldura = dynamic_cast<engine::Sprite*>(painel->getChildByTag(kTagMoldura));
    auto* labelTitulo = dynamic_cast<engine::Label*>(painel->getChildByTag(kTagTitulo));
    auto* labelTexto = dynamic_cast<engine::Label*>(painel->getChildByTag(kTagTexto));
    engine::Node* imagem = painel->getChildByTag(kTagImagem);
    // All four parts are required before any is changed, so an incomplete panel keeps its layout's
    // look and texts.
    if (!moldura || !labelTitulo || !labelTexto || !imagem)
        return nullptr;
    Configs::SetaOutlineShadow(labelTitulo, kContornoTitulo, kSombraTitulo);
    Configs::SetaOutlineShadow(labelTexto, kContornoTexto, kSombraTexto);
    labelTitulo->setString(titulo);
    labelTexto->setString(texto);
    return labelTexto;
}

void TelaDialogo::aoSair() {
    removeFromParentAndCleanup(true);
}
