#include "Telas/Tela_Voto.h"

#include "Configs.h"
#include "MoveTelaEngine.h"
#include "Telas/Overlays.h"
#include "Telas/Rotas.h"
#include "engine/action.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/services.h"

namespace {

constexpr int kTagPergunta = kTagPainel;
constexpr int kTagObrigado = kTagPainel2;
constexpr int kTagMensagem = kTagPainel3;
constexpr int kTagTitulo = 1;
constexpr int kTagTexto = 2;
constexpr int kTagBotao = 10;
constexpr int kTagBotaoNao = 11;
constexpr int kTagLegenda = 1;
constexpr int kTagFecharPergunta = 222;
constexpr int kTagFecharObrigado = 223;

constexpr float kDuracao = 0.5f;

// The texts of one panel: title, text and its buttons' captions.
struct Textos {
    int painel;
    const char* texto;
    const char* botao;
    // The ask panel's second button, or null.
    const char* botaoNao;
};
constexpr Textos kTextos[] = {
    {kTagPergunta, "VOTO_LBL", "VOTO_SIM", "VOTO_NAO"},
    {kTagObrigado, "VOTO_OBRIGADO", "VOTO_LOJA", nullptr},
    {kTagMensagem, "VOTO_MENSAGEM", "COMEN_TITULO", nullptr},
};

void escreveTextos(engine::Node* painel, const Textos& textos) {
    engine::Label* titulo = labelDe(painel, kTagTitulo);
    engine::Label* texto = labelDe(painel, kTagTexto);
    engine::Node* botao = painel->getChildByTag(kTagBotao);
    engine::Node* botaoNao = textos.botaoNao ? painel->getChildByTag(kTagBotaoNao) : nullptr;
    if (!titulo || !texto || !botao || (textos.botaoNao && !botaoNao))
        return;
    escreve(titulo, textoDe("VOTO_TITULO"), 4, 4);
    escreve(texto, textoDe(textos.texto), 3, 3);
    engine::Label* legenda = labelDe(botao, kTagLegenda);
    engine::Label* legendaNao = botaoNao ? labelDe(botaoNao, kTagLegenda) : nullptr;
    if (!legenda || (botaoNao && !legendaNao))
        return;
    escreve(legenda, textoDe(textos.botao), 3, 3);
    if (legendaNao)
        escreve(legendaNao, textoDe(textos.botaoNao), 3, 3);
}

}  // namespace

const TelaTabela& Tela_Voto::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_Voto::_mascara>("_mascara"),
    };
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Voto::onFecharClicked>("onFecharClicked"),
        handler<&Tela_Voto::onSIMClicked>("onSIMClicked"),
        handler<&Tela_Voto::onNAOClicked>("onNAOClicked"),
        handler<&Tela_Voto::onLojaClicked>("onLojaClicked"),
        handler<&Tela_Voto::onMSGClicked>("onMSGClicked"),
    };
    constexpr int P = kTagPergunta, O = kTagObrigado, M = kTagMensagem;
    static constexpr TelaTag kTags[] = {
        {{kTagMascara}, K::ColorLayer},
        {{P}, K::Node},
        {{O}, K::Node},
        {{M}, K::Node},
        {{P, kTagTitulo}, K::Label},
        {{P, kTagTexto}, K::Label},
        {{P, kTagBotao, kTagLegenda}, K::Label},
        {{P, kTagBotaoNao, kTagLegenda}, K::Label},
        {{P, kTagFecharPergunta}, K::Button},
        {{O, kTagTitulo}, K::Label},
        {{O, kTagTexto}, K::Label},
        {{O, kTagBotao, kTagLegenda}, K::Label},
        {{O, kTagFecharObrigado}, K::Button},
        {{M, kTagTitulo}, K::Label},
        {{M, kTagTexto}, K::Label},
        {{M, kTagBotao, kTagLegenda}, K::Label},
    };
    // Beside the screen until they slide in.
    static constexpr int kDeslizam[] = {kTagObrigado, kTagMensagem};
    static constexpr TelaTabela kTabela{
        "Tela_Voto", TipoTela::Overlay, kMembros, kHandlers, kTags, &Tela_Voto_Loader::carregaNo,
        kDeslizam};
    return kTabela;
}

engine::Layer* Tela_Voto::get_Layer() {
    return abreNumHolder<Tela_Voto_Loader>(_mySingleton);
}

Tela_Voto::Tela_Voto() : TelaLayout(tabela()) {}

void Tela_Voto::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    Configs::AcertaFundoTransparente(this);
    if (engine::Node* pergunta = getChildByTag(kTagPergunta))
        _casaPergunta = pergunta->getPosition();
    if (engine::Node* obrigado = getChildByTag(kTagObrigado))
        _casaObrigado = obrigado->getPosition();
    // The thanks and message panels both wait where the layout hides the thanks panel.
    if (engine::Node* mensagem = getChildByTag(kTagMensagem))
        mensagem->setPosition(_casaObrigado);
    for (const Textos& textos : kTextos) {
        if (engine::Node* painel = getChildByTag(textos.painel))
            escreveTextos(painel, textos);
    }
}

void Tela_Voto::onEnter() {
    TelaLayout::onEnter();
    Configs::AnalyticsSetScreenName("Tela Voto");
    movimento(1);
}

void Tela_Voto::movimento(int modo) {
    engine::Node* pergunta = getChildByTag(kTagPergunta);
    engine::Node* obrigado = getChildByTag(kTagObrigado);
    engine::Node* mensagem = getChildByTag(kTagMensagem);
    if (!pergunta || !obrigado || !mensagem)
        return;
    engine::LayerColor* fundo = mascaraDe(this);
    const engine::Vec2 fora{-_casaPergunta.x, _casaPergunta.y};
    // The leaving panel goes three times its own x to the left, then the screen removes itself.
    const auto saindo = [this](engine::Node* painel) {
        const engine::Vec2 agora = painel->getPosition();
        return engine::sequence({MoveTelaEngine::Deslizamento({-3 * agora.x, agora.y}),
                                 engine::callback([this] { removeFromParentAndCleanup(true); })});
    };

    engine::Action* acoes[3] = {nullptr, nullptr, nullptr};
    switch (modo) {
        case 1:
            pergunta->setPositionY(pergunta->getPositionY() * 3);
            acoes[0] = MoveTelaEngine::Deslizamento(_casaPergunta);
            if (fundo)
                MoveTelaEngine::Mascara_Aparece(fundo);
            break;
        case 2:
            acoes[0] = saindo(pergunta);
            break;
        case 5:
            acoes[0] = MoveTelaEngine::Deslizamento(fora);
            acoes[1] = MoveTelaEngine::Deslizamento(_casaPergunta);
            break;
        case 6:
            acoes[0] = MoveTelaEngine::Deslizamento(fora);
            acoes[2] = MoveTelaEngine::Deslizamento(_casaPergunta);
            break;
        case 7:
            acoes[1] = saindo(obrigado);
            break;
        case 8:
            acoes[2] = saindo(mensagem);
            break;
        default:
            return;
    }
    if ((modo == 2 || modo == 7 || modo == 8) && fundo)
        MoveTelaEngine::Mascara_Some(fundo);

    engine::Node* paineis[3] = {pergunta, obrigado, mensagem};
    for (engine::Node* painel : paineis)
        painel->stopAllActions();
    for (int i = 0; i < 3; ++i)
        paineis[i]->runAction(acoes[i] ? acoes[i] : engine::noOp());
}

void Tela_Voto::onSIMClicked(engine::Ref*, engine::ControlEvent) {
    Configs::AnalyticsSetScreenName("Voto 5 Estrelas");
    movimento(5);
}

void Tela_Voto::onNAOClicked(engine::Ref*, engine::ControlEvent) {
    Configs::AnalyticsSetScreenName("Voto 0 Estrelas");
    movimento(6);
}

void Tela_Voto::onLojaClicked(engine::Ref*, engine::ControlEvent) {
    Configs::AnalyticsSetScreenName("Indo a Loja");
    // Through the device only: the address is a setting that only ever holds a web page.
    engine::Services::device().openUrl(Configs::getEnderecoLoja());
    movimento(7);
}

void Tela_Voto::onMSGClicked(engine::Ref*, engine::ControlEvent) {
    // Opens the message screen on the menu, above this screen, which then leaves.
    if (MenuDasTelas* menu = segueRota(rotas().menuRodando))
        menu->onComentarioClicked(nullptr, engine::ControlEvent::TouchUpInside);
    else
        engine::log("Tela_Voto: no main menu to open the message screen on");
    movimento(8);
}

void Tela_Voto::onFecharClicked(engine::Ref* sender, engine::ControlEvent) {
    auto* botao = dynamic_cast<engine::PushButton*>(sender);
    if (!botao)
        return;
    switch (botao->getTag()) {
        case kTagFecharPergunta:
            movimento(2);
            break;
        case kTagFecharObrigado:
            movimento(7);
            break;
        default:
            movimento(8);
            break;
    }
}
