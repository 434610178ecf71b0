/*
 * Builds one page of the level select: eight levels, up to three prizes, arrows to the
 * neighbouring pages and a panel describing the pressed level. A request passes from get_Layer to
 * the instance through three file-level variables, which onEnter reads after defineTela has had
 * the chance to pick the page itself. Turning a page makes a whole new instance that takes over
 * this one's tag while this one slides out. Pressing a button stores the phase that
 * onConfirmaClicked later starts. All sliding goes through movimento, whose mode numbers are its
 * whole interface.
 */
#include "Telas/Tela_Level_Select.h"

#include "Configs.h"
#include "Fase.h"
#include "MoveTelaEngine.h"
#include "Telas/Rotas.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/global_state.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/push_button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/timeline_animation.h"
#include "engine/timeline_part.h"

namespace {

constexpr int kTagLegendaPremios = 2;
constexpr int kTagEsquerda = 333;
constexpr int kTagDireita = 334;
constexpr int kTagHome = 444;
constexpr int kTagBotao = 10;
constexpr int kTagImagem = 11;
constexpr int kTagNumero = 12;
constexpr int kTagMarca = 13;
constexpr float kDuracao = 0.5f;
// Places beside the screen are this many times the panel's home x: a home at 160 gives 480 on the
// right and -480 on the left.
constexpr float kLado = 3.0f;
constexpr float kEscalaPremio = 0.8f;
constexpr engine::Color3B kSilhueta{10, 10, 10};

constexpr const char* kFundoNormal = "btn_select_azul0000";
constexpr const char* kFundoTutorial = "btn_select_rosa0000";
constexpr const char* kFundoEndless = "btn_select_vermelho0000";
constexpr const char* kFundoPremio = "btn_select_verde0000";

// What get_Layer was given, for the instance it is making.
bool s_automatico = false;
// In automatic mode defineTela overwrites the page given to get_Layer.
int s_pagina = 0;
bool s_daEsquerda = false;
const engine::GlobalReset kZeraPedido([] {
    s_automatico = false;
    s_pagina = 0;
    s_daEsquerda = false;
});

// Counts the entries of the catalogue, which is one more than the pages shown: the code stops at
// mundos() - 2, so six entries give pages 0 to 4.
int mundos() {
    return static_cast<int>(Ex_Fases.size());
}

const engine::Value& mundo(int pagina) {
    return engine::valueAt(Ex_Fases, pagina);
}

// Each prize takes two keys, its type under "1" and its value under "1_V", so a map of four
// entries means two prizes.
int quantosPremios(int pagina) {
    return static_cast<int>(mundo(pagina)["PREMIOS"].asValueMap().size()) / 2;
}

int pontosNecessarios(int fase) {
    return static_cast<int>(Configs::getPontosPassarDeFase(fase));
}

// Reaching the required score exactly is enough.
bool passou(int fase) {
    return Configs::bd_getPontosFase(fase) >= pontosNecessarios(fase);
}

// When the frame is not in the cache the button keeps the background from the layout. The disabled
// state is not touched here.
void fundoDoBotao(engine::PushButton* botao, const char* nome) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(nome);
    if (!frame)
        return;
    for (auto estado : {engine::ControlState::Normal, engine::ControlState::Highlighted,
                        engine::ControlState::Selected})
        botao->setBackgroundSpriteFrameForState(frame, estado);
}

// Covers the four parts but not the slot node itself, which configuraFases tests on its own.
bool completo(const TelaItem& s) {
    return s.botao && s.figura && s.numero && s.marca;
}

void desabilitaSeta(engine::PushButton* seta) {
    if (seta) {
        Configs::SetaCorCinzaBotaoDisabilitado(seta);
        seta->setEnabled(false);
    }
}

}  // namespace

const TelaTabela& Tela_Level_Select::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_Level_Select::_label_1>("_label_1"),
        membro<&Tela_Level_Select::_mascara>("_mascara"),
    };
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Level_Select::onFecharClicked>("onFecharClicked"),
        handler<&Tela_Level_Select::onLevelClicked>("onLevelClicked"),
        handler<&Tela_Level_Select::onEsquerdaClicked>("onEsquerdaClicked"),
        handler<&Tela_Level_Select::onDireitaClicked>("onDireitaClicked"),
        handler<&Tela_Level_Select::onHomeClicked>("onHomeClicked"),
        handler<&Tela_Level_Select::onConfirmaClicked>("onConfirmaClicked"),
        handler<&Tela_Level_Select::onVoltarClicked>("onVoltarClicked"),
    };
    using T = Tela_Level_Select;
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_painelPagina>({kTagPainel}),
        noPorTag<&T::_painelInformacao>({kTagPainel2}),
        noPorTag<&T::_legenda>({kTagPainel, kTagLegendaPremios}),
        noPorTag<&T::_esquerda>({kTagPainel, kTagEsquerda}),
        noPorTag<&T::_direita>({kTagPainel, kTagDireita}),
        noPorTag<&T::_home>({kTagPainel, kTagHome}),
        noPorTag<&T::_infoTitulo>({kTagPainel2, 1}),
        noPorTag<&T::_infoLinha>({kTagPainel2, 2}),
        noPorTag<&T::_infoTipo>({kTagPainel2, 3}),
        noPorTag<&T::_infoCorpo>({kTagPainel2, 4}),
    };
    // Every slot, levels (20 to 27) and prizes (28 to 30), holds the same four parts.
    static constexpr int kSlots[kTotalSlots] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    static constexpr TelaParte kPartes[] = {
        parte<&T::_slots, &TelaItem::no>(),
        parte<&T::_slots, &TelaItem::botao>({kTagBotao}),
        parte<&T::_slots, &TelaItem::figura>({kTagImagem}),
        parte<&T::_slots, &TelaItem::numero>({kTagNumero}),
        parte<&T::_slots, &TelaItem::marca>({kTagMarca}),
    };
    static constexpr TelaGrupo kGrupos[] = {{{{kTagPainel}, K::Sprite}, kSlots, kPartes}};
    // The information panel waits beside the screen until a level button slides it in.
    static constexpr int kDeslizam[] = {kTagPainel2};
    static constexpr TelaTabela kTabela{"Tela_Level_Select",
                                        TipoTela::Overlay,
                                        kMembros,
                                        kHandlers,
                                        kTags,
                                        &Tela_Level_Select_Loader::carregaNo,
                                        kDeslizam,
                                        {},
                                        kGrupos};
    return kTabela;
}

// The request must be stored before the instance enters the scene, as it is read in onEnter and
// not in the constructor. A second call before that would replace the request of the first.
Tela_Level_Select* Tela_Level_Select::get_Layer(bool automatico, int pagina, bool daEsquerda) {
    s_automatico = automatico;
    s_pagina = pagina;
    s_daEsquerda = daEsquerda;
    return Tela_Level_Select_Loader::load();
}

Tela_Level_Select::Tela_Level_Select() : TelaLayout(tabela()) {}

void Tela_Level_Select::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    Configs::AcertaFundoTransparente(this);
    Configs::SetaOutlineShadow(_label_1, 2, 3);
    // Taken while the panel still stands where the layout put it. Every later slide is worked out
    // from this point, so it must be read before movimento first moves the panel.
    if (_painelPagina)
        _casa = _painelPagina->getPosition();

    _Gaf_Sprite = personagemEmprestado();
}

void Tela_Level_Select::onEnter() {
    TelaLayout::onEnter();
    // Has to come before the page is copied, since in automatic mode it writes its result into
    // s_pagina.
    defineTela();
    _pagina = s_pagina;
    _daEsquerda = s_daEsquerda;
    // Pages count from 0 in the code and from 1 on the screen: page 0 reads as 1.
    if (_label_1)
        _label_1->setString(engine::format("%s %d", textoDe("SELECT_TITULO").c_str(), _pagina + 1));

    if (!_painelPagina) {
        engine::log("NAO ACHEI painel");
        movimento(1);
        return;
    }
    configuraBotoes();

    // The prizes of a page open together, once the level of its last button has been passed.
    const int ultimaDaPagina = Fase::doBotao(_pagina, Fase::kPorMundo).numero;
    _premiosLiberados = passou(ultimaDaPagina);
    engine::log("pontos_level: %d, pontos_necessarios: %d",
                Configs::bd_getPontosFase(ultimaDaPagina), pontosNecessarios(ultimaDaPagina));

    // Levels and prizes share one array: the prize slots follow directly after the level slots.
    const TelaItem* premios = &_slots[Fase::kPorMundo];
    if (premios[0].no && premios[1].no && premios[2].no) {
        // Which slots the page's prizes take, by how many there are.
        static constexpr struct {
            // The row is the number of prizes, each entry the prize for that slot, and 0 hides the
            // slot. One prize sits in the middle; two give {1, 0, 2}, so prizes 1 and 2 take the
            // outer slots and the middle one disappears.
            int premioNoSlot[3];
        } kArranjo[] = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 2}}, {{1, 2, 3}}};
        const int quantos = quantosPremios(_pagina);
        // The table has rows for zero to three prizes, so a larger count must not be used as its
        // index.
        if (quantos <= 3) {
            for (int i = 0; i < 3; ++i) {
                const int premio = kArranjo[quantos].premioNoSlot[i];
                if (premio == 0) {
                    premios[i].no->setVisible(false);
                    continue;
                }
                // Prize 2 is looked up under the keys "2" and "2_V".
                configuraPremio(premios[i], engine::format("%d", premio),
                                engine::format("%d_V", premio), premio);
            }
        }
    }

    // Phases are numbered through all the pages while buttons start at 1 on each: with eight to a
    // page, the first slot of page 2 is phase 17 and button 1.
    for (int i = 0; i < Fase::kPorMundo; ++i)
        configuraFases(_slots[static_cast<size_t>(i)], _pagina * Fase::kPorMundo + 1 + i, i + 1);
    movimento(1);
}

// Picks the page for an automatic opening and leaves it in s_pagina; when a page was asked for, it
// just logs. The first page that still has a locked skin wins, and without one it is the page of
// the next level to play.
void Tela_Level_Select::defineTela() {
    const int ultima = Configs::bd_getUltimaFaseGanha();
    engine::log("Procurando a ultima fase ganha: %d", ultima);
    if (!s_automatico)
        return;

    // The level after the last one won decides the page, so winning the last level of a page
    // already leads to the next page.
    int pagina = Fase::mundoDaFase(ultima + 1);
    engine::log("_Game_Nivel: %d", pagina);
    // The last catalogue entry is not shown as a page: with six entries, page 5 becomes page 4.
    if (pagina + 1 == mundos())
        --pagina;
    // Scores edited by hand can point past the catalogue; the last page is as far as it goes.
    const int ultimaPagina = mundos() - 2;
    if (pagina > ultimaPagina) {
        engine::log("Tela_Level_Select: page %d does not exist, showing page %d", pagina,
                    ultimaPagina);
        pagina = ultimaPagina;
    }

    // Runs from the first page up to and including the player's own, so a skin left behind on page
    // 1 brings up page 1 even for a player who has reached page 4.
    for (int i = 0; i <= pagina; ++i) {
        const engine::Value& premios = mundo(i)["PREMIOS"];
        const int quantos = quantosPremios(i);
        for (int j = 1; j <= quantos; ++j) {
            const std::string tipo = premios[engine::format("%d", j)].asString();
            // Other kinds of prize have no entry to look up in Ex_Skins and do not hold the player
            // on a page.
            if (tipo != "SKIN")
                continue;
            const std::string chave = premios[engine::format("%d_V", j)].asString();
            const engine::Value& personagem = engine::valueAt(Ex_Skins, chave);
            const bool liberado = personagem["LIBERADO"].asBool();
            engine::log("Nivel %d / %s - %s / %s", i, tipo.c_str(), chave.c_str(),
                        personagem["LIBERADO"].asString().c_str());
            if (!liberado) {
                // Leaves at the first locked skin, so later pages are not looked at.
                s_pagina = i;
                engine::log("FINALIZADO %d", i);
                return;
            }
        }
    }
    s_pagina = pagina;
    engine::log("FINALIZADO %d", pagina);
}

void Tela_Level_Select::configuraBotoes() {
    if (_legenda) {
        Configs::SetaOutlineShadow(_legenda, 2, 3);
        _legenda->setString(textoDe("SELECT_PREMIOS"));
    }
    // Over the menu scene the home button would lead to where the player already is.
    if (tagCenaAtual() == kTagCenaMenu && _home)
        _home->setVisible(false);
    if (_pagina == 0)
        desabilitaSeta(_esquerda);
    // With six entries the right arrow goes grey on page 4. These two tests are what keeps the
    // arrow handlers from asking for a page before the first or after the last one.
    if (_pagina >= mundos() - 2)
        desabilitaSeta(_direita);
}

void Tela_Level_Select::configuraFases(const TelaItem& s, int fase, int botao) {
    // Phase 1 is open from the start, and the test order means no score is looked up for a phase
    // 0. Any other phase opens when the one before it has been passed.
    const bool liberada = fase == 1 || passou(fase - 1);
    const bool passada = passou(fase);
    if (!s.no) {
        engine::log("NAO ACHEI btn_level_01");
        return;
    }
    if (!completo(s)) {
        engine::log("NAO ACHEI NUNHUM ELEMENTO");
        return;
    }
    s.numero->setString(engine::format("%d", fase));
    Configs::SetaOutlineShadow(s.numero, 2, 3);

    engine::log("Tela_Level_Select::configuraFases _Game_Nivel = %d", _pagina);
    const Fase::Tipo tipo = Fase::doBotao(_pagina, botao).tipo;
    engine::log("Tipo de nivel para a fase: %d / %s", botao, Fase::textoDoTipo(tipo));

    // From here on the tag is the button's number on the page, which onLevelClicked turns back
    // into a phase.
    s.botao->setTag(botao);
    // A locked level keeps this background whatever its type, since the type is looked at in the
    // open branch alone.
    const char* fundo = kFundoNormal;
    if (liberada) {
        // Takes the figure out of the slot, so s.figura must not be used below this point in this
        // branch.
        s.no->removeChild(s.figura);
        // The mark stays on levels that have been passed; an open level still to be beaten loses
        // it.
        if (!passada)
            s.marca->setVisible(false);
        if (tipo == Fase::kTutorial)
            fundo = kFundoTutorial;
        else if (tipo == Fase::kEndless)
            fundo = kFundoEndless;
    } else {
        s.figura->setVisible(false);
        s.marca->setVisible(false);
        s.botao->setEnabled(false);
    }
    fundoDoBotao(s.botao, fundo);
}

// Draws the prize skin's head and front into the slot's figure. The button's state and tag are set
// first, so a prize that is no skin, or a missing character, still leaves a working button with
// the layout's picture.
void Tela_Level_Select::configuraPremio(const TelaItem& s, const std::string& chaveTipo,
                                        const std::string& chaveValor, int premio) {
    if (!completo(s))
        return;
    s.botao->setEnabled(_premiosLiberados);
    s.numero->setVisible(false);
    // Gives the prize a button number of its own, so that onLevelClicked and Fase::doBotao handle
    // it in the same way as a level.
    s.botao->setTag(Fase::botaoDoPremio(premio));

    const engine::Value& premios = mundo(_pagina)["PREMIOS"];
    if (premios[chaveTipo].asString() != "SKIN") {
        engine::log("ESSE PREMIO NAO É SKIN");
        return;
    }
    const engine::Value& personagem = engine::valueAt(Ex_Skins, premios[chaveValor].asString());
    if (personagem.isNull()) {
        engine::log("NAO ACHEI ESSA SKIN");
        return;
    }
    if (!_Gaf_Sprite)
        return;
    // The skin entry names the parts, and the pictures are whatever frames those parts of the
    // borrowed character show now. Both must be found, or neither is drawn.
    engine::TimelinePart* cabeca = _Gaf_Sprite->getPart(personagem["CABECA"].asString());
    engine::TimelinePart* frente = _Gaf_Sprite->getPart(personagem["FRENTE"].asString());
    if (!cabeca || !frente)
        return;
    engine::Sprite* partes[2] = {};
    engine::TimelinePart* origem[2] = {cabeca, frente};
    const engine::Size area = s.figura->getContentSize();
    // The head goes in first and the front over it. Both sit at the centre of the figure with the
    // anchor points of their parts, which keeps them fitted together as on the character.
    for (int i = 0; i < 2; ++i) {
        partes[i] = engine::Sprite::createWithSpriteFrame(origem[i]->getSpriteFrame());
        if (!partes[i])
            continue;
        s.figura->addChild(partes[i]);
        partes[i]->setAnchorPoint(origem[i]->getAnchorPoint());
        partes[i]->setPosition(area.width / 2, area.height / 2);
    }
    // Whether the skin is owned is a separate matter from _premiosLiberados: a prize can be open
    // to play, with its button enabled, and still show as a dark shape without the mark.
    if (!personagem["LIBERADO"].asBool()) {
        for (engine::Sprite* parte : partes) {
            if (parte)
                parte->setColor(kSilhueta);
        }
        s.marca->setVisible(false);
    }
    fundoDoBotao(s.botao, kFundoPremio);
    // Scales the figure once its children are in, so head and front shrink together.
    s.figura->setScale(kEscalaPremio);
}

void Tela_Level_Select::onLevelClicked(engine::Ref* sender, engine::ControlEvent) {
    engine::log("Tela_Level_Select::onLevelClicked");
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao) {
        engine::log("NAO DEU CAST");
        return;
    }
    // The tag alone is not enough, as the same button numbers return on every page; page and
    // button together give the phase.
    const Fase fase = Fase::doBotao(_pagina, botao->getTag());
    _fase_escolhida = fase.numero;
    _tag_escolhida = fase.botao;
    engine::log("Cliquei neste botao com a TAG: %d / _fase_escolhida: %d", _tag_escolhida,
                _fase_escolhida);

    engine::Label* const labels[4] = {_infoTitulo, _infoLinha, _infoTipo, _infoCorpo};
    // The texts are written when the panel and all four labels are there; the phase is already
    // stored by then and the slide below happens in either case.
    if (_painelInformacao && labels[0] && labels[1] && labels[2] && labels[3]) {
        for (engine::Label* label : labels)
            Configs::SetaOutlineShadow(label, 2, 3);
        const std::string pontos = std::to_string(pontosNecessarios(_fase_escolhida));
        std::string corpo;
        // A tutorial text gets no score, while the other two have their "%d" replaced by the
        // required points, so 500 points put "500" into the sentence.
        if (fase.tipo == Fase::kTutorial) {
            labels[2]->setString(textoDe("AVISO_TIPO_TUTORIAL"));
            corpo = textoDe("AVISO_TUTORIAL_1");
        } else if (fase.tipo == Fase::kEndless) {
            labels[2]->setString(textoDe("AVISO_TIPO_ENDLESS"));
            corpo = textoDe("AVISO_PONTOS_2");
            Configs::replaceString(corpo, "%d", pontos);
        } else {
            labels[2]->setString(textoDe("AVISO_TIPO_NORMAL"));
            corpo = textoDe("AVISO_PONTOS_1");
            Configs::replaceString(corpo, "%d", pontos);
        }
        labels[1]->setString("");
        labels[3]->setString(corpo);
        // Comes after the texts by type because it overwrites two of them: a bonus phase shows its
        // own body and the endless type, and its title carries a word in place of the phase
        // number.
        if (fase.isBonus()) {
            labels[0]->setString(engine::format("%s %s", textoDe("AVISO_TITULO").c_str(),
                                                textoDe("AVISO_TIPO_BONUS").c_str()));
            labels[2]->setString(textoDe("AVISO_TIPO_ENDLESS"));
            labels[3]->setString(textoDe("AVISO_BONUS_1"));
        } else {
            labels[0]->setString(
                engine::format("%s %d", textoDe("AVISO_TITULO").c_str(), _fase_escolhida));
        }
    }
    movimento(5);
}

void Tela_Level_Select::onConfirmaClicked(engine::Ref*, engine::ControlEvent) {
    engine::log("Tela_Level_Select::onConfirmaClicked");
    // Only a level or prize button chooses a phase; before one, there is none to start.
    if (_fase_escolhida < 1) {
        engine::log("Tela_Level_Select::onConfirmaClicked: nenhuma fase escolhida");
        return;
    }
    // When no scene comes back the screen stays as it is, and the player can confirm again or go
    // back.
    if (engine::Scene* jogo = segueRota(rotas().jogo, _pagina, _fase_escolhida, _tag_escolhida))
        engine::Director::getInstance()->replaceSceneWithFade(jogo, kDuracao);
}

void Tela_Level_Select::onVoltarClicked(engine::Ref*, engine::ControlEvent) {
    movimento(6);
}

void Tela_Level_Select::onFecharClicked(engine::Ref*, engine::ControlEvent) {
    movimento(2);
}

void Tela_Level_Select::onHomeClicked(engine::Ref*, engine::ControlEvent) {
    // The menu is built before the game is ended, so that a failure here leaves the game
    // underneath untouched.
    engine::Scene* menu = segueRota(rotas().menu);
    if (!menu)
        return;
    // Nothing of the game under this screen may run on through the fade.
    if (JogoDasTelas* jogo = segueRota(rotas().jogoRodando))
        jogo->encerraJogo();
    engine::Director::getInstance()->replaceSceneWithFade(menu, kDuracao);
}

// This page leaves to the right while the previous one comes in from the left, hence the true. Its
// page number cannot fall below 0, because the arrow is disabled on page 0.
void Tela_Level_Select::onEsquerdaClicked(engine::Ref*, engine::ControlEvent) {
    engine::log("Tela_Level_Select::onEsquerdaClicked");
    movimento(4);
    viraPagina(get_Layer(false, _pagina - 1, true));
}

// The mirror of onEsquerdaClicked: this page leaves to the left and the next one comes in from the
// right.
void Tela_Level_Select::onDireitaClicked(engine::Ref*, engine::ControlEvent) {
    engine::log("Tela_Level_Select::onDireitaClicked");
    movimento(3);
    viraPagina(get_Layer(false, _pagina + 1, false));
}

void Tela_Level_Select::viraPagina(engine::Node* pagina) {
    // Without a parent there is nowhere to put the new page, and without a new page this one keeps
    // its tag.
    engine::Node* pai = getParent();
    if (!pai || !pagina)
        return;
    // The new page is the current overlay now: over the game it carries the tag this one had,
    // and this one, on its way out, no longer counts.
    pagina->setTag(getTag());
    setTag(engine::Node::kNoTag);
    pai->addChild(pagina, kZOverlay);
}

// Modes: 1 brings the page in, 2 closes the screen, 3 and 4 leave to the left and to the right for
// a page turn, 5 swaps the page for the information panel and 6 swaps them back. Other numbers do
// nothing, and so does any mode when one of the two panels is missing.
void Tela_Level_Select::movimento(int modo) {
    engine::Node* pagina = _painelPagina;
    engine::Node* informacao = _painelInformacao;
    if (!pagina || !informacao)
        return;
    const engine::Vec2 fora{kLado * _casa.x, _casa.y};
    // Handed over as the end of a slide, so the screen removes itself after the panel has left the
    // view and not while it is still moving.
    auto sai = [this] { return engine::callback([this] { removeFromParent(); }); };
    const auto esmaece = [this](bool entrando) {
        if (!_fundo)
            return;
        if (entrando)
            MoveTelaEngine::Mascara_Aparece(_fundo);
        else
            MoveTelaEngine::Mascara_Some(_fundo);
    };

    switch (modo) {
        case 1:
            // Jumps the panel aside and then lets it slide home: from x 160 it starts at 480, or
            // at -480 when the page comes from the left. This counts on the panel standing at its
            // home place when the screen enters.
            pagina->setPositionX(pagina->getPositionX() * (_daEsquerda ? -kLado : kLado));
            MoveTelaEngine::Desliza(pagina, _casa, nullptr);
            esmaece(true);
            break;
        case 2:
            // Over the game, the panel this one pushed aside comes back, and is then the
            // only current overlay.
            if (JogoDasTelas* jogo = segueRota(rotas().jogoRodando)) {
                setTag(engine::Node::kNoTag);
                jogo->retorna_Layer_Old();
                engine::log("=====  Tela_Game::getInstance()->retorna_Layer_Old();");
            }
            // Closing starts from wherever the panel is now: from 160 it slides to -480.
            MoveTelaEngine::Desliza(
                pagina, {-kLado * pagina->getPositionX(), pagina->getPositionY()}, sai());
            esmaece(false);
            break;
        case 3:
            MoveTelaEngine::Desliza(pagina, {-kLado * _casa.x, _casa.y}, sai());
            esmaece(false);
            break;
        case 4:
            MoveTelaEngine::Desliza(pagina, fora, sai());
            esmaece(false);
            break;
        case 5:
            // The dimmer is left alone in modes 5 and 6, because the screen stays open and just
            // its panels change.
            MoveTelaEngine::Desliza(pagina, fora, nullptr);
            // The information panel takes the page's own home place, so the two must not be in
            // view together.
            MoveTelaEngine::Desliza(informacao, _casa, nullptr);
            break;
        case 6:
            MoveTelaEngine::Desliza(pagina, _casa, nullptr);
            // Goes back to the right side, three times the home x, from where mode 5 can bring it
            // in again for the next level pressed.
            MoveTelaEngine::Desliza(informacao, fora, nullptr);
            break;
        default:
            break;
    }
}
