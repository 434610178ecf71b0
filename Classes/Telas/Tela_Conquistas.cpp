/*
 * Binds the achievements layout to the shared under-construction screen: the table ties the
 * layout's names to one member and the close handler, get_Layer builds the screen inside a holder
 * through the loader, and the constructor hands the base class the table with two text keys.
 */
#include "Telas/Tela_Conquistas.h"

const TelaTabela& Tela_Conquistas::tabela() {
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Conquistas::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Conquistas::onFecharClicked>("onFecharClicked"),
    };
    static constexpr auto kTags = tagsDoPainel();
    static constexpr TelaTabela kTabela{"Tela_Conquistas",
                                        TipoTela::Overlay,
                                        kMembros,
                                        kHandlers,
                                        kTags,
                                        &Tela_Conquistas_Loader::carregaNo};
    return kTabela;
}

engine::Layer* Tela_Conquistas::get_Layer() {
    return abreNumHolder<Tela_Conquistas_Loader>(_mySingleton);
}

Tela_Conquistas::Tela_Conquistas() : TelaEmConstrucao(tabela(), "CONQUI_TITULO", "CONQUI_TEXTO") {}
