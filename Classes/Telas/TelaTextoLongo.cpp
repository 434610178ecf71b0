/*
 * Puts a title and a long scrolling text into the panel when the layout loads, slides the panel in
 * on entry and slides it out when closed. Loading finds the nodes that entry and closing use, so
 * entry moves nothing when the panel was not found.
 */
#include "Telas/TelaTextoLongo.h"

#include "Configs.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/push_button.h"

void TelaTextoLongo::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    Configs::AcertaFundoTransparente(this);
    if (!achaPainel(_painel, _fundo))
        return;
    engine::Label* titulo = _titulo;
    engine::Label* modelo = titulo;
    if (_jeito.comModelo) {
        modelo = _modelo;
        if (titulo && modelo) {
            titulo->setString(textoDe(_jeito.chaveTitulo));
            modelo->setVisible(false);
            Configs::SetaOutlineShadow(titulo, 4, 4);
            Configs::SetaOutlineShadow(modelo, 3, 3);
        }
    }
    engine::Node* conteudo = _conteudo;
    if (!conteudo || !modelo)
        return;
    // With a separate model the title was already written above, so this covers only the title
    // that is its own model.
    if (!_jeito.comModelo)
        escreve(titulo, textoDe(_jeito.chaveTitulo), 4, 4);
    _texto = criaTextoRolante(conteudo, *modelo, _jeito.barra, _jeito.texto);
}

void TelaTextoLongo::onEnter() {
    TelaLayout::onEnter();
    if (_painel)
        entra(_painel, _fundo, _jeito.lado);
}

void TelaTextoLongo::onFecharClicked(engine::Ref* sender, engine::ControlEvent) {
    // A null sender fails the cast too, and the screen stays open.
    if (_jeito.fechaSoComBotao && !dynamic_cast<engine::PushButton*>(sender))
        return;
    sai(this, _painel, _fundo, _jeito.lado);
}
