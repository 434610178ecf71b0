#include "Telas/Tela_Itens.h"

#include "Configs.h"
#include "MoveTelaEngine.h"
#include "Telas/DemonstracaoBota.h"
#include "Telas/Overlays.h"
#include "Telas/Rotas.h"
#include "engine/log.h"
#include "engine/timeline_animation.h"

namespace {

constexpr int kBotas = 6;
constexpr int kTagPrimeiroSlot = 20;
constexpr int kTagBotaoSlot = 10;
constexpr int kTagFigura = 11;
constexpr int kTagMarca = 12;
constexpr int kTagQuantidade = 13;
constexpr int kTagTitulo = 1;
constexpr int kTagNome = 2;
constexpr int kTagEfeito = 3;
constexpr int kTagDemonstracao = 50;
constexpr int kTagSelecionar = 555;
constexpr int kTagAnterior = 333;
constexpr int kTagProxima = 444;
constexpr int kTagFecharPagina = 222;
constexpr int kTagFecharDetalhe = 223;

constexpr float kEscalaFigura = 1.5f;

engine::ValueMap botaDe(int indice) {
    const engine::Value& bota = engine::valueAt(Ex_Itens, indice);
    return bota.getType() == engine::Value::Type::Map ? bota.asValueMap() : engine::ValueMap{};
}

}  // namespace

const TelaTabela& Tela_Itens::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_Itens::_mascara>("_mascara"),
    };
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Itens::onFecharClicked>("onFecharClicked"),
        handler<&Tela_Itens::onItemClicked>("onLevelClicked"),
        handler<&Tela_Itens::onSelectClicked>("onSelectClicked"),
        handler<&Tela_Itens::onVoltarClicked>("onVoltarClicked"),
    };
    constexpr int P = kTagPainel, D = kTagPainel2;
    static constexpr TelaTag kTags[] = {
        {{kTagMascara}, K::ColorLayer},
        {{P}, K::Node},
        {{D}, K::Node},
        {{P, kTagTitulo}, K::Label},
        // The six slots, 20 to 25.
        {{P, 20}, K::Node},
        {{P, 20, kTagBotaoSlot}, K::Button},
        {{P, 20, kTagFigura}, K::Sprite},
        {{P, 20, kTagMarca}, K::Sprite},
        {{P, 20, kTagQuantidade}, K::Label},
        {{P, 21}, K::Node},
        {{P, 21, kTagBotaoSlot}, K::Button},
        {{P, 21, kTagFigura}, K::Sprite},
        {{P, 21, kTagMarca}, K::Sprite},
        {{P, 21, kTagQuantidade}, K::Label},
        {{P, 22}, K::Node},
        {{P, 22, kTagBotaoSlot}, K::Button},
        {{P, 22, kTagFigura}, K::Sprite},
        {{P, 22, kTagMarca}, K::Sprite},
        {{P, 22, kTagQuantidade}, K::Label},
        {{P, 23}, K::Node},
        {{P, 23, kTagBotaoSlot}, K::Button},
        {{P, 23, kTagFigura}, K::Sprite},
        {{P, 23, kTagMarca}, K::Sprite},
        {{P, 23, kTagQuantidade}, K::Label},
        {{P, 24}, K::Node},
        {{P, 24, kTagBotaoSlot}, K::Button},
        {{P, 24, kTagFigura}, K::Sprite},
        {{P, 24, kTagMarca}, K::Sprite},
        {{P, 24, kTagQuantidade}, K::Label},
        {{P, 25}, K::Node},
        {{P, 25, kTagBotaoSlot}, K::Button},
        {{P, 25, kTagFigura}, K::Sprite},
        {{P, 25, kTagMarca}, K::Sprite},
        {{P, 25, kTagQuantidade}, K::Label},
        {{P, kTagAnterior}, K::Button},
        {{P, kTagProxima}, K::Button},
        {{P, kTagFecharPagina}, K::Button},
        {{D, kTagTitulo}, K::Label},
        {{D, kTagNome}, K::Label},
        {{D, kTagEfeito}, K::Label},
        {{D, kTagDemonstracao}, K::Node},
        {{D, kTagSelecionar}, K::Button},
        {{D, kTagFecharDetalhe}, K::Button},
    };
    static constexpr int kFechar[] = {kTagFecharPagina, kTagFecharDetalhe};
    static constexpr TelaTagsDoHandler kPorTag[] = {{"onFecharClicked", kFechar}};
    // Beside the screen until they slide in.
    static constexpr int kDeslizam[] = {kTagPainel2};
    static constexpr TelaTabela kTabela{"Tela_Itens", TipoTela::Overlay,
                                        kMembros,     kHandlers,
                                        kTags,        &Tela_Itens_Loader::carregaNo,
                                        kDeslizam,    kPorTag};
    return kTabela;
}

engine::Layer* Tela_Itens::get_Layer() {
    return abreNumHolder<Tela_Itens_Loader>(_mySingleton);
}

Tela_Itens::Tela_Itens() : TelaLayout(tabela()) {}

void Tela_Itens::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // Over any scene but the menu and the game: the log lines, and no pictures.
    _personagem = personagemEmprestado();
    if (!setaTitulo())
        return;
    for (int indice = 0; indice < kBotas; ++indice)
        setaBotoesItens(kTagPrimeiroSlot + indice, indice);
}

bool Tela_Itens::setaTitulo() {
    Configs::AcertaFundoTransparente(this);
    _painelPagina = getChildByTag(kTagPainel);
    _painelDetalhe = getChildByTag(kTagPainel2);
    _fundo = mascaraDe(this);
    if (!_painelPagina || !_painelDetalhe || !_fundo) {
        logBuilderIncompleto();
        return false;
    }
    engine::Label* tituloPagina = labelDe(_painelPagina, kTagTitulo);
    engine::Label* tituloDetalhe = labelDe(_painelDetalhe, kTagTitulo);
    if (tituloPagina && tituloDetalhe) {
        escreve(tituloPagina, textoDe("ITENS_TITULO"), 4, 4);
        escreve(tituloDetalhe, textoDe("ITENS_TITULO"), 4, 4);
    }
    engine::Label* nome = labelDe(_painelDetalhe, kTagNome);
    engine::Label* efeito = labelDe(_painelDetalhe, kTagEfeito);
    if (nome && efeito) {
        Configs::SetaOutlineShadow(nome, 3);
        Configs::SetaOutlineShadow(efeito, 3);
    }
    // A single page: no way back, and the way on is greyed out.
    engine::PushButton* anterior = botaoDe(_painelPagina, kTagAnterior);
    engine::PushButton* proxima = botaoDe(_painelPagina, kTagProxima);
    if (anterior && proxima) {
        anterior->setVisible(false);
        Configs::DesabilitaBotao(proxima);
    }
    return true;
}

void Tela_Itens::setaBotoesItens(int tag, int indice) {
    const bool disponivel = indice < static_cast<int>(Ex_Itens.size());
    const engine::ValueMap bota = disponivel ? botaDe(indice) : engine::ValueMap{};
    const int escolhida = Configs::bd_getBotaEscolhida();

    engine::Node* slot = _painelPagina->getChildByTag(tag);
    if (!slot)
        return;
    auto* botao = dynamic_cast<engine::PushButton*>(slot->getChildByTag(kTagBotaoSlot));
    engine::Node* figura = slot->getChildByTag(kTagFigura);
    engine::Node* marca = slot->getChildByTag(kTagMarca);
    if (!botao && !figura && !marca)
        return;
    if (botao)
        botao->setTag(indice);
    if (marca && indice != escolhida)
        marca->setVisible(false);

    auto* quantidade = dynamic_cast<engine::Label*>(slot->getChildByTag(kTagQuantidade));
    if (!disponivel) {
        Configs::DesabilitaBotao(botao);
        if (quantidade)
            quantidade->setVisible(false);
        return;
    }
    engine::TimelinePart* parte = parteDaBota(_personagem, indice);
    if (parte && figura) {
        if (engine::Sprite* desenho =
                engine::Sprite::createWithSpriteFrame(parte->getSpriteFrame())) {
            desenho->setPosition(figura->getPosition());
            slot->addChild(desenho);
            desenho->setScale(kEscalaFigura);
            desenho->setAnchorPoint({0.5f, 0.5f});
            figura->removeFromParent();
        }
    }
    if (quantidade) {
        quantidade->setString(engine::format("x%d", engine::valueAt(bota, "QUANTIDADE").asInt()));
        Configs::SetaOutlineShadow(quantidade, 3);
    }
    if (botao)
        botao->setEnabled(true);
}

void Tela_Itens::onEnter() {
    TelaLayout::onEnter();
    entra(_painelPagina, _fundo, Lado::Direita);
}

void Tela_Itens::onItemClicked(engine::Ref* sender, engine::ControlEvent) {
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao || !_painelDetalhe)
        return;
    _selecionada = botao->getTag();
    const engine::ValueMap bota = botaDe(_selecionada);
    engine::Label* nome = labelDe(_painelDetalhe, kTagNome);
    engine::Label* efeito = labelDe(_painelDetalhe, kTagEfeito);
    if (nome && efeito) {
        nome->setString(textoDe(engine::valueAt(bota, "NOME").asString()));
        efeito->setString(textoDe(engine::valueAt(bota, "EFEITO").asString()));
    }
    if (engine::Node* lugar = _painelDetalhe->getChildByTag(kTagDemonstracao)) {
        lugar->removeAllChildren();
        montaDemonstracaoBota(lugar, _selecionada, _personagem);
    }
    if (engine::PushButton* selecionar = botaoDe(_painelDetalhe, kTagSelecionar)) {
        if (engine::valueAt(bota, "QUANTIDADE").asInt() > 0)
            selecionar->setEnabled(true);
        else
            Configs::DesabilitaBotao(selecionar);
    }
    MoveTelaEngine::Centro_Esquerda(_painelPagina, nullptr);
    MoveTelaEngine::Direita_Centro(_painelDetalhe);
}

void Tela_Itens::onSelectClicked(engine::Ref*, engine::ControlEvent) {
    Configs::bd_setBotaEscolhida(_selecionada);
    Configs::bd_setFlush();
    if (MenuDasTelas* menu = segueRota(rotas().menuRodando))
        menu->Gaf_Recupera_Parent_Original();
    sai(this, _painelDetalhe, _fundo, Lado::Direita);
}

void Tela_Itens::onVoltarClicked(engine::Ref*, engine::ControlEvent) {
    MoveTelaEngine::Centro_Direita(_painelDetalhe, nullptr);
    MoveTelaEngine::Esquerda_Centro(_painelPagina);
}

void Tela_Itens::onFecharClicked(engine::Ref* sender, engine::ControlEvent) {
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao)
        return;
    if (botao->getTag() == kTagFecharPagina)
        sai(this, _painelPagina, _fundo, Lado::Direita);
    else if (botao->getTag() == kTagFecharDetalhe)
        sai(this, _painelDetalhe, _fundo, Lado::Direita);
    // Any other tag would leave the screen without its dimmer and no way out: the layout lint
    // allows only these two.
}
