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

Tela_Creditos::Tela_Creditos() : TelaTextoLongo(tabela(), kCreditos) {}
