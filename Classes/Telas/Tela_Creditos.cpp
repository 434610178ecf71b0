/*
 * Sets up a long-text overlay from two constants: the layout table, which binds the mask, the
 * close handler and the tagged nodes, and kCreditos, which carries the text keys and their
 * placement to the base class.
 */
#include "Telas/Tela_Creditos.h"

namespace {

constexpr TextoLongo kCreditos{
    "CREDITOS_TITULO",       true,
    {15.0f, {10.0f, 15.0f}}, {"CREDITOS_TEXTO", engine::TextHAlignment::Center, 0.0f, 0.0f},
    Lado::Direita,           true,
};

}  // namespace

const TelaTabela& Tela_Creditos::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_Creditos::_mascara>("_mascara"),
    };
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Creditos::onFecharClicked>("onFecharClicked"),
    };
    static constexpr TelaTag kTags[] = {
        {{kTagMascara}, K::ColorLayer}, {{kTagPainel}, K::Node},      {{kTagPainel, 1}, K::Label},
        {{kTagPainel, 2}, K::Label},    {{kTagPainel, 100}, K::Node},
    };
    static constexpr TelaTabela kTabela{"Tela_Creditos", TipoTela::Overlay,
                                        kMembros,        kHandlers,
                                        kTags,           &Tela_Creditos_Loader::carregaNo};
    return kTabela;
}

engine::Layer* Tela_Creditos::get_Layer() {
    return abreNumHolder<Tela_Creditos_Loader>(_mySingleton);
}

// tabela() is static, so it can be called here while the base class, and with it the object, is
// not yet constructed.
Tela_Creditos::Tela_Creditos() : TelaTextoLongo(tabela(), kCreditos) {}
