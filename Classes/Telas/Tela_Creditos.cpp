#include "Telas/Tela_Creditos.h"

namespace {

constexpr float kLarguraBarra = 15.0f;
constexpr float kCantoBarra = 10.0f;
// Air between the longest line, outline and shadow included, and the bar.
constexpr float kFolgaBarra = 8.0f;
// The centred text keeps as clear of the left side as of the bar on the right, so it stays
// centred across the panel without running up to the bar.
constexpr float kRecuoTexto = 2 * (kCantoBarra + kLarguraBarra / 2 + kFolgaBarra);

constexpr TextoLongo kCreditos{
    "CREDITOS_TITULO",
    true,
    {kLarguraBarra, {kCantoBarra, 15.0f}},
    {"CREDITOS_TEXTO", engine::TextHAlignment::Center, kRecuoTexto, 0.0f},
    Lado::Direita,
    true,
};

}  // namespace

const TelaTabela& Tela_Creditos::tabela() {
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Creditos::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Creditos::onFecharClicked>("onFecharClicked"),
    };
    using T = Tela_Creditos;
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_painel>({kTagPainel}),
        noPorTag<&T::_titulo>({kTagPainel, kTagTitulo}),
        noPorTag<&T::_modelo>({kTagPainel, kTagModelo}),
        noPorTag<&T::_conteudo>({kTagPainel, kTagConteudo}),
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
