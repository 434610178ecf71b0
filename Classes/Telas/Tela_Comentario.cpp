/*
 * Shows the player's questions with their answers, takes a new question and thanks the player for
 * it, on three panels that move together. Loading binds the panels, records where each one rests
 * and fills in its texts; entry then slides them into view. From there the buttons and the
 * keyboard events of the text field all end in `movimento`, which builds one action for each panel
 * and replaces whatever was running. The recorded rest positions are what the slides are worked
 * out from, so they have to be taken before the first movement.
 */
#include "Telas/Tela_Comentario.h"

#include <string>

#include "Configs.h"
#include "MoveTelaEngine.h"
#include "Telas/Rotas.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/scroll_view.h"

namespace {

constexpr int kTagHistorico = 300;
constexpr int kTagEscrita = 100;
constexpr int kTagObrigado = 200;
constexpr int kTagFundo = 101;
constexpr int kTagTitulo = 102;
constexpr int kTagTexto = 103;
constexpr int kTagArea = 88;
constexpr int kTagBotaoNova = 10;
constexpr int kTagLegendaNova = 1;
constexpr int kTagFundoObrigado = 201;
constexpr int kTagTituloObrigado = 202;
constexpr int kTagTextoObrigado = 203;
// Action tags are looked up apart from node tags, so 10 here does not clash with the 10 of the
// new-message button.
constexpr int kTagAcaoHistorico = 10;
constexpr int kTagAcaoEscrita = 11;
constexpr int kTagAcaoObrigado = 12;

constexpr float kDuracao = 0.5f;
// Two of these make one `kDuracao` (0.25 + 0.25 = 0.5), so the two-step slide of mode 3 lasts as
// long as a plain move.
constexpr float kMeiaDuracao = 0.25f;
constexpr float kAlturaTeclado = 800.0f;
// Used both to start the entry above the rest position and to leave upwards, so that the two
// movements mirror each other.
constexpr float kFatorAltura = 3.0f;
constexpr float kLarguraBarra = 10.0f;
constexpr engine::Vec2 kCantoBarra{5.0f, 5.0f};
constexpr engine::Color3B kCinzaBarra{166, 166, 166};
constexpr float kTamanhoHistorico = 25.0f;
constexpr int kMaximoCaracteres = 250;
// Shorter questions are not worth sending.
constexpr size_t kMinimoEnviado = 10;
// Shorter answers are still being waited for.
constexpr size_t kRespostaMinima = 2;

// Appends one question and its answer. An answer under two bytes is shown as "...", which is how a
// pending question, passed with an empty answer, reads as still waiting.
void linhaDoHistorico(std::string& historico, const std::string& pergunta,
                      const std::string& resposta) {
    historico += textoDe("COMEN_TEXTO_P") + ": " + pergunta + "\n";
    historico += textoDe("COMEN_TEXTO_R") + ": " +
                 (resposta.size() >= kRespostaMinima ? resposta : std::string("...")) + "\n";
    historico += "------------------------\n";
}

// Newest first: the questions still waiting for the server's receipt, then the stored ones.
std::string montaHistorico() {
    std::string historico;
    // Both lists are walked from the back, so the last element of each comes out first. With
    // pending A, B and stored C, D the text reads B, A, D, C.
    const engine::ValueVector pendentes = Configs::bd_getPerguntasPendentes();
    for (auto it = pendentes.rbegin(); it != pendentes.rend(); ++it)
        linhaDoHistorico(historico, (*it)["PERGUNTA"].asString(), "");
    const engine::ValueVector entradas = Configs::bd_getIDsGravadasSuporte();
    for (auto it = entradas.rbegin(); it != entradas.rend(); ++it)
        linhaDoHistorico(historico, (*it)["PERGUNTA"].asString(), (*it)["RESPOSTA"].asString());
    // The blank lines make the text taller, so the last entry can be scrolled clear of the bottom
    // edge.
    return historico + "\n\n\n\n\n";
}

}  // namespace

const TelaTabela& Tela_Comentario::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Comentario::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Comentario::onFecharClicked>("onFecharClicked"),
        handler<&Tela_Comentario::onEnviarClicked>("onEnviarClicked"),
        handler<&Tela_Comentario::onNewClicked>("onNewClicked"),
    };
    using T = Tela_Comentario;
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_botaoNova>({kTagHistorico, kTagBotaoNova}),
        noPorTag<&T::_legendaNova>({kTagHistorico, kTagBotaoNova, kTagLegendaNova}),
        noPorTag<&T::_painelObrigado>({kTagObrigado}),
        noPorTag<&T::_fundoObrigado>({kTagObrigado, kTagFundoObrigado}),
        noPorTag<&T::_tituloObrigado>({kTagObrigado, kTagTituloObrigado}),
        noPorTag<&T::_textoObrigado>({kTagObrigado, kTagTextoObrigado}),
    };
    // The history and the writing panels hold the same parts.
    static constexpr int kPaineis[] = {kTagHistorico, kTagEscrita};
    static constexpr TelaParte kPartes[] = {
        parte<&T::_paineis, &TelaItem::no>(),
        parte<&T::_paineis, &TelaItem::fundo>({kTagFundo}),
        parte<&T::_paineis, &TelaItem::titulo>({kTagTitulo}),
        parte<&T::_paineis, &TelaItem::texto>({kTagTexto}),
        parte<&T::_paineis, &TelaItem::area>({kTagArea}),
    };
    // The order of `kPaineis` decides the index in `_paineis`: the history lands at 0 and the
    // writing panel at 1, as `kHistorico` and `kEscrita` expect. Reordering one means reordering
    // the other.
    static constexpr TelaGrupo kGrupos[] = {{{{}, K::Layer}, kPaineis, kPartes}};
    static constexpr int kDeslizam[] = {kTagEscrita, kTagObrigado};
    static constexpr TelaTabela kTabela{
        "Tela_Comentario",  TipoTela::Overlay, kMembros, kHandlers, kTags,
        &Loader::carregaNo, kDeslizam,         {},       kGrupos};
    return kTabela;
}

Tela_Comentario* Tela_Comentario::create() {
    return engine::createAutoreleased<Tela_Comentario>();
}

Tela_Comentario* Tela_Comentario::get_Layer(bool, int, bool) {
    return Loader::load();
}

Tela_Comentario::Tela_Comentario() : TelaLayout(tabela()) {}

Tela_Comentario::~Tela_Comentario() = default;

// The base class goes first because it binds the nodes that the three preparation methods read.
// Each of those checks its own nodes and gives up alone, so a part absent from one panel does not
// stop the others from being filled.
void Tela_Comentario::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    Configs::AcertaFundoTransparente(this);
    Configs::suporte_Verifica();
    preparaHistorico();
    preparaEscrita();
    preparaObrigado();
}

void Tela_Comentario::preparaHistorico() {
    const TelaItem& painel = _paineis[kHistorico];
    if (!painel.no) {
        engine::log("NAO ACHEI NODE 3");
        return;
    }
    // Taken before the parts are checked, so the rest position is known even when a label is
    // absent, and before entry lifts the panel.
    _homeHistorico = painel.no->getPosition();
    engine::Label* titulo = painel.titulo;
    engine::Label* cabecalho = painel.texto;
    engine::Node* area = painel.area;
    if (!painel.fundo || !titulo || !cabecalho || !area || !_botaoNova)
        return;

    if (_legendaNova) {
        Configs::SetaOutlineShadow(_legendaNova, 3);
        _legendaNova->setString(textoDe("COMEN_NOVA"));
    }
    Configs::SetaOutlineShadow(titulo, 3);
    titulo->setString(textoDe("COMEN_TITULO"));
    Configs::SetaOutlineShadow(cabecalho, 4);
    cabecalho->setString(textoDe("COMEN_TEXTO_4"));

    engine::ScrollView* lista = engine::ScrollView::create(area->getContentSize());
    // Takes the look of the title at its own, fixed size. If either the list or this label cannot
    // be created, the area stays empty.
    engine::Label* historico =
        engine::Label::createLike(*titulo, montaHistorico(), kTamanhoHistorico);
    if (!lista || !historico)
        return;
    lista->setScrollBarWidth(kLarguraBarra);
    lista->setScrollBarPositionFromCorner(kCantoBarra);
    lista->setScrollBarColor(kCinzaBarra);
    area->addChild(lista);

    const float largura = area->getContentSize().width;
    // The text is wrapped to the width of the area before its height is read, since that height
    // sizes the scrolled area. With an area 500 wide and a text that wraps to 1200, the inner
    // container is 500 by 1200 and the label's middle stands at (250, 600), which fills it
    // exactly.
    historico->setDimensions(largura, 0);
    historico->setHorizontalAlignment(engine::TextHAlignment::Left);
    Configs::SetaOutlineShadow(historico, 2);
    const float altura = historico->getContentSize().height;
    lista->setInnerContainerSize({largura, altura});
    historico->setAnchorPoint({0.5f, 0.5f});
    historico->setPosition({largura / 2, altura / 2});
    lista->addChild(historico);
}

void Tela_Comentario::preparaEscrita() {
    const TelaItem& painel = _paineis[kEscrita];
    if (!painel.no) {
        engine::log("NAO ACHEI NODE 1");
        return;
    }
    engine::Label* titulo = painel.titulo;
    engine::Label* pedido = painel.texto;
    engine::Node* area = painel.area;
    if (!painel.fundo || !titulo || !pedido || !area)
        return;
    Configs::SetaOutlineShadow(titulo, 2, 3);
    titulo->setString(textoDe("COMEN_TITULO"));
    Configs::SetaOutlineShadow(pedido, 3, 4);
    pedido->setString(textoDe("COMEN_TEXTO_1"));
    _homeEscrita = painel.no->getPosition();

    // The size is cut down to a whole number, so 28.7 becomes 28; the font is that of the request
    // label above the field.
    _campo = engine::TextField::create("", pedido->getFontFile(),
                                       static_cast<float>(static_cast<int>(pedido->getFontSize())));
    // Without a field `onEnviarClicked` does nothing, as it tests `_campo` first.
    if (!_campo)
        return;
    _campo->setMaxLength(kMaximoCaracteres);
    _campo->setContentSize(area->getContentSize());
    _campo->setTextColor({0, 0, 0, 255});
    _campo->setPlaceholder(textoDe("COMEN_TEXTO_2"));
    _campo->setHorizontalAlignment(engine::TextHAlignment::Center);
    _campo->setVerticalAlignment(engine::TextVAlignment::Top);
    _campo->setAnchorPoint({0.0f, 0.0f});
    // The listener keeps a bare `this`, so the field must not outlive the screen it sits in.
    _campo->setEventListener([this](engine::TextField* campo, engine::TextField::Event evento) {
        textFieldEvent(campo, evento);
    });
    area->addChild(_campo);
}

void Tela_Comentario::preparaObrigado() {
    if (!_painelObrigado) {
        engine::log("NAO ACHEI NODE 2");
        return;
    }
    _homeObrigado = _painelObrigado->getPosition();
    engine::Label* titulo = _tituloObrigado;
    engine::Label* obrigado = _textoObrigado;
    if (!_fundoObrigado || !titulo || !obrigado)
        return;
    Configs::SetaOutlineShadow(titulo, 2, 3);
    titulo->setString(textoDe("COMEN_TITULO"));
    Configs::SetaOutlineShadow(obrigado, 3, 4);
    obrigado->setString(textoDe("COMEN_TEXTO_3"));
}

// Opening the screen counts as having seen the answers: the new-message flag is lowered and
// flushed before the panels start to slide in.
void Tela_Comentario::onEnter() {
    TelaLayout::onEnter();
    Configs::bd_setMensagemNova(false);
    Configs::bd_setFlush();
    movimento(6);
}

// Turns the keyboard's coming and going into modes 4 and 5; other events of the field move
// nothing.
void Tela_Comentario::textFieldEvent(engine::TextField*, engine::TextField::Event evento) {
    if (evento == engine::TextField::Event::KeyboardAttached)
        movimento(4);
    else if (evento == engine::TextField::Event::KeyboardDetached)
        movimento(5);
}

void Tela_Comentario::onNewClicked(engine::Ref*, engine::ControlEvent) {
    movimento(2);
}

// Posts the question and slides on to the thanks. The length is in bytes and the limit itself is
// refused: 10 bytes are ignored, 11 are sent. `_enviou` is never lowered again, so one instance of
// the screen posts at most one question.
void Tela_Comentario::onEnviarClicked(engine::Ref*, engine::ControlEvent) {
    if (!_campo)
        return;
    const std::string pergunta = _campo->getString();
    // Taken even while another question travels: it waits its turn in the queue.
    if (pergunta.size() <= kMinimoEnviado || _enviou)
        return;
    _enviou = true;
    Configs::suporte_Postagem(pergunta, "");
    movimento(3);
}

void Tela_Comentario::onFecharClicked(engine::Ref*, engine::ControlEvent) {
    // The menu's support button is refreshed before the screen slides away; with no menu running
    // only the slide happens. The screen removes itself at the end of mode 7.
    if (MenuDasTelas* menu = segueRota(rotas().menuRodando))
        menu->atualizaBtnSuporte();
    movimento(7);
}

// Builds one action for each panel according to `modo`, then stops the old ones and starts the new
// ones together. Nothing happens unless all three panels exist. Each case has to set all three
// actions, as they are used below without a check; the dimmer is optional.
void Tela_Comentario::movimento(int modo) {
    engine::Node* historico = _paineis[kHistorico].no;
    engine::Node* escrita = _paineis[kEscrita].no;
    engine::Node* obrigado = _painelObrigado;
    if (!historico || !escrita || !obrigado)
        return;
    const float hx = _homeHistorico.x;
    const float hy = _homeHistorico.y;
    engine::LayerColor* mascara = _fundo;
    engine::Action* acaoHistorico = nullptr;
    engine::Action* acaoEscrita = nullptr;
    engine::Action* acaoObrigado = nullptr;
    // Where each panel's own x stays and only its y moves.
    const auto naVertical = [](engine::Node* painel, float y) {
        return engine::Vec2{painel->getPositionX(), y};
    };

    switch (modo) {
        case 2:
            // Everything moves one place to the left: the history leaves, the writing panel takes
            // its place and the thanks panel waits where the writing panel stood.
            acaoHistorico = MoveTelaEngine::Deslizamento({-hx, hy});
            acaoEscrita = MoveTelaEngine::Deslizamento(_homeHistorico);
            acaoObrigado = MoveTelaEngine::Deslizamento(_homeEscrita);
            break;
        case 3: {
            // One more place to the left, with the thanks now in view. With hx at 320 the history
            // goes to -960, the writing panel to -320 and the thanks to 320, so neighbours stay
            // 640 apart.
            const engine::Vec2 destinos[] = {{-3 * hx, hy}, {-hx, hy}, _homeHistorico};
            // The panels start their actions together, so the history's action stands for all
            // three.
            if (historico->getActionByTag(kTagAcaoHistorico)) {
                // The keyboard is still going down: finish that first, in half the time.
                const auto emDoisPassos = [&](engine::Node* painel, float homeY,
                                              engine::Vec2 destino) {
                    // The easing wraps the whole sequence, not each step. The first step changes
                    // only the height, the second goes to the destination.
                    return engine::backInOut(
                        engine::sequence({engine::moveTo(kMeiaDuracao, naVertical(painel, homeY)),
                                          engine::moveTo(kMeiaDuracao, destino)}));
                };
                acaoHistorico = emDoisPassos(historico, hy, destinos[0]);
                acaoEscrita = emDoisPassos(escrita, _homeEscrita.y, destinos[1]);
                acaoObrigado = emDoisPassos(obrigado, _homeObrigado.y, destinos[2]);
            } else {
                acaoHistorico = MoveTelaEngine::Deslizamento(destinos[0]);
                acaoEscrita = MoveTelaEngine::Deslizamento(destinos[1]);
                acaoObrigado = MoveTelaEngine::Deslizamento(destinos[2]);
            }
            break;
        }
        case 4:
            // All three rise to the same height and keep their x, so whichever is in view stays in
            // view above the keyboard.
            acaoHistorico = engine::moveTo(kDuracao, naVertical(historico, kAlturaTeclado));
            acaoEscrita = engine::moveTo(kDuracao, naVertical(escrita, kAlturaTeclado));
            acaoObrigado = engine::moveTo(kDuracao, naVertical(obrigado, kAlturaTeclado));
            break;
        case 5:
            acaoHistorico = engine::moveTo(kDuracao, naVertical(historico, hy));
            acaoEscrita = engine::moveTo(kDuracao, naVertical(escrita, _homeEscrita.y));
            acaoObrigado = engine::moveTo(kDuracao, naVertical(obrigado, _homeObrigado.y));
            break;
        case 6:
            // A panel resting at y 400 is put at 1200 and slides back down to 400.
            historico->setPositionY(historico->getPositionY() * kFatorAltura);
            acaoHistorico = MoveTelaEngine::Deslizamento(_homeHistorico);
            // These two panels stay where they are, but still need an action, because the common
            // ending tags and runs one for each.
            acaoEscrita = engine::backInOut(engine::delay(kDuracao));
            acaoObrigado = engine::backInOut(engine::delay(kDuracao));
            if (mascara)
                MoveTelaEngine::Mascara_Aparece(mascara);
            break;
        case 7: {
            // The reverse of the entry: a panel at y 400 goes up to 1200 at its present x.
            const auto paraCima = [&](engine::Node* painel) {
                return MoveTelaEngine::Deslizamento(
                    naVertical(painel, painel->getPositionY() * kFatorAltura));
            };
            acaoHistorico = paraCima(historico);
            acaoEscrita = paraCima(escrita);
            // Only this panel carries the removal. It follows the slide in the sequence, so the
            // screen stays until that slide has ended.
            acaoObrigado =
                engine::sequence({paraCima(obrigado),
                                  engine::callback([this] { removeFromParentAndCleanup(true); })});
            if (mascara)
                MoveTelaEngine::Mascara_Some(mascara);
            break;
        }
        default:
            // An unknown mode returns before the running actions are stopped, so they carry on.
            return;
    }

    // The tag lets mode 3 find a movement still under way.
    acaoHistorico->setTag(kTagAcaoHistorico);
    acaoEscrita->setTag(kTagAcaoEscrita);
    acaoObrigado->setTag(kTagAcaoObrigado);
    // Stopped only now, after mode 3 has had its look at the running action, and before the new
    // ones start, as two moves on one panel would both write its position.
    historico->stopAllActions();
    escrita->stopAllActions();
    obrigado->stopAllActions();
    historico->runAction(acaoHistorico);
    escrita->runAction(acaoEscrita);
    obrigado->runAction(acaoObrigado);
}
