/*
 * Shows a won boot in a panel over the stopped game. get_Layer keeps the boot's index at file
 * level and loads the layout; onNodeLoaded then borrows the character and has setaTitulo fill the
 * labels and build the demonstration from that index. onEnter slides the panel in while the dimmer
 * appears. The way out is saiPelaDireita, whose callback resumes the game and removes the overlay
 * only when the slide is over.
 */
#include "Telas/Tela_New_Item.h"

#include "Configs.h"
#include "MoveTelaEngine.h"
#include "Telas/DemonstracaoBota.h"
#include "Telas/Rotas.h"
#include "engine/action.h"
#include "engine/global_state.h"
#include "engine/log.h"

namespace {

constexpr int kTagTitulo = 1;
constexpr int kTagNome = 2;
constexpr int kTagEfeito = 3;
constexpr int kTagLugar = 50;
constexpr int kTagFechar = 222;
constexpr int kEstiloTitulo = 4;
constexpr int kEstiloTextos = 3;

// The boot of the next overlay: no instance exists yet when it is given.
int _Item_Escolhido = 0;
const engine::GlobalReset kZeraNovoItem([] { _Item_Escolhido = 0; });

}  // namespace

// Two-tag entries are paths: the title is tag 1 inside the panel, not tag 1 anywhere in the
// layout. A tag changed in the layout has to change in the constants above as well, or the member
// stays null.
const TelaTabela& Tela_New_Item::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {membro<&Tela_New_Item::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_New_Item::onFecharClicked>("onFecharClicked"),
        handler<&Tela_New_Item::onSelectClicked>("onSelectClicked"),
    };
    using T = Tela_New_Item;
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_painel>({kTagPainel}),
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_titulo>({kTagPainel, kTagTitulo}),
        noPorTag<&T::_nome>({kTagPainel, kTagNome}),
        noPorTag<&T::_efeito>({kTagPainel, kTagEfeito}),
        noPorTag<&T::_lugar>({kTagPainel, kTagLugar}),
        {{kTagPainel, kTagFechar}, K::Button},
    };
    // A close button of another tag would only fade the dimmer, leaving the game stopped.
    static constexpr int kTagsFechar[] = {kTagFechar};
    static constexpr TelaTagsDoHandler kTagsDosHandlers[] = {{"onFecharClicked", kTagsFechar}};
    static constexpr TelaTabela kTabela{"Tela_New_Item",
                                        TipoTela::Overlay,
                                        kMembros,
                                        kHandlers,
                                        kTags,
                                        &Tela_New_Item_Loader::carregaNo,
                                        {},
                                        kTagsDosHandlers};
    return kTabela;
}

engine::Layer* Tela_New_Item::get_Layer(int indice) {
    // Stored before the load, because setaTitulo reads it while the layout is being loaded.
    _Item_Escolhido = indice;
    return abreNumHolder<Tela_New_Item_Loader>(_mySingleton);
}

Tela_New_Item::Tela_New_Item() : TelaLayout(tabela()) {}

void Tela_New_Item::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    // Taken before setaTitulo, which hands it to montaDemonstracaoBota.
    _personagem = personagemEmprestado();
    setaTitulo();
}

bool Tela_New_Item::setaTitulo() {
    const auto onde = std::source_location::current();
    Configs::AcertaFundoTransparente(this);
    if (!_painel || !_fundo) {
        // Without both the overlay neither slides nor fades.
        _painel = nullptr;
        // Clearing both lets the single test of _painel in onEnter stand for the dimmer too: with
        // a panel but no dimmer, nothing moves.
        _fundo = nullptr;
        logBuilderIncompleto(onde);
        engine::logAssert("the won-boot layout lacks its panel or dimmer", onde.file_name(),
                          onde.function_name(), static_cast<int>(onde.line()));
        return false;
    }
    if (_titulo) {
        _titulo->setString(textoDe("ITENS_TITULO"));
        Configs::SetaOutlineShadow(_titulo, kEstiloTitulo);
    }
    engine::Label* nome = _nome;
    engine::Label* efeito = _efeito;
    if (nome && efeito) {
        // The boot's entry holds text keys, not words: NOME and EFEITO each go through textoDe.
        // The two labels are filled together or not at all.
        const engine::ValueMap& bota = engine::valueAt(Ex_Itens, _Item_Escolhido).asValueMap();
        nome->setString(textoDe(engine::valueAt(bota, "NOME").asString()));
        efeito->setString(textoDe(engine::valueAt(bota, "EFEITO").asString()));
        Configs::SetaOutlineShadow(nome, kEstiloTextos);
        Configs::SetaOutlineShadow(efeito, kEstiloTextos);
    }
    if (_lugar) {
        // setaTitulo is public and may run again; emptying the place first keeps a second
        // demonstration from piling on the first.
        _lugar->removeAllChildren();
        montaDemonstracaoBota(_lugar, _Item_Escolhido, _personagem);
    }
    return true;
}

void Tela_New_Item::onEnter() {
    TelaLayout::onEnter();
    if (!_painel)
        return;
    MoveTelaEngine::Direita_Centro(_painel);
    MoveTelaEngine::Mascara_Aparece(_fundo);
}

void Tela_New_Item::onSelectClicked(engine::Ref*, engine::ControlEvent) {
    saiPelaDireita();
    MoveTelaEngine::Mascara_Some(_fundo);
}

void Tela_New_Item::onFecharClicked(engine::Ref* sender, engine::ControlEvent) {
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (botao && botao->getTag() == kTagFechar)
        saiPelaDireita();
    MoveTelaEngine::Mascara_Some(_fundo);
}

void Tela_New_Item::saiPelaDireita() {
    if (!_painel)
        return;
    // The removal comes last in the callback because nothing may use this object after it. With no
    // game running, segueRota gives null and only the resume is skipped.
    MoveTelaEngine::Centro_Direita(_painel, engine::callback([this] {
                                       if (JogoDasTelas* jogo = segueRota(rotas().jogoRodando))
                                           jogo->setPause(false);
                                       removeTela(this);
                                   }));
}
