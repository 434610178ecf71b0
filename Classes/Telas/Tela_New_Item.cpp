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

std::string textoDe(const std::string& chave) {
    return engine::valueAt(Ex_Idioma, chave).asString();
}

engine::Label* labelDe(engine::Node* painel, int tag) {
    return dynamic_cast<engine::Label*>(painel->getChildByTag(tag));
}

}  // namespace

const TelaTabela& Tela_New_Item::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_New_Item::_mascara>("_mascara"),
    };
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_New_Item::onFecharClicked>("onFecharClicked"),
        handler<&Tela_New_Item::onSelectClicked>("onSelectClicked"),
    };
    static constexpr TelaTag kTags[] = {
        {{kTagPainel}, K::Node},
        {{kTagMascara}, K::ColorLayer},
        {{kTagPainel, kTagTitulo}, K::Label},
        {{kTagPainel, kTagNome}, K::Label},
        {{kTagPainel, kTagEfeito}, K::Label},
        {{kTagPainel, kTagLugar}, K::Node},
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
    _Item_Escolhido = indice;
    return abreNumHolder<Tela_New_Item_Loader>(_mySingleton);
}

Tela_New_Item::Tela_New_Item() : TelaLayout(tabela()) {}

void Tela_New_Item::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    _personagem = personagemEmprestado();
    setaTitulo();
}

bool Tela_New_Item::setaTitulo() {
    const auto onde = std::source_location::current();
    Configs::AcertaFundoTransparente(this);
    engine::Node* painel = getChildByTag(kTagPainel);
    auto* fundo = dynamic_cast<engine::LayerColor*>(getChildByTag(kTagMascara));
    if (!painel || !fundo) {
        logBuilderIncompleto(onde);
        engine::logAssert("the won-boot layout lacks its panel or dimmer", onde.file_name(),
                          onde.function_name(), static_cast<int>(onde.line()));
        return false;
    }
    _painel = painel;
    _fundo = fundo;
    if (engine::Label* titulo = labelDe(painel, kTagTitulo)) {
        titulo->setString(textoDe("ITENS_TITULO"));
        Configs::SetaOutlineShadow(titulo, kEstiloTitulo);
    }
    engine::Label* nome = labelDe(painel, kTagNome);
    engine::Label* efeito = labelDe(painel, kTagEfeito);
    if (nome && efeito) {
        const engine::ValueMap& bota = engine::valueAt(Ex_Itens, _Item_Escolhido).asValueMap();
        nome->setString(textoDe(engine::valueAt(bota, "NOME").asString()));
        efeito->setString(textoDe(engine::valueAt(bota, "EFEITO").asString()));
        Configs::SetaOutlineShadow(nome, kEstiloTextos);
        Configs::SetaOutlineShadow(efeito, kEstiloTextos);
    }
    if (engine::Node* lugar = painel->getChildByTag(kTagLugar)) {
        lugar->removeAllChildren();
        montaDemonstracaoBota(lugar, _Item_Escolhido, _personagem);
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
    MoveTelaEngine::Centro_Direita(_painel, engine::callback([this] {
                                       if (JogoDasTelas* jogo = segueRota(rotas().jogoRodando))
                                           jogo->setPause(false);
                                       removeFromParentAndCleanup(true);
                                   }));
}
