/*
 * Shows the result of an ended game and passes the player's next choice on. get_Layer parks the
 * result in two file statics and then loads the layout; onNodeLoaded styles the two labels, and
 * onEnter reads the statics to set texts, pick the buttons and start the badge and the count.
 * Menu, restart and next are forwarded to the running game, while home builds the menu scene and
 * replaces the current one itself. Nodes the layout lacks stay null, so most steps test their node
 * first.
 */
#include "Telas/Tela_GameOver.h"

#include "Configs.h"
#include "Jogo/Partida.h"
#include "Telas/Rotas.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/global_state.h"
#include "engine/log.h"

namespace {

// These are looked up as paths from the screen down, so a tag needs to be unique just among its
// siblings; that is why the balance can use a number as plain as 1 under the badge.
constexpr int kTagGanhou1 = 20;
constexpr int kTagGanhou2 = 30;
constexpr int kTagPerdeu1 = 40;
constexpr int kTagPerdeu2 = 50;
constexpr int kTagEmblema = 810;
constexpr int kTagSaldo = 1;

constexpr int kContornoTitulo = 2;
constexpr int kSombraTitulo = 3;
constexpr int kContornoTexto = 3;
constexpr int kSombraTexto = 4;
constexpr int kEstiloSaldo = 3;

// The badge waits for the panel, then drops from 100 above its place; the balance counts once
// the badge has begun to drop.
constexpr float kEspera = 0.5f;
// With the wait of 0.5 the badge falls from 0.5 s to 1.0 s after entry, and the count runs from
// 0.5 s to 1.5 s.
constexpr float kQuedaEmblema = 0.5f;
constexpr float kAlturaEmblema = 100.0f;
constexpr float kDuracaoContagem = 1.0f;
constexpr float kDuracaoFade = 0.5f;

// What the next panel shows: no instance exists yet when they are given.
bool s_ganhou = false;
int s_pontos = 0;
// Puts both values back to a lost game of 0 points, the same state they start in.
const engine::GlobalReset kZeraGameOver([] {
    s_ganhou = false;
    s_pontos = 0;
});

// The game under the panel, while it is the running scene.
JogoDasTelas* jogoRodando() {
    // May be null, which each caller tests before use.
    return segueRota(rotas().jogoRodando);
}

}  // namespace

const TelaTabela& Tela_GameOver::tabela() {
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_GameOver::_label_1>("_label_1"),
        membro<&Tela_GameOver::_label_2>("_label_2"),
        membro<&Tela_GameOver::_mascara>("_mascara"),
    };
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_GameOver::onMenuClicked>("onMenuClicked"),
        handler<&Tela_GameOver::onRestartClicked>("onRestartClicked"),
        handler<&Tela_GameOver::onNextClicked>("onNextClicked"),
        handler<&Tela_GameOver::onHomeClicked>("onHomeClicked"),
    };
    // Each path runs from the outermost node inward: the balance is found in the badge, which is
    // found in the panel.
    static constexpr TelaTag kTags[] = {
        noPorTag<&Tela_GameOver::_fundo>({kTagMascara}),
        noPorTag<&Tela_GameOver::_painel>({kTagPainel}),
        noPorTag<&Tela_GameOver::_ganhou1>({kTagPainel, kTagGanhou1}),
        noPorTag<&Tela_GameOver::_ganhou2>({kTagPainel, kTagGanhou2}),
        noPorTag<&Tela_GameOver::_perdeu1>({kTagPainel, kTagPerdeu1}),
        noPorTag<&Tela_GameOver::_perdeu2>({kTagPainel, kTagPerdeu2}),
        noPorTag<&Tela_GameOver::_emblema>({kTagPainel, kTagEmblema}),
        noPorTag<&Tela_GameOver::_saldo>({kTagPainel, kTagEmblema, kTagSaldo}),
    };
    static constexpr TelaTabela kTabela{"Tela_GameOver", TipoTela::Overlay,
                                        kMembros,        kHandlers,
                                        kTags,           &Tela_GameOver_Loader::carregaNo};
    return kTabela;
}

// The statics are read when the panel enters, not here, so a second call before that changes what
// the first panel shows.
Tela_GameOver* Tela_GameOver::get_Layer(bool ganhou, int pontos) {
    s_ganhou = ganhou;
    s_pontos = pontos;
    return Tela_GameOver_Loader::load();
}

// tabela() is static, so it can be called before the base part of the object exists.
Tela_GameOver::Tela_GameOver() : TelaDialogo(tabela()) {}

// Outline and shadow are set once per load. The strings wait for onEnter, so the game has until
// the panel enters to fill Ex_GameOver_Titulo and Ex_GameOver_Label.
void Tela_GameOver::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaDialogo::onNodeLoaded(raiz, loader);
    Configs::SetaOutlineShadow(_label_1, kContornoTitulo, kSombraTitulo);
    Configs::SetaOutlineShadow(_label_2, kContornoTexto, kSombraTexto);
    preparaDialogo();
}

void Tela_GameOver::onEnter() {
    TelaDialogo::onEnter();
    movimento(1);
    if (_label_1)
        _label_1->setString(Ex_GameOver_Titulo);
    if (_label_2)
        _label_2->setString(Ex_GameOver_Label);
    if (!_painel)
        return;
    mostraBotoes();
    mostraEstrelas();
}

void Tela_GameOver::mostraBotoes() {
    engine::PushButton* const botoes[4] = {_ganhou1, _ganhou2, _perdeu1, _perdeu2};
    // With one of them missing the layout keeps all four as it has them.
    for (const engine::PushButton* botao : botoes) {
        if (!botao)
            return;
    }
    // The first two belong to a win. Won: i = 0 gives true == true, shown, and i = 2 gives false
    // == true, hidden. Lost: i = 2 gives false == false, shown.
    for (int i = 0; i < 4; ++i)
        botoes[i]->setVisible((i < 2) == s_ganhou);
}

void Tela_GameOver::mostraEstrelas() {
    engine::Sprite* emblema = _emblema;
    if (!emblema)
        return;
    // Read before the shift below, because this is where the drop has to end.
    const engine::Vec2 lugar = emblema->getPosition();
    emblema->setPositionY(lugar.y + kAlturaEmblema);
    if (engine::Label* saldo = _saldo) {
        Configs::SetaOutlineShadow(saldo, kEstiloSaldo);
        // The balance already holds this game's points: it counts up from before the game.
        const int total = Configs::bd_getEstrelas();
        // Looked up once and copied into the callback, which runs long after this method has
        // returned.
        const std::string rotulo = textoDe("SKIN_PONTOS");
        // With a balance of 120 after a game of 15 points the label counts from 105 to 120.
        saldo->runAction(engine::sequence(
            {engine::delay(kEspera),
             engine::tweenCount(kDuracaoContagem, Configs::somaLimitada(total, -s_pontos), total,
                                [saldo, rotulo](int valor) {
                                    saldo->setString(
                                        engine::format("%s: %d", rotulo.c_str(), valor));
                                })}));
    }
    // The same wait as the count, so both begin together. A badge laid out at y 300 is put at 400
    // and falls back to 300.
    emblema->runAction(
        engine::sequence({engine::delay(kEspera), engine::moveTo(kQuedaEmblema, lugar)}));
}

// The panel holds no game logic: sender and event go on unchanged, and without a running game the
// press does nothing.
void Tela_GameOver::onMenuClicked(engine::Ref* sender, engine::ControlEvent evento) {
    if (JogoDasTelas* jogo = jogoRodando())
        jogo->onMenuClicked(sender, evento);
}

void Tela_GameOver::onRestartClicked(engine::Ref* sender, engine::ControlEvent evento) {
    if (JogoDasTelas* jogo = jogoRodando())
        jogo->onRestartClicked(sender, evento);
}

void Tela_GameOver::onNextClicked(engine::Ref* sender, engine::ControlEvent evento) {
    if (JogoDasTelas* jogo = jogoRodando())
        jogo->onNextClicked(sender, evento);
}

// The menu scene is obtained first. If there is none, the method returns with the game and the
// panel untouched.
void Tela_GameOver::onHomeClicked(engine::Ref*, engine::ControlEvent) {
    engine::Scene* cena = segueRota(rotas().menu);
    if (!cena)
        return;
    // The old game stops before the fade, so nothing of it runs on under the menu.
    if (JogoDasTelas* jogo = jogoRodando())
        jogo->encerraJogo();
    engine::Director::getInstance()->replaceSceneWithFade(cena, kDuracaoFade);
}
