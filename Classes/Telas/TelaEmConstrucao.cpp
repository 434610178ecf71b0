/*
 * Fills a placeholder overlay's two texts when its layout is loaded, slides it in on entering and
 * out when closed. onNodeLoaded must come before onEnter, which slides only a panel found there.
 */
#include "Telas/TelaEmConstrucao.h"

#include "Configs.h"
#include "Telas/Overlays.h"

void TelaEmConstrucao::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    Configs::AcertaFundoTransparente(this);
    if (!achaPainel(this, _painel, _fundo))
        return;
    engine::Label* titulo = labelDe(_painel, kTagTitulo);
    engine::Label* texto = labelDe(_painel, kTagTexto);
    // Both labels or neither are written.
    if (titulo && texto) {
        escreve(titulo, textoDe(_chaveTitulo), 4, 4);
        escreve(texto, textoDe(_chaveTexto), 3, 3);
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
