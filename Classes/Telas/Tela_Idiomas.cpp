/*
 * Lets the player change the language, using two panels over one background. Loading fills the
 * captions and lays the rows out in a scroll view; entering slides the list in. A language row
 * goes through escolhe, which stores the choice, swaps the text table and replaces the whole scene
 * with a new menu. The translate row slides the list away and brings in the second panel, and one
 * close handler serves both panels, telling them apart by the tag of the button pressed.
 */
#include "Telas/Tela_Idiomas.h"

#include "Configs.h"
#include "ENGLISH.h"
#include "MoveTelaEngine.h"
#include "PORTUGUESE.h"
#include "SPANISH.h"
#include "Telas/Overlays.h"
#include "Telas/Rotas.h"
#include "Telas/TelaLista.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {

// Several tags here repeat the number 1. They do not clash because each lookup is a path: title
// under list panel, title under translation panel, caption under its row.
constexpr int kTagTitulo = 1;
constexpr int kTagTexto = 2;
constexpr int kTagConteudo = 100;
constexpr int kTagLegenda = 1;
// The two close buttons share a handler, so their tags must differ for it to know which panel to
// slide out.
constexpr int kTagFecharLista = 222;
constexpr int kTagFecharTraducao = 223;

// A row's number is both its tag in the layout and, less one, its index in _linhas. The numbers
// must therefore stay consecutive, starting with Portuguese.
constexpr int kLinhaPortugues = 1;
constexpr int kLinhaIngles = 2;
constexpr int kLinhaEspanhol = 3;
constexpr int kLinhaTraduzir = 4;

// The engine's numbers of the languages the game has tables for.
constexpr int kIngles = 0;
// These numbers are what gets stored as the player's choice; changing one would make choices
// already saved mean another language.
constexpr int kEspanhol = 5;
constexpr int kPortugues = 11;

// Each language named in its own words, whatever the language in use.
struct Lingua {
    int linha;
    engine::ValueMap (*tabela)();
};
// The order has no effect here, since each entry names its own row.
constexpr Lingua kLinguas[] = {
    {kLinhaEspanhol, &SPANISH::get_idioma},
    {kLinhaIngles, &ENGLISH::get_idioma},
    {kLinhaPortugues, &PORTUGUESE::get_idioma},
};

// The order the rows are laid out in, independent of their tags: English, tag 2, comes before
// Portuguese, tag 1.
constexpr int kOrdem[] = {kLinhaIngles, kLinhaPortugues, kLinhaEspanhol, kLinhaTraduzir};
constexpr float kPasso = 100.0f;
constexpr BarraDeRolagem kBarra{15.0f, {10.0f, 15.0f}};

// The number and the table must be of the same language: one is stored for later runs, the other
// serves this one. Ex_Idioma is replaced before the menu is built, so that the new menu takes its
// texts from it. When no menu comes back, the choice stays stored and this overlay stays open.
void escolhe(int idioma, engine::ValueMap (*tabela)()) {
    Configs::bd_setIdioma(idioma);
    Configs::bd_setFlush();
    Ex_Idioma = tabela();
    // At once: the language screen and the old menu go with the old scene.
    if (engine::Scene* menu = segueRota(rotas().menu))
        engine::Director::getInstance()->replaceScene(menu);
    else
        engine::log("Tela_Idiomas: no main menu to show in the new language");
}

}  // namespace

const TelaTabela& Tela_Idiomas::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Idiomas::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Idiomas::onFecharClicked>("onFecharClicked"),
        handler<&Tela_Idiomas::onPortuguesClicked>("onPortuguesClicked"),
        handler<&Tela_Idiomas::onInglesClicked>("onInglesClicked"),
        handler<&Tela_Idiomas::onEspanholClicked>("onEspanholClicked"),
        handler<&Tela_Idiomas::onTraduzirClicked>("onTraduzirClicked"),
    };
    constexpr int L = kTagPainel, T = kTagPainel2, C = kTagConteudo;
    using I = Tela_Idiomas;
    // The close buttons are listed with their kind but no member, since the code meets them just
    // as the sender of a press.
    static constexpr TelaTag kTags[] = {
        noPorTag<&I::_fundo>({kTagMascara}),
        noPorTag<&I::_painelLista>({L}),
        noPorTag<&I::_painelTraducao>({T}),
        noPorTag<&I::_tituloLista>({L, kTagTitulo}),
        noPorTag<&I::_conteudo>({L, C}),
        {{L, kTagFecharLista}, K::Button},
        noPorTag<&I::_tituloTraducao>({T, kTagTitulo}),
        noPorTag<&I::_textoTraducao>({T, kTagTexto}),
        {{T, kTagFecharTraducao}, K::Button},
    };
    // The rows, 1 to 4, each with its caption.
    static constexpr int kLinhas[] = {kLinhaPortugues, kLinhaIngles, kLinhaEspanhol,
                                      kLinhaTraduzir};
    // The caption of each row, tag 1 under it, lands in the legenda of the matching element of
    // _linhas.
    static constexpr TelaParte kPartes[] = {parte<&I::_linhas, &TelaItem::legenda>({kTagLegenda})};
    static constexpr TelaGrupo kGrupos[] = {{{{L, C}, K::Node}, kLinhas, kPartes}};
    static constexpr int kFechar[] = {kTagFecharLista, kTagFecharTraducao};
    static constexpr TelaTagsDoHandler kPorTag[] = {{"onFecharClicked", kFechar}};
    // Beside the screen until they slide in.
    static constexpr int kDeslizam[] = {kTagPainel2};
    static constexpr TelaTabela kTabela{"Tela_Idiomas", TipoTela::Overlay,
                                        kMembros,       kHandlers,
                                        kTags,          &Tela_Idiomas_Loader::carregaNo,
                                        kDeslizam,      kPorTag,
                                        kGrupos};
    return kTabela;
}

engine::Layer* Tela_Idiomas::get_Layer() {
    return abreNumHolder<Tela_Idiomas_Loader>(_mySingleton);
}

Tela_Idiomas::Tela_Idiomas() : TelaLayout(tabela()) {}

void Tela_Idiomas::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    Configs::AcertaFundoTransparente(this);
    // The three are cleared together, so that later code finds all of them or none. Returning here
    // also leaves texts and rows as the layout has them.
    if (!_painelLista || !_painelTraducao || !_fundo) {
        // Without all three the screen neither slides nor fades.
        _painelLista = nullptr;
        _painelTraducao = nullptr;
        _fundo = nullptr;
        logBuilderIncompleto();
        return;
    }

    escreve(_tituloLista, textoDe("IDIOMA_TITULO"), 4, 4);
    // The second panel repeats the list's title; its texts are written when both labels exist.
    if (_tituloTraducao && _textoTraducao) {
        escreve(_tituloTraducao, textoDe("IDIOMA_TITULO"), 4, 4);
        escreve(_textoTraducao, textoDe("IDIOMA_TEXTO"), 3, 3);
    }

    if (!_conteudo)
        return;
    // Each name comes from its own language's table, not from Ex_Idioma. The map returned by the
    // call lives until the end of the statement, long enough for the string to be taken.
    for (const Lingua& lingua : kLinguas) {
        if (engine::Label* label = legendaDaLinha(lingua.linha))
            label->setString(engine::valueAt(lingua.tabela(), "IDIOMA").asString());
    }
    // Unlike the three above, this caption is in the language in use.
    if (engine::Label* label = legendaDaLinha(kLinhaTraduzir))
        label->setString(textoDe("IDIOMA_TRADUZIR"));
    poeLinhas(_conteudo, criaRolagem(_conteudo, kBarra), kOrdem, {}, kPasso);
}

// Row 1 gives index 0 and row 4 index 3. There is no range check, so callers must pass 1 to 4; the
// result is null when the layout has no caption for the row.
engine::Label* Tela_Idiomas::legendaDaLinha(int linha) const {
    return _linhas[static_cast<size_t>(linha - kLinhaPortugues)].legenda;
}

void Tela_Idiomas::onEnter() {
    TelaLayout::onEnter();
    entra(_painelLista, _fundo, Lado::Direita);
}

// The three language handlers differ just in the number and table they pair.
void Tela_Idiomas::onPortuguesClicked(engine::Ref*, engine::ControlEvent) {
    escolhe(kPortugues, &PORTUGUESE::get_idioma);
}

void Tela_Idiomas::onInglesClicked(engine::Ref*, engine::ControlEvent) {
    escolhe(kIngles, &ENGLISH::get_idioma);
}

void Tela_Idiomas::onEspanholClicked(engine::Ref*, engine::ControlEvent) {
    escolhe(kEspanhol, &SPANISH::get_idioma);
}

// The background is not passed along, so it stays in place behind the panel that comes in.
void Tela_Idiomas::onTraduzirClicked(engine::Ref*, engine::ControlEvent) {
    MoveTelaEngine::Centro_Esquerda(_painelLista, nullptr);
    MoveTelaEngine::Direita_Centro(_painelTraducao);
}

// Either button takes the overlay itself out: closing the translation panel does not lead back to
// the list. A sender that is not a button, or has another tag, is ignored.
void Tela_Idiomas::onFecharClicked(engine::Ref* sender, engine::ControlEvent) {
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao)
        return;
    if (botao->getTag() == kTagFecharLista)
        sai(this, _painelLista, _fundo, Lado::Direita);
    else if (botao->getTag() == kTagFecharTraducao)
        sai(this, _painelTraducao, _fundo, Lado::Direita);
}
