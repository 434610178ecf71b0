/*
 * Asks whether the player likes the game and leads to a thanks panel with a store button or to a
 * panel that invites a message. All three panels are loaded at once and share the screen. The
 * button handlers do their own work and then call movimento, whose mode number decides which
 * panels slide and whether the screen ends. The panels' resting places are saved at load time, and
 * the later slides are measured from them.
 */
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

// The caption and the title can both be tag 1 because the caption is looked up inside its button
// and the title directly inside the panel.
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

}  // namespace

void Tela_Voto::escreveTextos(const TelaItem& painel, const Textos& textos) {
    engine::Label* titulo = painel.titulo;
    engine::Label* texto = painel.texto;
    engine::Node* botao = painel.botao;
    engine::Node* botaoNao = textos.botaoNao ? _botaoNao : nullptr;
    // Title and text are written together or not at all, and only if the expected buttons are
    // there too. A null botaoNao key means the panel has a single button, so the second one is not
    // required.
    if (!titulo || !texto || !botao || (textos.botaoNao && !botaoNao))
        return;
    escreve(titulo, textoDe("VOTO_TITULO"), 4, 4);
    escreve(texto, textoDe(textos.texto), 3, 3);
    engine::Label* legenda = painel.legenda;
    engine::Label* legendaNao = botaoNao ? _legendaNao : nullptr;
    // The captions follow the same rule, checked separately: a missing caption leaves them
    // unwritten but keeps the title and text.
    if (!legenda || (botaoNao && !legendaNao))
        return;
    escreve(legenda, textoDe(textos.botao), 3, 3);
    if (legendaNao)
        escreve(legendaNao, textoDe(textos.botaoNao), 3, 3);
}

const TelaTabela& Tela_Voto::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Voto::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Voto::onFecharClicked>("onFecharClicked"),
        handler<&Tela_Voto::onSIMClicked>("onSIMClicked"),
        handler<&Tela_Voto::onNAOClicked>("onNAOClicked"),
        handler<&Tela_Voto::onLojaClicked>("onLojaClicked"),
        handler<&Tela_Voto::onMSGClicked>("onMSGClicked"),
    };
    constexpr int P = kTagPergunta, O = kTagObrigado;
    using T = Tela_Voto;
    // The second button and its caption exist only on the question, so they are bound here as
    // members of their own and not as parts of every panel.
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_botaoNao>({P, kTagBotaoNao}),
        noPorTag<&T::_legendaNao>({P, kTagBotaoNao, kTagLegenda}),
        {{P, kTagFecharPergunta}, K::Button},
        {{O, kTagFecharObrigado}, K::Button},
    };
    // The question, the thanks and the message panel: a title, a text and a button with its
    // caption; the question has a second one.
    static constexpr int kPaineis[] = {kTagPergunta, kTagObrigado, kTagMensagem};
    static constexpr TelaParte kPartes[] = {
        parte<&T::_paineis, &TelaItem::no>(),
        parte<&T::_paineis, &TelaItem::titulo>({kTagTitulo}),
        parte<&T::_paineis, &TelaItem::texto>({kTagTexto}),
        parte<&T::_paineis, &TelaItem::botao>({kTagBotao}),
        parte<&T::_paineis, &TelaItem::legenda>({kTagBotao, kTagLegenda}),
    };
    // The empty path means the panels hang directly from the root layer. _paineis[1].legenda is
    // thus tag 1 under tag 10 under the thanks panel.
    static constexpr TelaGrupo kGrupos[] = {{{{}, K::Layer}, kPaineis, kPartes}};
    // Beside the screen until they slide in.
    static constexpr int kDeslizam[] = {kTagObrigado, kTagMensagem};
    static constexpr TelaTabela kTabela{"Tela_Voto", TipoTela::Overlay,
                                        kMembros,    kHandlers,
                                        kTags,       &Tela_Voto_Loader::carregaNo,
                                        kDeslizam,   {},
                                        kGrupos};
    return kTabela;
}

engine::Layer* Tela_Voto::get_Layer() {
    return abreNumHolder<Tela_Voto_Loader>(_mySingleton);
}

Tela_Voto::Tela_Voto() : TelaLayout(tabela()) {}

void Tela_Voto::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    Configs::AcertaFundoTransparente(this);
    // Saved before onEnter moves anything: this is the spot where each panel comes to rest in
    // view. The thanks position has to be read before the message panel is placed on it.
    if (engine::Node* pergunta = _paineis[kPergunta].no)
        _casaPergunta = pergunta->getPosition();
    if (engine::Node* obrigado = _paineis[kObrigado].no)
        _casaObrigado = obrigado->getPosition();
    // The thanks and message panels both wait where the layout hides the thanks panel.
    if (engine::Node* mensagem = _paineis[kMensagem].no)
        mensagem->setPosition(_casaObrigado);
    // By the panels' order: the question, the thanks, the message.
    static constexpr Textos kTextos[] = {
        {"VOTO_LBL", "VOTO_SIM", "VOTO_NAO"},
        {"VOTO_OBRIGADO", "VOTO_LOJA", nullptr},
        {"VOTO_MENSAGEM", "COMEN_TITULO", nullptr},
    };
    for (size_t i = 0; i < _paineis.size(); ++i) {
        if (_paineis[i].no)
            escreveTextos(_paineis[i], kTextos[i]);
    }
}

void Tela_Voto::onEnter() {
    TelaLayout::onEnter();
    Configs::AnalyticsSetScreenName("Tela Voto");
    movimento(1);
}

// Mode 1 brings the question in; 5 swaps it for the thanks and 6 for the message; 2, 7 and 8 end
// the screen from the question, the thanks and the message in turn. Other modes do nothing, and
// neither does any mode if one of the three panels is missing.
void Tela_Voto::movimento(int modo) {
    engine::Node* pergunta = _paineis[kPergunta].no;
    engine::Node* obrigado = _paineis[kObrigado].no;
    engine::Node* mensagem = _paineis[kMensagem].no;
    if (!pergunta || !obrigado || !mensagem)
        return;
    engine::LayerColor* fundo = _fundo;
    // The resting place mirrored across the left edge: a panel at x 320 goes to -320, at the same
    // height.
    const engine::Vec2 fora{-_casaPergunta.x, _casaPergunta.y};
    // The leaving panel goes three times its own x to the left, then the screen removes itself.
    const auto saindo = [this](engine::Node* painel) {
        // A panel resting at x 320 is sent to -960. The removal is the second step of the
        // sequence, so the screen stays until the slide has finished.
        const engine::Vec2 agora = painel->getPosition();
        return engine::sequence({MoveTelaEngine::Deslizamento({-3 * agora.x, agora.y}),
                                 engine::callback([this] { removeTela(this); })});
    };

    engine::Action* acoes[3] = {nullptr, nullptr, nullptr};
    switch (modo) {
        case 1:
            // Only the height changes: from a resting y of 400 the panel starts at 1200 and comes
            // straight down to its saved place.
            pergunta->setPositionY(pergunta->getPositionY() * 3);
            acoes[0] = MoveTelaEngine::Deslizamento(_casaPergunta);
            if (fundo)
                MoveTelaEngine::Mascara_Aparece(fundo);
            break;
        case 2:
            acoes[0] = saindo(pergunta);
            break;
        case 5:
            // The question leaves as the thanks panel takes over its resting place, so both slides
            // run at the same time.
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
    // Only the modes that end the screen fade the dimming out; 5 and 6 keep it, as another panel
    // follows.
    if ((modo == 2 || modo == 7 || modo == 8) && fundo)
        MoveTelaEngine::Mascara_Some(fundo);

    engine::Node* paineis[3] = {pergunta, obrigado, mensagem};
    // The switch above only builds the new actions. Old slides are stopped first, on all three
    // panels, so that two of them never move one panel at once.
    for (engine::Node* painel : paineis)
        painel->stopAllActions();
    // A panel without a move in this mode gets an empty action, as runAction needs one to run.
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
        // Any other button wired to this handler counts as the message panel's close button, so a
        // new one on another panel needs its own case.
        default:
            movimento(8);
            break;
    }
}
