#include "Telas/Tela_Level_Select.h"

#include "Configs.h"
#include "Fase.h"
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
constexpr int kTagPrimeiroSlot = 20;
constexpr int kTagsPremios[] = {28, 29, 30};
constexpr int kTagBotao = 10;
constexpr int kTagImagem = 11;
constexpr int kTagNumero = 12;
constexpr int kTagMarca = 13;
constexpr float kDuracao = 0.5f;
constexpr float kLado = 3.0f;
constexpr float kEscalaPremio = 0.8f;
constexpr engine::Color3B kSilhueta{10, 10, 10};

constexpr const char* kFundoNormal = "btn_select_azul0000";
constexpr const char* kFundoTutorial = "btn_select_rosa0000";
constexpr const char* kFundoEndless = "btn_select_vermelho0000";
constexpr const char* kFundoPremio = "btn_select_verde0000";

// What get_Layer was given, for the instance it is making.
bool s_automatico = false;
int s_pagina = 0;
bool s_daEsquerda = false;
const engine::GlobalReset kZeraPedido([] {
    s_automatico = false;
    s_pagina = 0;
    s_daEsquerda = false;
});

std::string texto(const char* chave) {
    return engine::valueAt(Ex_Idioma, chave).asString();
}

int mundos() {
    return static_cast<int>(Ex_Fases.size());
}

const engine::Value& mundo(int pagina) {
    return engine::valueAt(Ex_Fases, pagina);
}

int quantosPremios(int pagina) {
    return static_cast<int>(mundo(pagina)["PREMIOS"].asValueMap().size()) / 2;
}

int pontosNecessarios(int fase) {
    return static_cast<int>(Configs::getPontosPassarDeFase(fase));
}

bool passou(int fase) {
    return Configs::bd_getPontosFase(fase) >= pontosNecessarios(fase);
}

void fundoDoBotao(engine::PushButton* botao, const char* nome) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(nome);
    if (!frame)
        return;
    for (auto estado : {engine::ControlState::Normal, engine::ControlState::Highlighted,
                        engine::ControlState::Selected})
        botao->setBackgroundSpriteFrameForState(frame, estado);
}

void desabilitaSeta(engine::Node* painel, int tag) {
    if (auto* seta = dynamic_cast<engine::PushButton*>(painel->getChildByTag(tag))) {
        Configs::SetaCorCinzaBotaoDisabilitado(seta);
        seta->setEnabled(false);
    }
}

struct Slot {
    engine::PushButton* botao = nullptr;
    engine::Sprite* imagem = nullptr;
    engine::Label* numero = nullptr;
    engine::Sprite* marca = nullptr;
    bool completo() const { return botao && imagem && numero && marca; }
};

Slot slotDe(engine::Node* slot) {
    return {dynamic_cast<engine::PushButton*>(slot->getChildByTag(kTagBotao)),
            dynamic_cast<engine::Sprite*>(slot->getChildByTag(kTagImagem)),
            dynamic_cast<engine::Label*>(slot->getChildByTag(kTagNumero)),
            dynamic_cast<engine::Sprite*>(slot->getChildByTag(kTagMarca))};
}

void esmaeceMascara(engine::Node* tela, bool entra) {
    auto* mascara = dynamic_cast<engine::LayerColor*>(tela->getChildByTag(kTagMascara));
    if (!mascara)
        return;
    if (entra) {
        const uint8_t opacidade = mascara->getOpacity();
        mascara->setOpacity(0);
        mascara->runAction(engine::fadeTo(kDuracao, opacidade));
    } else {
        mascara->runAction(engine::fadeOut(kDuracao));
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
    // Every slot, levels (20 to 27) and prizes (28 to 30), holds the same four parts.
#define SLOT(t)                                                                              \
    {{kTagPainel, t}, K::Node}, {{kTagPainel, t, kTagBotao}, K::Button},                     \
        {{kTagPainel, t, kTagImagem}, K::Sprite}, {{kTagPainel, t, kTagNumero}, K::Label}, { \
        {kTagPainel, t, kTagMarca}, K::Sprite                                                \
    }
    static constexpr TelaTag kTags[] = {
        {{kTagMascara}, K::ColorLayer},
        {{kTagPainel}, K::Sprite},
        {{kTagPainel2}, K::Node},
        {{kTagPainel, kTagLegendaPremios}, K::Label},
        {{kTagPainel, kTagEsquerda}, K::Button},
        {{kTagPainel, kTagDireita}, K::Button},
        {{kTagPainel, kTagHome}, K::Button},
        SLOT(20),
        SLOT(21),
        SLOT(22),
        SLOT(23),
        SLOT(24),
        SLOT(25),
        SLOT(26),
        SLOT(27),
        SLOT(28),
        SLOT(29),
        SLOT(30),
        {{kTagPainel2, 1}, K::Label},
        {{kTagPainel2, 2}, K::Label},
        {{kTagPainel2, 3}, K::Label},
        {{kTagPainel2, 4}, K::Label},
    };
#undef SLOT
    // The information panel waits beside the screen until a level button slides it in.
    static constexpr int kDeslizam[] = {kTagPainel2};
    static constexpr TelaTabela kTabela{"Tela_Level_Select",
                                        TipoTela::Overlay,
                                        kMembros,
                                        kHandlers,
                                        kTags,
                                        &Tela_Level_Select_Loader::carregaNo,
                                        kDeslizam};
    return kTabela;
}

Tela_Level_Select* Tela_Level_Select::get_Layer(bool automatico, int pagina, bool daEsquerda) {
    s_automatico = automatico;
    s_pagina = pagina;
    s_daEsquerda = daEsquerda;
    return Tela_Level_Select_Loader::load();
}

Tela_Level_Select::Tela_Level_Select() : TelaLayout(tabela()) {}

void Tela_Level_Select::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    Configs::AcertaFundoTransparente(this);
    Configs::SetaOutlineShadow(_label_1, 2, 3);
    if (engine::Node* painel = getChildByTag(kTagPainel))
        _casa = painel->getPosition();

    _Gaf_Sprite = personagemEmprestado();
}

void Tela_Level_Select::onEnter() {
    TelaLayout::onEnter();
    defineTela();
    _pagina = s_pagina;
    _daEsquerda = s_daEsquerda;
    if (_label_1)
        _label_1->setString(engine::format("%s %d", texto("SELECT_TITULO").c_str(), _pagina + 1));

    auto* painel = dynamic_cast<engine::Sprite*>(getChildByTag(kTagPainel));
    if (!painel) {
        engine::log("NAO ACHEI painel");
        movimento(1);
        return;
    }
    configuraBotoes(painel);

    const int ultimaDaPagina = Fase::doBotao(_pagina, Fase::kPorMundo).numero;
    _premiosLiberados = passou(ultimaDaPagina);
    engine::log("pontos_level: %d, pontos_necessarios: %d",
                Configs::bd_getPontosFase(ultimaDaPagina), pontosNecessarios(ultimaDaPagina));

    engine::Node* slots[3];
    bool todos = true;
    for (int i = 0; i < 3; ++i) {
        slots[i] = painel->getChildByTag(kTagsPremios[i]);
        todos = todos && slots[i];
    }
    if (todos) {
        // Which slots the page's prizes take, by how many there are.
        static constexpr struct {
            int premioNoSlot[3];
        } kArranjo[] = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 2}}, {{1, 2, 3}}};
        const int premios = quantosPremios(_pagina);
        if (premios <= 3) {
            for (int i = 0; i < 3; ++i) {
                const int premio = kArranjo[premios].premioNoSlot[i];
                if (premio == 0) {
                    slots[i]->setVisible(false);
                    continue;
                }
                configuraPremio(slots[i], engine::format("%d", premio),
                                engine::format("%d_V", premio), premio);
            }
        }
    }

    for (int i = 0; i < Fase::kPorMundo; ++i)
        configuraFases(painel, _pagina * Fase::kPorMundo + 1 + i, kTagPrimeiroSlot + i);
    movimento(1);
}

void Tela_Level_Select::defineTela() {
    const int ultima = Configs::bd_getUltimaFaseGanha();
    engine::log("Procurando a ultima fase ganha: %d", ultima);
    if (!s_automatico)
        return;

    int pagina = Fase::mundoDaFase(ultima + 1);
    engine::log("_Game_Nivel: %d", pagina);
    if (pagina + 1 == mundos())
        --pagina;
    // Scores edited by hand can point past the catalogue; the last page is as far as it goes.
    const int ultimaPagina = mundos() - 2;
    if (pagina > ultimaPagina) {
        engine::log("Tela_Level_Select: page %d does not exist, showing page %d", pagina,
                    ultimaPagina);
        pagina = ultimaPagina;
    }

    for (int i = 0; i <= pagina; ++i) {
        const engine::Value& premios = mundo(i)["PREMIOS"];
        const int quantos = quantosPremios(i);
        for (int j = 1; j <= quantos; ++j) {
            const std::string tipo = premios[engine::format("%d", j)].asString();
            if (tipo != "SKIN")
                continue;
            const std::string chave = premios[engine::format("%d_V", j)].asString();
            const engine::Value& personagem = engine::valueAt(Ex_Skins, chave);
            const bool liberado = personagem["LIBERADO"].asBool();
            engine::log("Nivel %d / %s - %s / %s", i, tipo.c_str(), chave.c_str(),
                        personagem["LIBERADO"].asString().c_str());
            if (!liberado) {
                s_pagina = i;
                engine::log("FINALIZADO %d", i);
                return;
            }
        }
    }
    s_pagina = pagina;
    engine::log("FINALIZADO %d", pagina);
}

void Tela_Level_Select::configuraBotoes(engine::Node* painel) {
    if (auto* legenda = dynamic_cast<engine::Label*>(painel->getChildByTag(kTagLegendaPremios))) {
        Configs::SetaOutlineShadow(legenda, 2, 3);
        legenda->setString(texto("SELECT_PREMIOS"));
    }
    if (tagCenaAtual() == kTagCenaMenu) {
        if (engine::Node* home = painel->getChildByTag(kTagHome))
            home->setVisible(false);
    }
    if (_pagina == 0)
        desabilitaSeta(painel, kTagEsquerda);
    if (_pagina >= mundos() - 2)
        desabilitaSeta(painel, kTagDireita);
}

void Tela_Level_Select::configuraFases(engine::Node* painel, int fase, int tagSlot) {
    const bool liberada = fase == 1 || passou(fase - 1);
    const bool passada = passou(fase);
    engine::Node* slot = painel->getChildByTag(tagSlot);
    if (!slot) {
        engine::log("NAO ACHEI btn_level_01");
        return;
    }
    const Slot s = slotDe(slot);
    if (!s.completo()) {
        engine::log("NAO ACHEI NUNHUM ELEMENTO");
        return;
    }
    s.numero->setString(engine::format("%d", fase));
    Configs::SetaOutlineShadow(s.numero, 2, 3);

    const int botao = tagSlot - kTagPrimeiroSlot + 1;
    engine::log("Tela_Level_Select::configuraFases _Game_Nivel = %d", _pagina);
    const Fase::Tipo tipo = Fase::doBotao(_pagina, botao).tipo;
    engine::log("Tipo de nivel para a fase: %d / %s", botao, Fase::textoDoTipo(tipo));

    s.botao->setTag(botao);
    const char* fundo = kFundoNormal;
    if (liberada) {
        slot->removeChild(s.imagem);
        if (!passada)
            s.marca->setVisible(false);
        if (tipo == Fase::kTutorial)
            fundo = kFundoTutorial;
        else if (tipo == Fase::kEndless)
            fundo = kFundoEndless;
    } else {
        s.imagem->setVisible(false);
        s.marca->setVisible(false);
        s.botao->setEnabled(false);
    }
    fundoDoBotao(s.botao, fundo);
}

void Tela_Level_Select::configuraPremio(engine::Node* slot, const std::string& chaveTipo,
                                        const std::string& chaveValor, int premio) {
    const Slot s = slotDe(slot);
    if (!s.completo())
        return;
    s.botao->setEnabled(_premiosLiberados);
    s.numero->setVisible(false);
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
    engine::TimelinePart* cabeca = _Gaf_Sprite->getPart(personagem["CABECA"].asString());
    engine::TimelinePart* frente = _Gaf_Sprite->getPart(personagem["FRENTE"].asString());
    if (!cabeca || !frente)
        return;
    engine::Sprite* partes[2] = {};
    engine::TimelinePart* origem[2] = {cabeca, frente};
    const engine::Size area = s.imagem->getContentSize();
    for (int i = 0; i < 2; ++i) {
        partes[i] = engine::Sprite::createWithSpriteFrame(origem[i]->getSpriteFrame());
        if (!partes[i])
            continue;
        s.imagem->addChild(partes[i]);
        partes[i]->setAnchorPoint(origem[i]->getAnchorPoint());
        partes[i]->setPosition(area.width / 2, area.height / 2);
    }
    if (!personagem["LIBERADO"].asBool()) {
        for (engine::Sprite* parte : partes) {
            if (parte)
                parte->setColor(kSilhueta);
        }
        s.marca->setVisible(false);
    }
    fundoDoBotao(s.botao, kFundoPremio);
    s.imagem->setScale(kEscalaPremio);
}

void Tela_Level_Select::onLevelClicked(engine::Ref* sender, engine::ControlEvent) {
    engine::log("Tela_Level_Select::onLevelClicked");
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao) {
        engine::log("NAO DEU CAST");
        return;
    }
    const Fase fase = Fase::doBotao(_pagina, botao->getTag());
    _fase_escolhida = fase.numero;
    _tag_escolhida = fase.botao;
    engine::log("Cliquei neste botao com a TAG: %d / _fase_escolhida: %d", _tag_escolhida,
                _fase_escolhida);

    engine::Node* informacao = getChildByTag(kTagPainel2);
    engine::Label* labels[4] = {};
    bool todos = informacao != nullptr;
    for (int i = 0; todos && i < 4; ++i) {
        labels[i] = dynamic_cast<engine::Label*>(informacao->getChildByTag(i + 1));
        todos = labels[i] != nullptr;
    }
    if (todos) {
        for (engine::Label* label : labels)
            Configs::SetaOutlineShadow(label, 2, 3);
        const std::string pontos = std::to_string(pontosNecessarios(_fase_escolhida));
        std::string corpo;
        if (fase.tipo == Fase::kTutorial) {
            labels[2]->setString(texto("AVISO_TIPO_TUTORIAL"));
            corpo = texto("AVISO_TUTORIAL_1");
        } else if (fase.tipo == Fase::kEndless) {
            labels[2]->setString(texto("AVISO_TIPO_ENDLESS"));
            corpo = texto("AVISO_PONTOS_2");
            Configs::replaceString(corpo, "%d", pontos);
        } else {
            labels[2]->setString(texto("AVISO_TIPO_NORMAL"));
            corpo = texto("AVISO_PONTOS_1");
            Configs::replaceString(corpo, "%d", pontos);
        }
        labels[1]->setString("");
        labels[3]->setString(corpo);
        if (fase.isBonus()) {
            labels[0]->setString(engine::format("%s %s", texto("AVISO_TITULO").c_str(),
                                                texto("AVISO_TIPO_BONUS").c_str()));
            labels[2]->setString(texto("AVISO_TIPO_ENDLESS"));
            labels[3]->setString(texto("AVISO_BONUS_1"));
        } else {
            labels[0]->setString(
                engine::format("%s %d", texto("AVISO_TITULO").c_str(), _fase_escolhida));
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
    engine::Scene* menu = segueRota(rotas().menu);
    if (!menu)
        return;
    // Nothing of the game under this screen may run on through the fade.
    if (JogoDasTelas* jogo = segueRota(rotas().jogoRodando))
        jogo->encerraJogo();
    engine::Director::getInstance()->replaceSceneWithFade(menu, kDuracao);
}

void Tela_Level_Select::onEsquerdaClicked(engine::Ref*, engine::ControlEvent) {
    engine::log("Tela_Level_Select::onEsquerdaClicked");
    movimento(4);
    viraPagina(get_Layer(false, _pagina - 1, true));
}

void Tela_Level_Select::onDireitaClicked(engine::Ref*, engine::ControlEvent) {
    engine::log("Tela_Level_Select::onDireitaClicked");
    movimento(3);
    viraPagina(get_Layer(false, _pagina + 1, false));
}

void Tela_Level_Select::viraPagina(engine::Node* pagina) {
    engine::Node* pai = getParent();
    if (!pai || !pagina)
        return;
    // The new page is the current overlay now: over the game it carries the tag this one had,
    // and this one, on its way out, no longer counts.
    pagina->setTag(getTag());
    setTag(engine::Node::kNoTag);
    pai->addChild(pagina, kZOverlay);
}

void Tela_Level_Select::movimento(int modo) {
    engine::Node* pagina = getChildByTag(kTagPainel);
    engine::Node* informacao = getChildByTag(kTagPainel2);
    if (!pagina || !informacao)
        return;
    const engine::Vec2 fora{kLado * _casa.x, _casa.y};
    auto move = [](engine::Node* painel, engine::Vec2 para, engine::Action* depois) {
        engine::Action* acao = engine::backInOut(engine::moveTo(kDuracao, para));
        if (depois)
            acao = engine::sequence({acao, depois});
        painel->stopAllActions();
        painel->runAction(acao);
    };
    auto sai = [this] { return engine::callback([this] { removeFromParent(); }); };

    switch (modo) {
        case 1:
            pagina->setPositionX(pagina->getPositionX() * (_daEsquerda ? -kLado : kLado));
            move(pagina, _casa, nullptr);
            esmaeceMascara(this, true);
            break;
        case 2:
            // Over the game, the panel this one pushed aside comes back, and is then the
            // only current overlay.
            if (JogoDasTelas* jogo = segueRota(rotas().jogoRodando)) {
                setTag(engine::Node::kNoTag);
                jogo->retorna_Layer_Old();
                engine::log("=====  Tela_Game::getInstance()->retorna_Layer_Old();");
            }
            move(pagina, {-kLado * pagina->getPositionX(), pagina->getPositionY()}, sai());
            esmaeceMascara(this, false);
            break;
        case 3:
            move(pagina, {-kLado * _casa.x, _casa.y}, sai());
            esmaeceMascara(this, false);
            break;
        case 4:
            move(pagina, fora, sai());
            esmaeceMascara(this, false);
            break;
        case 5:
            move(pagina, fora, nullptr);
            move(informacao, _casa, nullptr);
            break;
        case 6:
            move(pagina, _casa, nullptr);
            move(informacao, fora, nullptr);
            break;
        default:
            break;
    }
}
