/*
 * Pages through the character catalogue, previews the pressed character and records a choice or a
 * purchase. get_Layer puts the page, the entry side and the chosen id in file statics before the
 * load, since the constructor takes none, and onEnter fills the slots from them. Each page is a
 * new screen, while the details panels slide in and out of the same one. onLevelClicked stores the
 * pressed id in _selecionado, which the select and buy handlers act on. The previewed character is
 * the menu's own, moved into a panel by Gaf_Atualiza and handed back by fecha.
 */
#include "Telas/Tela_Skins.h"

#include <cmath>

#include "Configs.h"
#include "MoveTelaEngine.h"
#include "Telas/Overlays.h"
#include "Telas/Rotas.h"
#include "engine/action.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/particle_system.h"

namespace {

// Must equal the size of _slots in the header, because onEnter and the slot table index by it. The
// tags below repeat numbers, such as 11 for both the portrait and the note, which works because a
// tag is looked up under its own parent.
constexpr int kSlotsPorPagina = 8;
constexpr int kTagBotaoSlot = 10;
constexpr int kTagRetrato = 11;
constexpr int kTagMarca = 12;
constexpr int kTagTitulo = 1;
constexpr int kTagSubtitulo = 2;
constexpr int kTagNome = 3;
constexpr int kTagNota = 11;
constexpr int kTagPreview = 50;
constexpr int kTagCaixaCompra = 10;
constexpr int kTagPreco = 1;
constexpr int kTagComprar = 2;
constexpr int kTagBadge = 810;
constexpr int kTagPontos = 1;
// The close and back tags differ from panel to panel because one handler serves several buttons
// and tells them apart by tag alone.
constexpr int kTagAnterior = 333;
constexpr int kTagProxima = 444;
constexpr int kTagFecharPagina = 222;
constexpr int kTagFecharLiberado = 223;
constexpr int kTagFecharBloqueado = 224;
constexpr int kTagVoltarLiberado = 334;
constexpr int kTagVoltarBloqueado = 335;

constexpr float kEscalaRetrato = 0.8f;
// Locked characters show as silhouettes: nearly black in the slots, black in the preview.
constexpr engine::Color3B kSilhuetaRetrato{10, 10, 10};
constexpr engine::Color3B kSilhueta{0, 0, 0};
// White is the neutral tint: it gives the character its own colours back after a silhouette.
constexpr engine::Color3B kBranco{255, 255, 255};
// The points badge waits above its place, then drops in while its count runs up.
constexpr float kAlturaBadge = 100.0f;
// From the press, the badge drops between 0.5 and 1.0 s, while the count runs from 0.5 to 1.5 s,
// so the number is still climbing when the badge lands.
constexpr float kEsperaBadge = 0.5f;
constexpr float kContagemBadge = 1.0f;
constexpr float kDescidaBadge = 0.5f;
constexpr float kContagemCompra = 0.5f;
constexpr float kAlturaParticulas = 100.0f;
const char* const kParticulaCompra = "res/Particula-Compra.plist";

// The page shown, the side it enters from and the chosen character when it was opened.
int s_pagina = 0;
bool s_entraDaEsquerda = false;
int s_escolhida = 1;
const engine::GlobalReset kZeraPagina([] {
    s_pagina = 0;
    s_entraDaEsquerda = false;
    s_escolhida = 1;
});

// The catalogue is keyed by the id in decimal text, so 9 is looked up as "9". The result points
// into Ex_Skins and is null for an id that has no entry, which callers must check.
const engine::Value* entradaDe(int id) {
    auto it = Ex_Skins.find(engine::format("%d", id));
    return it == Ex_Skins.end() ? nullptr : &it->second;
}

std::string textoPontos(const char* chave, int valor) {
    return engine::format("%s: %d", textoDe(chave).c_str(), valor);
}

// The speed is looked up under the sequence's own name and set before playing, so one sequence
// does not run at the speed of the last.
void tocaSequencia(engine::TimelineAnimation* animacao, const std::string& nome) {
    animacao->setFps(static_cast<unsigned>(engine::valueAt(Ex_Animacoes, nome).asInt()));
    animacao->playSequence(nome, true);
}

MenuDasTelas* menu() {
    return segueRota(rotas().menuRodando);
}

// Climbs from the node itself, so a node counts as inside itself; a null node, or one whose
// parents run out first, gives false.
bool dentroDe(const engine::Node* no, const engine::Node* ancestral) {
    for (; no; no = no->getParent()) {
        if (no == ancestral)
            return true;
    }
    return false;
}

}  // namespace

const TelaTabela& Tela_Skins::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Skins::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Skins::onFecharClicked>("onFecharClicked"),
        handler<&Tela_Skins::onLevelClicked>("onLevelClicked"),
        handler<&Tela_Skins::onEsquerdaClicked>("onEsquerdaClicked"),
        handler<&Tela_Skins::onDireitaClicked>("onDireitaClicked"),
        handler<&Tela_Skins::onSelectClicked>("onSelectClicked"),
        handler<&Tela_Skins::onComprarClicked>("onComprarClicked"),
    };
    constexpr int P = kTagPainel, L = kTagPainel2, B = kTagPainel3;
    using T = Tela_Skins;
    // Each path starts at a panel and goes down one tag per level, so the price is tag 1 inside
    // box 10 inside the locked panel. Entries without a member only state that a button of that
    // kind is expected there.
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_painelPagina>({P}),
        noPorTag<&T::_painelLiberado>({L}),
        noPorTag<&T::_painelBloqueado>({B}),
        noPorTag<&T::_tituloPagina>({P, kTagTitulo}),
        noPorTag<&T::_subtitulo>({P, kTagSubtitulo}),
        noPorTag<&T::_anterior>({P, kTagAnterior}),
        noPorTag<&T::_proxima>({P, kTagProxima}),
        {{P, kTagFecharPagina}, K::Button},
        noPorTag<&T::_tituloLiberado>({L, kTagTitulo}),
        noPorTag<&T::_nomeLiberado>({L, kTagNome}),
        noPorTag<&T::_previewLiberado>({L, kTagPreview}),
        {{L, kTagVoltarLiberado}, K::Button},
        {{L, kTagFecharLiberado}, K::Button},
        noPorTag<&T::_tituloBloqueado>({B, kTagTitulo}),
        noPorTag<&T::_nomeBloqueado>({B, kTagNome}),
        noPorTag<&T::_nota>({B, kTagNota}),
        noPorTag<&T::_previewBloqueado>({B, kTagPreview}),
        noPorTag<&T::_caixa>({B, kTagCaixaCompra}),
        noPorTag<&T::_preco>({B, kTagCaixaCompra, kTagPreco}),
        noPorTag<&T::_comprar>({B, kTagCaixaCompra, kTagComprar}),
        noPorTag<&T::_badge>({B, kTagBadge}),
        noPorTag<&T::_pontos>({B, kTagBadge, kTagPontos}),
        noPorTag<&T::_voltarBloqueado>({B, kTagVoltarBloqueado}),
        {{B, kTagFecharBloqueado}, K::Button},
    };
    // The eight slots, 20 to 27.
    static constexpr int kSlots[kSlotsPorPagina] = {20, 21, 22, 23, 24, 25, 26, 27};
    // Every slot has the same inner parts, so they are described once. Together with the group
    // below, _slots[3].botao is tag 10 under tag 23 under the page panel.
    static constexpr TelaParte kPartes[] = {
        parte<&T::_slots, &TelaItem::no>(),
        parte<&T::_slots, &TelaItem::botao>({kTagBotaoSlot}),
        parte<&T::_slots, &TelaItem::figura>({kTagRetrato}),
        parte<&T::_slots, &TelaItem::marca>({kTagMarca}),
    };
    static constexpr TelaGrupo kGrupos[] = {{{{P}, K::Sprite}, kSlots, kPartes}};
    static constexpr int kFechar[] = {kTagFecharPagina, kTagFecharLiberado, kTagFecharBloqueado};
    static constexpr int kVoltar[] = {kTagAnterior, kTagVoltarLiberado, kTagVoltarBloqueado};
    // Buttons sharing a handler are listed by tag. The previous-page arrow and both back buttons
    // all reach onEsquerdaClicked, whose switch must know each tag listed here.
    static constexpr TelaTagsDoHandler kPorTag[] = {{"onFecharClicked", kFechar},
                                                    {"onEsquerdaClicked", kVoltar}};
    // Beside the screen until they slide in.
    static constexpr int kDeslizam[] = {kTagPainel2, kTagPainel3};
    static constexpr TelaTabela kTabela{
        "Tela_Skins", TipoTela::Overlay, kMembros, kHandlers, kTags, &Tela_Skins_Loader::carregaNo,
        kDeslizam,    kPorTag,           kGrupos};
    return kTabela;
}

engine::Layer* Tela_Skins::get_Layer(bool, int pagina, bool entraDaEsquerda) {
    // The statics must be set before the load, as the new screen reads them when it enters. The
    // chosen id is fetched afresh each time, so a page opened after a change marks the right
    // character.
    s_entraDaEsquerda = entraDaEsquerda;
    s_pagina = pagina;
    s_escolhida = Configs::bd_getPersonagemEscolhido();
    return abreNumHolder<Tela_Skins_Loader>(_mySingleton);
}

Tela_Skins::Tela_Skins() : TelaLayout(tabela()) {}

void Tela_Skins::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    Configs::AcertaFundoTransparente(this);
    // The character is borrowed only in the menu scene and with a complete layout. Otherwise
    // _personagem stays null, the slots get no portraits and the previews stay empty, so later
    // uses have to test it.
    if (!_painelPagina || !_painelLiberado || !_painelBloqueado || !_fundo)
        logBuilderIncompleto();
    else if (tagCenaAtual() == kTagCenaMenu)
        _personagem = personagemEmprestado();

    if (_tituloPagina && _subtitulo) {
        escreve(_tituloPagina, textoDe("SKIN_TITULO"), 3, 3);
        escreve(_subtitulo, textoDe("SKIN_ESCO"), 4, 4);
    }
    if (_tituloLiberado && _nomeLiberado) {
        escreve(_tituloLiberado, textoDe("SKIN_TITULO"), 3, 3);
        Configs::SetaOutlineShadow(_nomeLiberado, 4, 4);
    }

    if (!_painelBloqueado)
        return;
    // Kept at load time, before anything moves the badge: onLevelClicked lifts it above this place
    // and drops it back here.
    if (_badge)
        _casaBadge = _badge->getPosition();
    if (_tituloBloqueado && _nomeBloqueado && _nota) {
        escreve(_tituloBloqueado, textoDe("SKIN_TITULO"), 3, 3);
        Configs::SetaOutlineShadow(_nomeBloqueado, 4, 4);
        escreve(_nota, textoDe("SKIN_ACHE"), 3, 3);
    }
    if (_caixa)
        Configs::SetaOutlineShadow(_preco, 3);
}

void Tela_Skins::onEnter() {
    TelaLayout::onEnter();
    entra(_painelPagina, _fundo, s_entraDaEsquerda ? Lado::Esquerda : Lado::Direita);

    // The division is done in double so that a part-filled last page counts: 17 characters give
    // 2.125, hence 3 pages, where whole-number division would give 2.
    const int paginas =
        static_cast<int>(std::ceil(static_cast<double>(Ex_Skins.size()) / kSlotsPorPagina));
    if (!_painelPagina)
        return;
    // Pages count from 0. Hiding the arrows at both ends is what keeps the page in range, since
    // the arrow handlers step by one without checking.
    if (s_pagina == 0 && _anterior)
        _anterior->setVisible(false);
    if (s_pagina + 1 == paginas && _proxima)
        _proxima->setVisible(false);
    // Ids count from 1, so page 0 holds 1 to 8 and the first slot of page 1 holds 1 * 8 + 1 + 0 =
    // 9.
    for (int k = 0; k < kSlotsPorPagina; ++k)
        configuraFases(_slots[static_cast<size_t>(k)], s_pagina * kSlotsPorPagina + 1 + k);
}

// The delegate is cleared only while the character still hangs under this screen. Once it has
// another parent, whatever delegate it has there is left alone.
void Tela_Skins::onExit() {
    // The character stays the menu's: it must not call back into a screen that is going.
    if (_personagem && dentroDe(_personagem, this))
        _personagem->setSequenceDelegate(nullptr);
    TelaLayout::onExit();
}

void Tela_Skins::configuraFases(const TelaItem& slot, int id) {
    const engine::Value* achada = entradaDe(id);
    // The last page can have more slots than characters: with 17 entries, page 2 covers ids 17 to
    // 24, and 18 to 24 get this empty map.
    const engine::ValueMap entrada = achada ? achada->asValueMap() : engine::ValueMap{};
    const bool liberado = engine::valueAt(entrada, "LIBERADO").asBool();

    if (!slot.no) {
        engine::log("NAO ACHEI btn_level_01");
        return;
    }
    engine::PushButton* botao = slot.botao;
    engine::Sprite* retrato = slot.figura;
    engine::Sprite* marca = slot.marca;
    if (!botao && !retrato && !marca) {
        engine::log("NAO ACHEI NUNHUM ELEMENTO");
        return;
    }
    // The button's layout tag is replaced by the character's id, which is how onLevelClicked
    // learns who was pressed. From here on the button can no longer be found by its layout tag,
    // only through the slot.
    if (botao)
        botao->setTag(id);

    // The portrait is assembled from the current frames of two parts of the borrowed character,
    // named by the catalogue entry. Both parts must exist, or the slot gets no portrait.
    engine::TimelinePart* cabeca =
        _personagem ? _personagem->getPart(engine::valueAt(entrada, "CABECA").asString()) : nullptr;
    engine::TimelinePart* frente =
        _personagem ? _personagem->getPart(engine::valueAt(entrada, "FRENTE").asString()) : nullptr;
    if (retrato && cabeca && frente) {
        for (engine::TimelinePart* parte : {cabeca, frente}) {
            engine::Sprite* figura = engine::Sprite::createWithSpriteFrame(parte->getSpriteFrame());
            if (!figura)
                continue;
            retrato->addChild(figura);
            // The copy takes the part's own anchor and sits at the middle of the portrait, so the
            // head and the front line up with each other as they share one origin.
            figura->setAnchorPoint(parte->getAnchorPoint());
            const engine::Size& tamanho = retrato->getContentSize();
            figura->setPosition(tamanho.width / 2, tamanho.height / 2);
            if (!liberado)
                figura->setColor(kSilhuetaRetrato);
        }
        retrato->setScale(kEscalaRetrato);
    }
    // Only hides: the mark of the chosen character keeps the state the layout gave it.
    if (marca && id != s_escolhida)
        marca->setVisible(false);
}

void Tela_Skins::Gaf_Atualiza(engine::Node* lugar) {
    // The menu does the move, as it is also the one that later puts the character back. Without a
    // running menu nothing is borrowed or played.
    MenuDasTelas* inicial = menu();
    if (!_personagem || !inicial)
        return;
    inicial->Gaf_Muda_Parent(lugar);
    _personagem->start();
    // From here the character reports finished sequences to this screen, which passes them to
    // _ciclo. onExit has to undo this link, because the character outlives the screen.
    _personagem->setSequenceDelegate(this);
    tocaSequencia(_personagem, "Start_1");
}

void Tela_Skins::onSequenceEnded(engine::TimelineAnimation* animacao,
                                 const std::string& sequencia) {
    _ciclo.sequenciaTerminou(animacao, sequencia);
}

void Tela_Skins::onLevelClicked(engine::Ref* sender, engine::ControlEvent) {
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao)
        return;
    // Stored before the lookup, so even a slot without a catalogue entry changes the selection;
    // the press then ends here and the page stays in view.
    _selecionado = botao->getTag();
    const engine::Value* achada = entradaDe(_selecionado);
    if (!achada)
        return;
    const engine::ValueMap& entrada = achada->asValueMap();
    const std::string nome = engine::valueAt(entrada, "NOME").asString();
    if (_personagem)
        Configs::trocaSkinInteira(_personagem, _selecionado);

    if (engine::valueAt(entrada, "LIBERADO").asBool()) {
        // One character serves both previews, so the tint left by an earlier locked one has to be
        // cleared.
        if (_personagem)
            _personagem->setColor(kBranco);
        if (!_painelLiberado)
            return;
        if (_nomeLiberado)
            _nomeLiberado->setString(nome);
        if (_previewLiberado)
            Gaf_Atualiza(_previewLiberado);
        MoveTelaEngine::Centro_Esquerda(_painelPagina, nullptr);
        MoveTelaEngine::Direita_Centro(_painelLiberado);
        return;
    }

    if (_personagem)
        _personagem->setColor(kSilhueta);
    if (!_painelBloqueado)
        return;
    if (_nomeBloqueado)
        _nomeBloqueado->setString(nome);
    if (_previewBloqueado)
        Gaf_Atualiza(_previewBloqueado);
    engine::Node* caixa = _caixa;
    engine::Node* nota = _nota;
    if (!caixa || !nota)
        return;
    engine::Sprite* badge = _badge;
    // A drop begun by an earlier press may still be running and would pull the badge away from the
    // position set below.
    if (badge)
        badge->stopAllActions();
    const int preco = engine::valueAt(entrada, "CUSTO").asInt();
    if (preco < 1) {
        // A level prize: nothing to buy, and the badge stays up out of the note's way. Up
        // there it would still stand inside the panel, a star with no count, so it hides.
        caixa->setVisible(false);
        nota->setVisible(true);
        if (badge) {
            badge->setPositionY(_casaBadge.y + kAlturaBadge);
            badge->setVisible(false);
        }
        MoveTelaEngine::Centro_Esquerda(_painelPagina, nullptr);
        MoveTelaEngine::Direita_Centro(_painelBloqueado);
        return;
    }

    caixa->setVisible(true);
    nota->setVisible(false);
    engine::Label* etiqueta = _preco;
    engine::PushButton* comprar = _comprar;
    if (etiqueta && comprar) {
        etiqueta->setString(textoPontos("SKIN_COMPRE", preco));
        // A balance equal to the price is enough: with 50 stars, a price of 50 leaves the button
        // enabled and 51 disables it. The same button serves every locked character, so it must
        // also be switched back on.
        if (Configs::bd_getEstrelas() < preco)
            Configs::DesabilitaBotao(comprar);
        else
            comprar->setEnabled(true);
    }
    MoveTelaEngine::Centro_Esquerda(_painelPagina, nullptr);
    MoveTelaEngine::Direita_Centro(_painelBloqueado);
    if (!badge)
        return;
    // Undoes the hiding done for a level prize and puts the badge back at its starting height, so
    // each press replays the whole drop.
    badge->setVisible(true);
    badge->setPositionY(_casaBadge.y + kAlturaBadge);
    if (engine::Label* pontos = _pontos) {
        Configs::SetaOutlineShadow(pontos, 3);
        pontos->stopAllActions();
        // The count starts from 0 on each press and ends at the current balance. The callback
        // keeps a bare pointer to the label, which holds because the action runs on that same
        // label.
        pontos->runAction(engine::sequence(
            {engine::delay(kEsperaBadge),
             engine::tweenCount(kContagemBadge, 0, Configs::bd_getEstrelas(), [pontos](int valor) {
                 pontos->setString(textoPontos("SKIN_TEM", valor));
             })}));
    }
    badge->runAction(
        engine::sequence({engine::delay(kEsperaBadge), engine::moveTo(kDescidaBadge, _casaBadge)}));
}

void Tela_Skins::onComprarClicked(engine::Ref*, engine::ControlEvent) {
    const engine::Value* achada = entradaDe(_selecionado);
    if (!achada)
        return;
    // Price and balance are read again here, so the purchase does not depend on the state the
    // button was left in.
    const int preco = engine::valueAt(achada->asValueMap(), "CUSTO").asInt();
    const int pontos = Configs::bd_getEstrelas();
    if (pontos < preco)
        return;
    engine::log("PODE COMPRAR");
    if (_personagem)
        _personagem->setColor(kBranco);

    if (_painelBloqueado) {
        if (_caixa)
            _caixa->setVisible(false);
        if (engine::Label* label = _pontos) {
            // The opening count can still be running for 1.5 s after the panel was opened, and
            // both would write to this label. The new one runs down: 120 stars and a price of 50
            // go from 120 to 70.
            label->stopAllActions();
            label->runAction(engine::tweenCount(
                kContagemCompra, pontos, Configs::somaLimitada(pontos, -preco),
                [label](int valor) { label->setString(textoPontos("SKIN_TEM", valor)); }));
        }
        // Only the close button leads away from a bought character.
        if (_voltarBloqueado)
            _voltarBloqueado->setVisible(false);
        // The burst is added beside the character, under the same parent, so the character's
        // position can be used as it is, raised by 100.
        engine::Node* suporte = _personagem ? _personagem->getParent() : nullptr;
        if (suporte) {
            if (engine::ParticleSystem* brilho = engine::ParticleSystem::create(kParticulaCompra)) {
                brilho->setAnchorPoint({0.5f, 0.0f});
                brilho->setPosition(_personagem->getPosition() +
                                    engine::Vec2{0.0f, kAlturaParticulas});
                // The burst rides on the menu's character: it must not travel back there.
                brilho->setAutoRemoveOnFinish(true);
                suporte->addChild(brilho);
            }
        }
    }

    // The purchase is recorded even when the panel or its effects are missing. bd_setEstrelas gets
    // the negated price, -50 for a price of 50, not the new total. The bought character also
    // becomes the chosen one, and the single flush follows all three changes.
    Configs::bd_setEstrelas(-preco);
    Configs::bd_setPersonagemLiberado(_selecionado);
    Configs::bd_setPersonagemEscolhido(_selecionado);
    Configs::bd_setFlush();
}

void Tela_Skins::onSelectClicked(engine::Ref*, engine::ControlEvent) {
    Configs::bd_setPersonagemEscolhido(_selecionado);
    Configs::bd_setFlush();
    fecha(_painelLiberado);
}

void Tela_Skins::fecha(engine::Node* painel) {
    // The hand-back comes before the exit, so the character neither slides out with the panel nor
    // stays under a screen that is about to be removed.
    if (MenuDasTelas* inicial = menu())
        inicial->Gaf_Recupera_Parent_Original();
    sai(this, painel, _fundo, Lado::Direita);
}

void Tela_Skins::onFecharClicked(engine::Ref* sender, engine::ControlEvent) {
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao)
        return;
    // The tag tells which panel is in view, and so which one has to slide out.
    switch (botao->getTag()) {
        case kTagFecharPagina:
            fecha(_painelPagina);
            break;
        case kTagFecharLiberado:
            fecha(_painelLiberado);
            break;
        case kTagFecharBloqueado:
            fecha(_painelBloqueado);
            break;
        default:
            break;
    }
}

void Tela_Skins::onEsquerdaClicked(engine::Ref* sender, engine::ControlEvent) {
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao)
        return;
    switch (botao->getTag()) {
        case kTagAnterior:
            trocaPagina(s_pagina - 1, true);
            break;
        // Both back buttons return to the page panel of this same screen, with its slots already
        // filled; only the previous-page arrow builds a new screen.
        case kTagVoltarLiberado:
            MoveTelaEngine::Centro_Esquerda(_painelLiberado, nullptr);
            MoveTelaEngine::Direita_Centro(_painelPagina);
            break;
        case kTagVoltarBloqueado:
            MoveTelaEngine::Centro_Esquerda(_painelBloqueado, nullptr);
            MoveTelaEngine::Direita_Centro(_painelPagina);
            break;
        default:
            break;
    }
}

void Tela_Skins::onDireitaClicked(engine::Ref*, engine::ControlEvent) {
    trocaPagina(s_pagina + 1, false);
}

void Tela_Skins::trocaPagina(int pagina, bool entraDaEsquerda) {
    // The old page leaves on the side the new one does not come from.
    sai(this, _painelPagina, _fundo, entraDaEsquerda ? Lado::Direita : Lado::Esquerda);
    engine::Node* holder = getParent();
    // The new page overwrites the statics, so the page number and side come in as arguments worked
    // out beforehand. The holder is this screen's parent, which stays when the old page removes
    // itself.
    engine::Layer* nova = get_Layer(false, pagina, entraDaEsquerda);
    if (holder && nova)
        holder->addChild(nova, kZOverlay);
}
