/*
 * Runs the main menu: an animated character, a line of tips that scrolls without end, and buttons
 * that show a tooltip while held and open an overlay on a short press. Loading builds the
 * character inside a retained holder node, and onSequenceEnded then moves it through its idle
 * sequences. Another screen can borrow the character with Gaf_Muda_Parent and give it back with
 * Gaf_Recupera_Parent_Original. The button handlers share onBotaoDica, which takes the overlay
 * from the routes and adds it on top of the menu.
 */
#include "Telas/Tela_Inicial.h"

#include <initializer_list>

#include "Configs.h"
#include "SoundEngine.h"
#include "Telas/Rotas.h"
#include "VisibleArea.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/push_button.h"
#include "engine/random.h"
#include "engine/timeline_asset.h"
#include "engine/timeline_cache.h"
#include "engine/timeline_part.h"

namespace {

constexpr const char* kAnimacao = "res/Gaf-Personagem.gaf";
constexpr int kTagDicas = 20;
// The tooltip and its label share the number 21. The label is looked up inside the tooltip, by the
// path 21, 21, so the two are not confused.
constexpr int kTagTooltip = 21;
constexpr int kTagTooltipLabel = 21;
constexpr int kTagTooltipFundo = 22;
// The vote button is still hidden at 20 games and first shows at 21.
constexpr int kJogadasSemVoto = 20;
// Past this opacity the tooltip has shown long enough that the release only hides it.
constexpr uint8_t kOpacidadeAbre = 240;
// Added to the width of the text as a whole; with the label centred, that leaves 20 on each side.
constexpr float kMargemTooltip = 40.0f;
constexpr float kAfastamentoTooltip = 50.0f;
constexpr float kFadeTooltip = 0.5f;
// Lets a running fade be found and stopped without touching other actions on the same node.
constexpr int kTagFadeTooltip = 2100;
// In units per second: a line with 900 to travel takes 9 seconds.
constexpr float kVelocidadeDicas = 100.0f;
// Each idle sequence moves on once more than this many passes have ended.
constexpr int kPassesPorSequencia = 3;
// Played in this order, then from the first again. Each name is also the key of its frame rate in
// Ex_Animacoes.
constexpr const char* kParado[] = {"Start_1", "Start_2", "Start_3", "Start_4"};
// Keys, not texts: they are looked up each time the list of tips is filled.
constexpr const char* kDicas[] = {"DICA_A", "AVISO_TUTORIAL", "AVISO_NORMAIS", "AVISO_TEMPO_1",
                                  "AVISO_TEMPO_2"};

std::string linhaDeDica(const std::string& dica) {
    return textoDe("AVISO_DICA") + ": " + dica;
}

// The rate differs by sequence, so it is set before each one starts. The sequence repeats, and
// onSequenceEnded counts its passes.
void tocaParado(engine::TimelineAnimation* animacao, const char* sequencia) {
    animacao->setFps(static_cast<unsigned>(engine::valueAt(Ex_Animacoes, sequencia).asInt()));
    animacao->playSequence(sequencia, true);
}

engine::Node* abreInfo() {
    return segueRota(rotas().info);
}

struct Tooltip {
    engine::Node* node = nullptr;
    engine::Label* label = nullptr;
    engine::LayerGradient* fundo = nullptr;
};

// The tooltip with both of its parts, or nothing.
Tooltip tooltipDe(engine::Node* node, engine::Label* label, engine::LayerGradient* fundo) {
    // Callers need to test just node: if any of the three is missing, the result has all of them
    // null.
    if (!node || !label || !fundo)
        return {};
    return {node, label, fundo};
}

}  // namespace

// A tooltip button: the screen it opens, the key of its title and the line it logs (if any).
struct Tela_Inicial::BotaoDica {
    // Points at a member of Rotas instead of holding a route, so the constant can be built at
    // compile time and the route is read when the button is pressed.
    Rotas::Overlay Rotas::*abre;
    const char* titulo;
    const char* log;
};

const TelaTabela& Tela_Inicial::tabela() {
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_Inicial::_label_1>("_label_1"),
        membro<&Tela_Inicial::_label_2>("_label_2"),
        membro<&Tela_Inicial::_label_3>("_label_3"),
        membro<&Tela_Inicial::_node_pos>("_node_pos"),
        membro<&Tela_Inicial::_btn_play>("_btn_play"),
        membro<&Tela_Inicial::_btn_placar>("_btn_placar"),
        membro<&Tela_Inicial::_btn_conquistas>("_btn_conquistas"),
        membro<&Tela_Inicial::_btn_vote>("_btn_vote"),
        membro<&Tela_Inicial::_btn_skins>("_btn_skins"),
        membro<&Tela_Inicial::_btn_config>("_btn_config"),
        membro<&Tela_Inicial::_btn_comentario_1>("_btn_comentario_1"),
        membro<&Tela_Inicial::_btn_comentario_2>("_btn_comentario_2"),
        membro<&Tela_Inicial::_btn_itens>("_btn_itens"),
    };
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Inicial::onVoteClicked>("onVoteClicked"),
        handler<&Tela_Inicial::onPlayClicked>("onPlayClicked"),
        handler<&Tela_Inicial::onPlacarClicked>("onPlacarClicked"),
        handler<&Tela_Inicial::onConfigClicked>("onConfigClicked"),
        handler<&Tela_Inicial::onConquistasClicked>("onConquistasClicked"),
        handler<&Tela_Inicial::onSkinsClicked>("onSkinsClicked"),
        handler<&Tela_Inicial::onInfoClicked>("onInfoClicked"),
        handler<&Tela_Inicial::onComentarioClicked>("onComentarioClicked"),
        handler<&Tela_Inicial::onItensClicked>("onItensClicked"),
    };
    using T = Tela_Inicial;
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_labelDica>({kTagDicas}),
        noPorTag<&T::_tooltip>({kTagTooltip}),
        noPorTag<&T::_textoTooltip>({kTagTooltip, kTagTooltipLabel}),
        noPorTag<&T::_fundoTooltip>({kTagTooltip, kTagTooltipFundo}),
    };
    static constexpr TelaTabela kTabela{"Tela_Inicial", TipoTela::Cena,
                                        kMembros,       kHandlers,
                                        kTags,          &Tela_Inicial_Loader::carregaNo};
    return kTabela;
}

engine::Scene* Tela_Inicial::get_Scene() {
    return abreNumaCena<Tela_Inicial_Loader>(kTagCenaMenu, &_mySingleton);
}

// Null when there is no menu or its animation could not be loaded. The caller gets a plain pointer
// and no reference of its own.
engine::TimelineAnimation* Tela_Inicial::personagemDoMenu() {
    return _mySingleton ? _mySingleton->get_Gaf_Sprite() : nullptr;
}

Tela_Inicial::Tela_Inicial() : TelaLayout(tabela()) {}

// Covers a menu that was loaded but did not go through onExit, which otherwise has already
// released the holder and cleared the pointer.
Tela_Inicial::~Tela_Inicial() {
    if (_suporte)
        _suporte->release();
    // The overlays reach the newest menu: it never names one that is gone.
    if (_mySingleton == this)
        _mySingleton = nullptr;
}

void Tela_Inicial::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    engine::log("===> Tela_Inicial::onNodeLoaded();");
    Configs::suporte_Verifica();
    Configs::AdsShowBannerAd();
    Configs::AnalyticsConfig();
    Configs::AnalyticsSetScreenName("Tela Inicial");

    Configs::SetaOutlineShadow(_label_1, 4, 5);
    Configs::SetaOutlineShadow(_label_2, 2, 5);
    Configs::SetaOutlineShadow(_label_3, 4, 5);

    // Our own reference keeps the holder, and the character in it, alive while it is between two
    // parents or when the layout has no _node_pos to put it in.
    _suporte = engine::Node::create();
    _suporte->retain();
    // If the animation cannot be loaded the pointer stays null, and the menu works on without a
    // character.
    engine::TimelineAsset* asset = engine::TimelineCache::instance().load(kAnimacao);
    _Gaf_Sprite = asset ? asset->createObject() : nullptr;
    if (_Gaf_Sprite) {
        _Gaf_Sprite->setSequenceDelegate(this);
        if (_node_pos)
            _node_pos->addChild(_suporte);
        _suporte->addChild(_Gaf_Sprite);
        _Gaf_Sprite->start();
        // A helper part of the animation, hidden so that it is not drawn with the character.
        if (engine::TimelinePart* marcador = _Gaf_Sprite->getPart("AnchorPoint"))
            marcador->setVisible(false);
        _Gaf_Sprite->showFrame(1);
        Configs::acertaAnchorPoint(_Gaf_Sprite, false);
        // The chosen skin is put on before the first idle sequence starts.
        Configs::trocaSkinInteira(_Gaf_Sprite, Configs::bd_getPersonagemEscolhido());
        tocaParado(_Gaf_Sprite, kParado[0]);
    }

    // Invisible from the start, while still laid out; exibeInfoBotao fades both parts in. Opacity
    // 0 also counts as not yet shown in verificaInfo.
    if (Tooltip t = tooltipDe(_tooltip, _textoTooltip, _fundoTooltip); t.node) {
        Configs::SetaOutlineShadow(t.label, 3, 4);
        t.label->setOpacity(0);
        t.fundo->setOpacity(0);
    }

    // The callback holds a bare pointer to this menu, and the listener is registered with the menu
    // as its node.
    engine::KeyListener* teclas = engine::KeyListener::create();
    teclas->onKeyReleased = [this](int codigo) { keyReleased(codigo); };
    engine::Director::getInstance()->getEventDispatcher().addListener(teclas, this);

    atualizaBtnSuporte();
}

void Tela_Inicial::onEnter() {
    TelaLayout::onEnter();
    if (_label_1)
        _label_1->setString(textoDe("INICIAL_A"));
    if (_label_2)
        _label_2->setString(textoDe("INICIAL_B"));
    if (_label_3)
        _label_3->setString(textoDe("INICIAL_C"));
    // Nothing here turns the button back on; above the limit it keeps the visibility the layout
    // gave it.
    if (_btn_vote && Configs::bd_getQuantidadeJogadas() <= kJogadasSemVoto)
        _btn_vote->setVisible(false);
    SoundEngine::getInstance()->AudioStopAll();
    // The same overlay the information button opens, shown here without a press.
    if (Configs::bd_ExibeInfo()) {
        if (engine::Node* info = abreInfo())
            addChild(info, kZOverlay);
    }

    // The first line is fixed. The shuffled tips begin once it has scrolled by.
    if (engine::Label* dicas = _labelDica) {
        dicas->setString(linhaDeDica(textoDe("DICA_A")));
        Configs::SetaOutlineShadow(dicas, 2, 3);
        rolaDica(dicas, dicas->getPosition());
    }
}

// Gives back the reference taken at loading. Clearing the pointer keeps the destructor from
// releasing twice and makes the two methods that move the character return at once.
void Tela_Inicial::onExit() {
    TelaLayout::onExit();
    engine::Director::getInstance()->purgeCachedData();
    if (_suporte) {
        _suporte->release();
        _suporte = nullptr;
    }
}

// The label moves left by its x plus its width, so it ends at minus its width: from x 600 with a
// width of 300 it travels 900 and stops at -300. The time grows with the distance, which keeps
// long and short tips at one speed.
void Tela_Inicial::rolaDica(engine::Label* label, engine::Vec2 inicio) {
    const float distancia = label->getPositionX() + label->getContentSize().width;
    // A callback starts the next round instead of a repeating action, because each tip has its own
    // width and so its own distance.
    engine::Action* rola = engine::sequence(
        {engine::moveBy(distancia / kVelocidadeDicas, {-distancia, 0}),
         engine::callback([this, label, inicio] { actionInfinita(label, inicio); })});
    label->runAction(rola);
}

// Deals tips from the back of the shuffled list and refills it when empty, so all five pass before
// a new shuffle. The last of one round may also come first in the next.
void Tela_Inicial::actionInfinita(engine::Label* label, engine::Vec2 inicio) {
    if (_dicas.empty())
        preencheVetorDicas();
    // Copied into the line before pop_back destroys it.
    const std::string linha = linhaDeDica(_dicas.back());
    _dicas.pop_back();
    // Back to the start before rolaDica, which measures the distance from the current position.
    label->setPosition(inicio);
    label->setString(linha);
    rolaDica(label, inicio);
}

// Expects an empty list, as it appends. The texts are those of the language in use at this moment.
void Tela_Inicial::preencheVetorDicas() {
    for (const char* chave : kDicas)
        _dicas.push_back(textoDe(chave));
    engine::shuffleTwice(_dicas);
}

// After a change the count is reset to 0 and raised to 1 below. The next three endings take it to
// 4, and the fourth finds 4 > 3 and changes again, so a sequence plays four passes.
void Tela_Inicial::onSequenceEnded(engine::TimelineAnimation* animacao,
                                   const std::string& sequencia) {
    constexpr size_t kQuantas = std::size(kParado);
    for (size_t i = 0; i < kQuantas; ++i) {
        if (sequencia == kParado[i] && _contador > kPassesPorSequencia) {
            _contador = 0;
            // The remainder closes the circle: after Start_4, index 3, comes (3 + 1) % 4 = 0,
            // Start_1.
            tocaParado(animacao, kParado[(i + 1) % kQuantas]);
            break;
        }
    }
    // Endings of sequences outside the list count too, but cause no change.
    ++_contador;
}

// Lends the character by moving the holder, not the sprite, under another node. The character is
// left stopped, so the borrower has to start it.
void Tela_Inicial::Gaf_Muda_Parent(engine::Node* node) {
    if (!_Gaf_Sprite || !_suporte || !node)
        return;
    _Gaf_Sprite->stop();
    // The holder is ours: moving it must neither free it nor stop what it runs.
    _suporte->removeFromParentAndCleanup(false);
    node->addChild(_suporte);
}

// Undoes whatever the borrower changed: place, skin, colour, delegate and sequence. The skin is
// read again from storage, so one chosen meanwhile shows at once.
void Tela_Inicial::Gaf_Recupera_Parent_Original() {
    if (!_Gaf_Sprite || !_suporte)
        return;
    _Gaf_Sprite->stop();
    _suporte->removeFromParentAndCleanup(false);
    // Without this node the holder has no parent, but our reference keeps it alive.
    if (_node_pos)
        _node_pos->addChild(_suporte);
    Configs::trocaSkinInteira(_Gaf_Sprite, Configs::bd_getPersonagemEscolhido());
    // White is the neutral tint: it shows the skin in its own colours.
    _Gaf_Sprite->setColor({255, 255, 255});
    _Gaf_Sprite->start();
    _Gaf_Sprite->setSequenceDelegate(this);
    tocaParado(_Gaf_Sprite, kParado[0]);
}

// The two buttons take turns: one stands for a new message, the other for none, and just one of
// them is visible.
void Tela_Inicial::atualizaBtnSuporte() {
    const bool nova = Configs::bd_getMensagemNova();
    if (_btn_comentario_2)
        _btn_comentario_2->setVisible(nova);
    if (_btn_comentario_1)
        _btn_comentario_1->setVisible(!nova);
}

// Tells a short press from a long one by how far the tooltip has faded in. At 255 in 0.5 s it
// passes 240 after about 0.47 s. Without a complete tooltip the answer is false, so no overlay
// opens on release.
bool Tela_Inicial::verificaInfo() {
    const Tooltip t = tooltipDe(_tooltip, _textoTooltip, _fundoTooltip);
    return t.node && t.label->getOpacity() <= kOpacidadeAbre;
}

void Tela_Inicial::exibeInfoBotao(engine::Vec2 posicao, const std::string& titulo) {
    const Tooltip t = tooltipDe(_tooltip, _textoTooltip, _fundoTooltip);
    if (!t.node)
        return;
    t.label->setString(titulo);
    // Measured after the new text is set, since the box follows it: a title 160 wide gives a box
    // of 200 with the label centred at 100.
    const engine::Size tamanho{t.label->getContentSize().width + kMargemTooltip,
                               t.label->getContentSize().height};
    t.node->setContentSize(tamanho);
    // Beside the button, toward the middle of the screen.
    if (posicao.x <= VisibleArea::centre().x) {
        // Anchored at its left edge, the box grows away from the button: for a button at x 100 it
        // begins at 150, whatever its width.
        t.node->setAnchorPoint({0.0f, 0.5f});
        t.node->setPosition(posicao.x + kAfastamentoTooltip, posicao.y);
    } else {
        // The mirror case: the right edge is fixed 50 to the left of the button.
        t.node->setAnchorPoint({1.0f, 0.5f});
        t.node->setPosition(posicao.x - kAfastamentoTooltip, posicao.y);
    }
    t.label->setPosition(tamanho.width / 2, tamanho.height / 2);
    t.fundo->setContentSize(tamanho);
    // Serves press and release alike, so onBotaoDica must set _segurando before calling.
    const uint8_t alvo = _segurando ? 255 : 0;
    for (engine::Node* parte :
         {static_cast<engine::Node*>(t.fundo), static_cast<engine::Node*>(t.label)}) {
        // A new press or release takes over from the fade still running.
        parte->stopActionByTag(kTagFadeTooltip);
        // Starts from the current opacity, so a release halfway through fades out from there
        // without a jump.
        engine::Action* fade = engine::fadeTo(kFadeTooltip, alvo);
        fade->setTag(kTagFadeTooltip);
        parte->runAction(fade);
    }
}

// Any event other than TouchDown ends the hold, but just a release inside the button can open the
// overlay. The tooltip comes last: verificaInfo has to read the opacity the press reached before
// the fade out starts.
void Tela_Inicial::onBotaoDica(const BotaoDica& botao, engine::Ref* sender,
                               engine::ControlEvent evento) {
    if (botao.log)
        engine::log("%s", botao.log);
    if (evento == engine::ControlEvent::TouchDown) {
        _segurando = true;
    } else {
        _segurando = false;
        if (evento == engine::ControlEvent::TouchUpInside && verificaInfo()) {
            // A route may give no overlay; then the tooltip fades and nothing else happens.
            if (engine::Node* overlay = segueRota(rotas().*botao.abre))
                addChild(overlay, kZOverlay);
        }
    }
    // The button's position is used for the tooltip unchanged, so both must be placed in the same
    // coordinates.
    if (auto* button = dynamic_cast<engine::PushButton*>(sender))
        exibeInfoBotao(button->getPosition(), textoDe(botao.titulo));
}

// Like the other tooltip handlers below, it just supplies its constants; press, hold and release
// are dealt with in onBotaoDica.
void Tela_Inicial::onConfigClicked(engine::Ref* sender, engine::ControlEvent evento) {
    static constexpr BotaoDica kBotao{&Rotas::config, "CONFIG_TITULO",
                                      "===> Tela_Inicial::onConfigClicked();"};
    onBotaoDica(kBotao, sender, evento);
}

// A null log text means nothing is logged for this button.
void Tela_Inicial::onVoteClicked(engine::Ref* sender, engine::ControlEvent evento) {
    static constexpr BotaoDica kBotao{&Rotas::voto, "VOTO_TITULO", nullptr};
    onBotaoDica(kBotao, sender, evento);
}

void Tela_Inicial::onPlacarClicked(engine::Ref* sender, engine::ControlEvent evento) {
    static constexpr BotaoDica kBotao{&Rotas::placar, "PLACAR_TITULO",
                                      "===> Tela_Inicial::onPlacarClicked();"};
    onBotaoDica(kBotao, sender, evento);
}

void Tela_Inicial::onConquistasClicked(engine::Ref* sender, engine::ControlEvent evento) {
    static constexpr BotaoDica kBotao{&Rotas::conquistas, "CONQUI_TITULO",
                                      "===> Tela_Inicial::onConquistasClicked();"};
    onBotaoDica(kBotao, sender, evento);
}

void Tela_Inicial::onSkinsClicked(engine::Ref* sender, engine::ControlEvent evento) {
    static constexpr BotaoDica kBotao{&Rotas::skins, "SKIN_TITULO", nullptr};
    onBotaoDica(kBotao, sender, evento);
}

void Tela_Inicial::onItensClicked(engine::Ref* sender, engine::ControlEvent evento) {
    static constexpr BotaoDica kBotao{&Rotas::itens, "ITENS_TITULO", nullptr};
    onBotaoDica(kBotao, sender, evento);
}

void Tela_Inicial::onComentarioClicked(engine::Ref* sender, engine::ControlEvent evento) {
    static constexpr BotaoDica kBotao{&Rotas::comentario, "COMEN_TITULO", nullptr};
    onBotaoDica(kBotao, sender, evento);
}

void Tela_Inicial::onInfoClicked(engine::Ref* sender, engine::ControlEvent evento) {
    static constexpr BotaoDica kBotao{&Rotas::info, "INFO_TITULO", nullptr};
    onBotaoDica(kBotao, sender, evento);
}

// The one button here without a tooltip: it opens the level selection without looking at the event
// or at how long the press lasted.
void Tela_Inicial::onPlayClicked(engine::Ref*, engine::ControlEvent) {
    engine::log("===> Tela_Inicial::onPlayClicked();");
    engine::log("===> NAO, já exibiu a intro, verifica se exibe a tela ou tutorial;");
    if (engine::Node* selecao = segueRota(rotas().levelSelect, true, 0, false))
        addChild(selecao, kZOverlay);
}

// Called when a key is released. Back ends the application from the menu, Menu is just logged, and
// other keys do nothing more.
void Tela_Inicial::keyReleased(int codigo) {
    engine::log("===> Tela_Inicial::keyReleased();");
    if (codigo == static_cast<int>(engine::KeyCode::Back))
        engine::Director::getInstance()->end();
    else if (codigo == static_cast<int>(engine::KeyCode::Menu))
        engine::log("Tela_Inicial::keyReleased KEY_MENU was pressed");
}
