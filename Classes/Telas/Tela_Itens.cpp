/*
 * Shows the boots on one panel and the details of a pressed boot on a second one, which trade
 * places by sliding. The slot index is the thread through the code: it is the boot's place in
 * Ex_Itens, becomes the button's tag, and is kept in _selecionada until the player confirms.
 * Confirming stores the choice and has the running menu dress its character again. The boot
 * pictures come from a borrowed character, so without him the slots keep their layout figures.
 */
#include "Telas/Tela_Itens.h"

#include "Configs.h"
#include "MoveTelaEngine.h"
#include "Telas/DemonstracaoBota.h"
#include "Telas/Overlays.h"
#include "Telas/Rotas.h"
#include "engine/log.h"
#include "engine/timeline_animation.h"

namespace {

// Has to agree with the size of _slots, since onNodeLoaded indexes the array up to this number.
constexpr size_t kBotas = 6;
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

// Gives a copy of the boot's entry, or an empty map when the catalogue holds no map at that index,
// so callers can look up keys without testing first.
engine::ValueMap botaDe(int indice) {
    const engine::Value& bota = engine::valueAt(Ex_Itens, indice);
    return bota.getType() == engine::Value::Type::Map ? bota.asValueMap() : engine::ValueMap{};
}

}  // namespace

const TelaTabela& Tela_Itens::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Itens::_mascara>("_mascara")};
    // The names on the right are the layout's: a slot press arrives as "onLevelClicked" and is
    // handled by onItemClicked.
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Itens::onFecharClicked>("onFecharClicked"),
        handler<&Tela_Itens::onItemClicked>("onLevelClicked"),
        handler<&Tela_Itens::onSelectClicked>("onSelectClicked"),
        handler<&Tela_Itens::onVoltarClicked>("onVoltarClicked"),
    };
    constexpr int P = kTagPainel, D = kTagPainel2;
    using T = Tela_Itens;
    // Each path starts at its panel because the two panels reuse tags: tag 1 is the title in both.
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_painelPagina>({P}),
        noPorTag<&T::_painelDetalhe>({D}),
        noPorTag<&T::_tituloPagina>({P, kTagTitulo}),
        noPorTag<&T::_anterior>({P, kTagAnterior}),
        noPorTag<&T::_proxima>({P, kTagProxima}),
        {{P, kTagFecharPagina}, K::Button},
        noPorTag<&T::_tituloDetalhe>({D, kTagTitulo}),
        noPorTag<&T::_nome>({D, kTagNome}),
        noPorTag<&T::_efeito>({D, kTagEfeito}),
        noPorTag<&T::_demonstracao>({D, kTagDemonstracao}),
        noPorTag<&T::_selecionar>({D, kTagSelecionar}),
        {{D, kTagFecharDetalhe}, K::Button},
    };
    // The six slots, 20 to 25.
    static constexpr int kSlots[kBotas] = {20, 21, 22, 23, 24, 25};
    static constexpr TelaParte kPartes[] = {
        parte<&T::_slots, &TelaItem::no>(),
        parte<&T::_slots, &TelaItem::botao>({kTagBotaoSlot}),
        parte<&T::_slots, &TelaItem::figura>({kTagFigura}),
        parte<&T::_slots, &TelaItem::marca>({kTagMarca}),
        parte<&T::_slots, &TelaItem::numero>({kTagQuantidade}),
    };
    static constexpr TelaGrupo kGrupos[] = {{{{P}, K::Node}, kSlots, kPartes}};
    static constexpr int kFechar[] = {kTagFecharPagina, kTagFecharDetalhe};
    // One handler serves both close buttons and tells them apart by tag, so the table ties it to
    // exactly these two.
    static constexpr TelaTagsDoHandler kPorTag[] = {{"onFecharClicked", kFechar}};
    // Beside the screen until they slide in.
    static constexpr int kDeslizam[] = {kTagPainel2};
    static constexpr TelaTabela kTabela{
        "Tela_Itens", TipoTela::Overlay, kMembros, kHandlers, kTags, &Tela_Itens_Loader::carregaNo,
        kDeslizam,    kPorTag,           kGrupos};
    return kTabela;
}

engine::Layer* Tela_Itens::get_Layer() {
    return abreNumHolder<Tela_Itens_Loader>(_mySingleton);
}

Tela_Itens::Tela_Itens() : TelaLayout(tabela()) {}

void Tela_Itens::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    // Over any scene but the menu and the game: the log lines, and no pictures.
    _personagem = personagemEmprestado();
    // The slots are filled after _personagem is set, since setaBotoesItens takes the boot pictures
    // from him; with a panel or the dimmer missing they are left alone.
    if (!setaTitulo())
        return;
    for (size_t indice = 0; indice < kBotas; ++indice)
        setaBotoesItens(_slots[indice], static_cast<int>(indice));
}

bool Tela_Itens::setaTitulo() {
    Configs::AcertaFundoTransparente(this);
    if (!_painelPagina || !_painelDetalhe || !_fundo) {
        logBuilderIncompleto();
        return false;
    }
    if (_tituloPagina && _tituloDetalhe) {
        escreve(_tituloPagina, textoDe("ITENS_TITULO"), 4, 4);
        escreve(_tituloDetalhe, textoDe("ITENS_TITULO"), 4, 4);
    }
    if (_nome && _efeito) {
        Configs::SetaOutlineShadow(_nome, 3);
        Configs::SetaOutlineShadow(_efeito, 3);
    }
    // A single page: no way back, and the way on is greyed out.
    if (_anterior && _proxima) {
        _anterior->setVisible(false);
        Configs::DesabilitaBotao(_proxima);
    }
    return true;
}

void Tela_Itens::setaBotoesItens(const TelaItem& slot, int indice) {
    // Slots beyond the catalogue stay on the page but disabled: with four boots, indexes 4 and 5
    // show no count and cannot be pressed.
    const bool disponivel = indice < static_cast<int>(Ex_Itens.size());
    const engine::ValueMap bota = disponivel ? botaDe(indice) : engine::ValueMap{};
    const int escolhida = Configs::bd_getBotaEscolhida();

    if (!slot.no)
        return;
    engine::PushButton* botao = slot.botao;
    engine::Sprite* figura = slot.figura;
    engine::Sprite* marca = slot.marca;
    if (!botao && !figura && !marca)
        return;
    // Replaces the layout tag with the boot's index, which onItemClicked reads back. The tables
    // look the button up by its old tag, so this must come after they have been applied.
    if (botao)
        botao->setTag(indice);
    // Done before the test for missing boots, so that an empty slot loses its mark as well.
    if (marca && indice != escolhida)
        marca->setVisible(false);

    engine::Label* quantidade = slot.numero;
    if (!disponivel) {
        Configs::DesabilitaBotao(botao);
        if (quantidade)
            quantidade->setVisible(false);
        return;
    }
    // The layout figure is a placeholder: a sprite with the part's current frame takes over its
    // position, and the figure goes. If either the part or the sprite is missing, the figure
    // stays.
    engine::TimelinePart* parte = parteDaBota(_personagem, indice);
    if (parte && figura) {
        if (engine::Sprite* desenho =
                engine::Sprite::createWithSpriteFrame(parte->getSpriteFrame())) {
            desenho->setPosition(figura->getPosition());
            slot.no->addChild(desenho);
            desenho->setScale(kEscalaFigura);
            desenho->setAnchorPoint({0.5f, 0.5f});
            // Its position has been read by now; the slot's figura pointer is not to be used after
            // this.
            figura->removeFromParent();
        }
    }
    if (quantidade) {
        // A count of 3 reads "x3".
        quantidade->setString(engine::format("x%d", engine::valueAt(bota, "QUANTIDADE").asInt()));
        Configs::SetaOutlineShadow(quantidade, 3);
    }
    // Enabled even with a count of zero: the details can still be read, and onItemClicked decides
    // whether the boot may be chosen.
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
    // Remembered for onSelectClicked, whose own sender says nothing about the boot.
    _selecionada = botao->getTag();
    const engine::ValueMap bota = botaDe(_selecionada);
    if (_nome && _efeito) {
        _nome->setString(textoDe(engine::valueAt(bota, "NOME").asString()));
        _efeito->setString(textoDe(engine::valueAt(bota, "EFEITO").asString()));
    }
    if (_demonstracao) {
        // The same node is reused for each boot, so the last demonstration must go before the next
        // is built.
        _demonstracao->removeAllChildren();
        montaDemonstracaoBota(_demonstracao, _selecionada, _personagem);
    }
    if (_selecionar) {
        // Both states are set each time, because the boot looked at before may have left the
        // button disabled.
        if (engine::valueAt(bota, "QUANTIDADE").asInt() > 0)
            _selecionar->setEnabled(true);
        else
            Configs::DesabilitaBotao(_selecionar);
    }
    // The page leaves to the left while the details come in from the right; onVoltarClicked runs
    // the same two moves backwards.
    MoveTelaEngine::Centro_Esquerda(_painelPagina, nullptr);
    MoveTelaEngine::Direita_Centro(_painelDetalhe);
}

void Tela_Itens::onSelectClicked(engine::Ref*, engine::ControlEvent) {
    // Stored before the menu is told, because the menu dresses its character from the stored
    // choice. With no menu running, the choice is simply kept.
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
    // The close button belongs to the panel in view, so its tag says which panel has to slide out
    // with the dimmer.
    if (botao->getTag() == kTagFecharPagina)
        sai(this, _painelPagina, _fundo, Lado::Direita);
    else if (botao->getTag() == kTagFecharDetalhe)
        sai(this, _painelDetalhe, _fundo, Lado::Direita);
    // Any other tag would leave the screen without its dimmer and no way out: the layout lint
    // allows only these two.
}
