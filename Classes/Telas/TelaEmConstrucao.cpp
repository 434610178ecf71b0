/*
 * Fills the overlay's texts once its layout is loaded, then slides the panel in on entering and
 * out when a push button asks to close.
 */
#include "Telas/TelaEmConstrucao.h"

#include "Configs.h"
#include "Telas/Overlays.h"

void TelaEmConstrucao::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    // The base call binds the panel, dimmer and labels that the steps below read.
    TelaLayout::onNodeLoaded(raiz, loader);
    Configs::AcertaFundoTransparente(this);
    if (!achaPainel(_painel, _fundo))
        return;
    if (_titulo && _texto) {
        escreve(_titulo, textoDe(_chaveTitulo), 4, 4);
        escreve(_texto, textoDe(_chaveTexto), 3, 3);
    }
}

void TelaEmConstrucao::onEnter() {
    TelaLayout::onEnter();
    if (_painel)
        entra(_painel, _fundo, Lado::Esquerda);
}

void TelaEmConstrucao::onFecharClicked(engine::Ref* sender, engine::ControlEvent) {
    if (dynamic_cast<engine::PushButton*>(sender))
        sai(this, _painel, _fundo, Lado::Esquerda);
}
