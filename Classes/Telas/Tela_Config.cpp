/*
 * Shows the options as a scrolling list of rows and stores each switch as soon as it is tapped.
 * Loading binds the nodes; entry writes the captions, shows each switch as stored, sets the flag
 * picture and finally moves the rows into the list. A switch is a pair of buttons, one of them
 * visible at a time, and a tap swaps them, writes the setting and flushes it. The language and
 * credits rows slide the panel away and, in the menu scene, open another overlay.
 */
#include "Telas/Tela_Config.h"

#include "Configs.h"
#include "Telas/Overlays.h"
#include "Telas/TelaLista.h"
#include "engine/scroll_view.h"
#include "engine/sprite_frame_cache.h"

namespace {

constexpr int kTagConteudo = 100;
constexpr int kTagLegenda = 1;
constexpr int kTagLigado = 3;
constexpr int kTagDesligado = 2;
// The same number as `kTagDesligado`, without a clash: tags are looked up within one row, and the
// language row has no switch.
constexpr int kTagBandeira = 2;

constexpr int kLinhaLimpar = 1;
constexpr int kLinhaMontanha = 2;
constexpr int kLinhaFx = 5;
constexpr int kLinhaBgm = 6;
constexpr int kLinhaIdioma = 7;
constexpr int kLinhaCreditos = 8;

struct Legenda {
    int linha;
    const char* chave;
};
// Rows 3 and 4 are never shown; they are named all the same.
constexpr Legenda kLegendas[] = {
    {kLinhaLimpar, "CONFIG_LIMPAR"}, {kLinhaMontanha, "CONFIG_MONTANHA"},
    {3, "CONFIG_PERSONAG"},          {4, "CONFIG_LIBERAR"},
    {kLinhaFx, "CONFIG_FX"},         {kLinhaBgm, "CONFIG_BGM"},
    {kLinhaIdioma, "CONFIG_IDIOMA"}, {kLinhaCreditos, "CONFIG_CREDITOS"},
};

// A switch row and the getter that tells, on entry, which of its two buttons is shown. A new
// switch needs an entry here as well as its two handlers.
struct Chave {
    int linha;
    bool (*le)();
};
constexpr Chave kChaves[] = {
    {kLinhaMontanha, &Configs::bd_getMontanhaDerruba},
    {kLinhaFx, &Configs::bd_getFxLigado},
    {kLinhaBgm, &Configs::bd_getBgmLigado},
};

// Top to bottom.
constexpr int kOrdem[] = {kLinhaIdioma, kLinhaMontanha, kLinhaFx,
                          kLinhaBgm,    kLinhaCreditos, kLinhaLimpar};
constexpr int kFora[] = {3, 4};
// With the six rows of `kOrdem` the first stands at 600, the next at 500 and so on down to the
// last at 100.
constexpr float kPasso = 100.0f;
constexpr BarraDeRolagem kBarra{16.0f, {8.0f, 15.0f}};

}  // namespace

const TelaTabela& Tela_Config::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_Config::_label_1>("_label_1"),
        membro<&Tela_Config::_mascara>("_mascara"),
    };
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Config::onFecharClicked>("onFecharClicked"),
        handler<&Tela_Config::onLimparClicked>("onLimparClicked"),
        handler<&Tela_Config::onMontanhaONClicked>("onMontanhaONClicked"),
        handler<&Tela_Config::onMontanhaOFFClicked>("onMontanhaOFFClicked"),
        handler<&Tela_Config::onFxONClicked>("onFxONClicked"),
        handler<&Tela_Config::onFxOFFClicked>("onFxOFFClicked"),
        handler<&Tela_Config::onBgmONClicked>("onBgmONClicked"),
        handler<&Tela_Config::onBgmOFFClicked>("onBgmOFFClicked"),
        handler<&Tela_Config::onIdiomaClicked>("onIdiomaClicked"),
        handler<&Tela_Config::onCreditosClicked>("onCreditosClicked"),
    };
    constexpr int P = kTagPainel, C = kTagConteudo;
    using T = Tela_Config;
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_painel>({P}),
        noPorTag<&T::_conteudo>({P, C}),
        {{P, C, kLinhaIdioma, kTagLegenda}, K::Label},
        noPorTag<&T::_bandeira>({P, C, kLinhaIdioma, kTagBandeira}),
        {{P, C, kLinhaMontanha, kTagLegenda}, K::Label},
        {{P, C, kLinhaMontanha, kTagLigado}, K::Button},
        {{P, C, kLinhaMontanha, kTagDesligado}, K::Button},
        {{P, C, kLinhaFx, kTagLegenda}, K::Label},
        {{P, C, kLinhaFx, kTagLigado}, K::Button},
        {{P, C, kLinhaFx, kTagDesligado}, K::Button},
        {{P, C, kLinhaBgm, kTagLegenda}, K::Label},
        {{P, C, kLinhaBgm, kTagLigado}, K::Button},
        {{P, C, kLinhaBgm, kTagDesligado}, K::Button},
        {{P, C, kLinhaCreditos, kTagLegenda}, K::Label},
        {{P, C, kLinhaLimpar, kTagLegenda}, K::Label},
    };
    static constexpr TelaTabela kTabela{"Tela_Config", TipoTela::Overlay,
                                        kMembros,      kHandlers,
                                        kTags,         &Tela_Config_Loader::carregaNo};
    return kTabela;
}

Tela_Config* Tela_Config::get_Layer() {
    return Tela_Config_Loader::load();
}

Tela_Config::Tela_Config() : TelaLayout(tabela()) {}

void Tela_Config::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    Configs::AcertaFundoTransparente(this);
    Configs::SetaOutlineShadow(_label_1, 2, 3);
    achaPainel(_painel, _fundo);
}

// Slides the panel in and fills the rows from the current texts and settings. Without the content
// node only the title is written. A row or button that is not found is passed over, and the rest
// are still filled.
void Tela_Config::onEnter() {
    TelaLayout::onEnter();
    if (_painel)
        entra(_painel, _fundo, Lado::Direita);
    if (_label_1)
        _label_1->setString(textoDe("CONFIG_TITULO"));

    engine::Node* conteudo = _conteudo;
    if (!conteudo)
        return;
    for (const Legenda& legenda : kLegendas) {
        if (engine::Node* linha = conteudo->getChildByTag(legenda.linha)) {
            if (engine::Label* label = labelDe(linha, kTagLegenda))
                label->setString(textoDe(legenda.chave));
        }
    }
    for (const Chave& chave : kChaves) {
        engine::Node* linha = conteudo->getChildByTag(chave.linha);
        engine::Node* ligado = linha ? linha->getChildByTag(kTagLigado) : nullptr;
        engine::Node* desligado = linha ? linha->getChildByTag(kTagDesligado) : nullptr;
        if (!ligado || !desligado)
            continue;
        // The two buttons get opposite visibility, so exactly one can be tapped. A stored true
        // shows the ON button.
        const bool valor = chave.le();
        ligado->setVisible(valor);
        desligado->setVisible(!valor);
    }
    if (engine::PushButton* bandeira = _bandeira) {
        // The name of the picture is itself a text looked up by key, so the flag follows the texts
        // in use.
        engine::SpriteFrame* quadro =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(textoDe("IMAGEM"));
        // The same picture goes to every state listed, so the flag does not change while it is
        // pressed.
        for (engine::ControlState estado :
             {engine::ControlState::Normal, engine::ControlState::Selected,
              engine::ControlState::Highlighted})
            bandeira->setBackgroundSpriteFrameForState(quadro, estado);
    }
    // Has to come last: the rows leave `conteudo` for the list here, and the searches by tag above
    // look among the direct children of `conteudo`.
    poeLinhas(conteudo, criaRolagem(conteudo, kBarra), kOrdem, kFora, kPasso);
}

// Swaps the tapped button for its sibling and stores `valor`, the state after the tap. The sibling
// is sought through the button's own parent, which still works once the rows have moved into the
// list. For a tap on the ON button of the effects row, the sibling is tag 2: OFF appears, ON hides
// and false is stored.
void Tela_Config::troca(engine::Ref* sender, int tagIrmao, void (*grava)(bool), bool valor) {
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao)
        return;
    engine::PushButton* irmao = botaoDe(botao->getParent(), tagIrmao);
    // Leaves before anything changes: without a sibling the tapped button would vanish with
    // nothing in its place.
    if (!irmao)
        return;
    irmao->setVisible(true);
    botao->setVisible(false);
    grava(valor);
    Configs::bd_setFlush();
}

// The ON button is the one seen while the setting is on, so tapping it turns the setting off. The
// handlers below follow the same rule: ON stores false and shows OFF, OFF stores true and shows
// ON.
void Tela_Config::onMontanhaONClicked(engine::Ref* sender, engine::ControlEvent) {
    troca(sender, kTagDesligado, &Configs::bd_setMontanhaDerruba, false);
}
void Tela_Config::onMontanhaOFFClicked(engine::Ref* sender, engine::ControlEvent) {
    troca(sender, kTagLigado, &Configs::bd_setMontanhaDerruba, true);
}
void Tela_Config::onFxONClicked(engine::Ref* sender, engine::ControlEvent) {
    troca(sender, kTagDesligado, &Configs::bd_setFxLigado, false);
}
void Tela_Config::onFxOFFClicked(engine::Ref* sender, engine::ControlEvent) {
    troca(sender, kTagLigado, &Configs::bd_setFxLigado, true);
}
void Tela_Config::onBgmONClicked(engine::Ref* sender, engine::ControlEvent) {
    troca(sender, kTagDesligado, &Configs::bd_setBgmLigado, false);
}
void Tela_Config::onBgmOFFClicked(engine::Ref* sender, engine::ControlEvent) {
    troca(sender, kTagLigado, &Configs::bd_setBgmLigado, true);
}

void Tela_Config::onLimparClicked(engine::Ref*, engine::ControlEvent) {
    // The whole menu is rebuilt at once: nothing asks first.
    Configs::bd_clearDados(true);
    Configs::bd_setFlush();
}

// Leaves to the left and opens the overlay that `abre` picks out of the routes. Outside the menu
// scene the panel just leaves and nothing opens in its place.
void Tela_Config::segue(Rotas::Overlay Rotas::*abre, const char* quem) {
    sai(this, _painel, _fundo, Lado::Esquerda);
    if (tagCenaAtual() == kTagCenaMenu)
        abreNoMenu(segueRota(rotas().*abre), quem);
}

void Tela_Config::onIdiomaClicked(engine::Ref*, engine::ControlEvent) {
    segue(&Rotas::idiomas, "Tela_Config::onIdiomaClicked");
}

void Tela_Config::onCreditosClicked(engine::Ref*, engine::ControlEvent) {
    segue(&Rotas::creditos, "Tela_Config::onCreditosClicked");
}

void Tela_Config::onFecharClicked(engine::Ref*, engine::ControlEvent) {
    // Goes back out on the side it came in from, unlike `segue`, which leaves by the other.
    sai(this, _painel, _fundo, Lado::Direita);
}
