/*
 * Fills a text overlay after loading and slides it in and out. onNodeLoaded finds the panel and
 * builds the scrolling text from the choices in _jeito; onEnter and onFecharClicked then pass the
 * same side for both movements.
 */
#include "Telas/TelaTextoLongo.h"

#include "Configs.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/push_button.h"

namespace {

constexpr int kTagTitulo = 1;
constexpr int kTagModelo = 2;
constexpr int kTagConteudo = 100;

}  // namespace

void TelaTextoLongo::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    Configs::AcertaFundoTransparente(this);
    if (!achaPainel(this, _painel, _fundo))
        return;
    engine::Label* titulo = labelDe(_painel, kTagTitulo);
    // Without a separate model the title serves as one, so the test on modelo below catches a
    // missing title too.
    engine::Label* modelo = titulo;
    if (_jeito.comModelo) {
        modelo = labelDe(_painel, kTagModelo);
        if (titulo && modelo) {
            titulo->setString(textoDe(_jeito.chaveTitulo));
            modelo->setVisible(false);
            Configs::SetaOutlineShadow(titulo, 4, 4);
            Configs::SetaOutlineShadow(modelo, 3, 3);
        }
    }
    engine::Node* conteudo = _painel->getChildByTag(kTagConteudo);
    if (!conteudo || !modelo)
        return;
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
    // With fechaSoComBotao set, a null sender or one of another type is ignored.
    if (_jeito.fechaSoComBotao && !dynamic_cast<engine::PushButton*>(sender))
        return;
    sai(this, _painel, _fundo, _jeito.lado);
}
