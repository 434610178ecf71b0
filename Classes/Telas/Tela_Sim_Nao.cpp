/*
 * Shows a yes/no dialog whose title and text travel through two file statics. get_Layer stores
 * them before the loader builds the instance, and onEnter writes them to the labels once the
 * dialog joins the scene, after its slide has been started. The no button also opens the level
 * selection.
 */
#include "Telas/Tela_Sim_Nao.h"

#include "Telas/Rotas.h"
#include "engine/global_state.h"
#include "engine/log.h"

namespace {

// What the next dialog shows: no instance exists yet when they are given.
std::string s_titulo;
std::string s_texto;
const engine::GlobalReset kZeraDialogo([] {
    s_titulo.clear();
    s_texto.clear();
});

}  // namespace

const TelaTabela& Tela_Sim_Nao::tabela() {
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Sim_Nao::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Sim_Nao::onSimClicked>("onSimClicked"),
        handler<&Tela_Sim_Nao::onNaoClicked>("onNaoClicked"),
    };
    static constexpr auto kTags = tagsDoDialogo();
    static constexpr TelaTabela kTabela{"Tela_Sim_Nao", TipoTela::Overlay,
                                        kMembros,       kHandlers,
                                        kTags,          &Tela_Sim_Nao_Loader::carregaNo};
    return kTabela;
}

Tela_Sim_Nao* Tela_Sim_Nao::get_Layer(const std::string& titulo, const std::string& texto) {
    // The texts are stored before the load because the constructor takes none. Add the dialog
    // before asking for another: onEnter shows whatever was stored last.
    s_titulo = titulo;
    s_texto = texto;
    return Tela_Sim_Nao_Loader::load();
}

Tela_Sim_Nao::Tela_Sim_Nao() : TelaDialogo(tabela()) {}

void Tela_Sim_Nao::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaDialogo::onNodeLoaded(raiz, loader);
    preparaDialogo();
}

void Tela_Sim_Nao::onEnter() {
    TelaDialogo::onEnter();
    movimento(1);
    mostraTextos(s_titulo, s_texto);
}

void Tela_Sim_Nao::onSimClicked(engine::Ref*, engine::ControlEvent) {
    engine::log("DESATIVAR ISSO");
}

void Tela_Sim_Nao::onNaoClicked(engine::Ref*, engine::ControlEvent) {
    // The selection joins the parent, beside the dialog and not inside it, so the dialog's own
    // exit does not carry it along.
    if (engine::Node* pai = getParent()) {
        if (engine::Node* selecao = segueRota(rotas().levelSelect, true, 0, false))
            pai->addChild(selecao, kZOverlay);
    }
    movimento(2);
}
