/*
 * Sets up a long-text screen by handing its base a layout table and a description of the text,
 * which do all the work.
 */
#include "Telas/Tela_Info.h"

namespace {

// In a content 600 wide the text is 584 wide and centred at 292: it spans 0 to 584 and leaves the
// last 16 for the bar.
constexpr float kLarguraBarra = 16.0f;

// The text wraps short of the bar and stands half a bar left of the middle.
constexpr TextoLongo kInfo{
    "INFO_TITULO",
    false,
    {kLarguraBarra, {kLarguraBarra / 2, 15.0f}},
    {"INFO_TEXTO", engine::TextHAlignment::Left, kLarguraBarra, kLarguraBarra / 2},
    Lado::Esquerda,
    false,
};

}  // namespace

const TelaTabela& Tela_Info::tabela() {
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Info::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Info::onFecharClicked>("onFecharClicked"),
    };
    using T = Tela_Info;
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_painel>({kTagPainel}),
        noPorTag<&T::_titulo>({kTagPainel, kTagTitulo}),
        noPorTag<&T::_conteudo>({kTagPainel, kTagConteudo}),
    };
    static constexpr TelaTabela kTabela{
        "Tela_Info", TipoTela::Overlay, kMembros, kHandlers, kTags, &Tela_Info_Loader::carregaNo};
    return kTabela;
}

Tela_Info* Tela_Info::get_Layer() {
    return Tela_Info_Loader::load();
}

// kInfo is a file constant, so it outlives any screen built from it.
Tela_Info::Tela_Info() : TelaTextoLongo(tabela(), kInfo) {}
