/*
 * Ties the scoreboard overlay to its layout: the table pairs the mask member, the close handler
 * and the panel tags with the loader, and the constructor hands the base class the keys of its
 * title and text.
 */
#include "Telas/Tela_Placar.h"

const TelaTabela& Tela_Placar::tabela() {
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Placar::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Placar::onFecharClicked>("onFecharClicked"),
    };
    static constexpr auto kTags = tagsDoPainel();
    static constexpr TelaTabela kTabela{"Tela_Placar", TipoTela::Overlay,
                                        kMembros,      kHandlers,
                                        kTags,         &Tela_Placar_Loader::carregaNo};
    return kTabela;
}

engine::Layer* Tela_Placar::get_Layer() {
    return abreNumHolder<Tela_Placar_Loader>(_mySingleton);
}

Tela_Placar::Tela_Placar() : TelaEmConstrucao(tabela(), "PLACAR_TITULO", "PLACAR_TEXTO") {}
