/*
 * Presents a character, with its title, text and name, jumping in a panel over the game, and can
 * make it the chosen one. get_Layer leaves the id and both texts at file level, and onNodeLoaded
 * reads them to fill the labels and build the animation. movimento drives both slides: the entry
 * ends in a particle burst, the exit in sai, which resumes the game and removes the overlay. Both
 * buttons leave the same way, but onEscolherClicked first saves the character and has a running
 * game swap to it.
 */
#include "Telas/Tela_New_Skin.h"

#include "Configs.h"
#include "Telas/Rotas.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/timeline_asset.h"
#include "engine/timeline_cache.h"
#include "engine/timeline_part.h"

namespace {

constexpr int kTagTitulo = 1;
constexpr int kTagNome = 2;
constexpr int kTagTexto = 3;
constexpr int kTagLugar = 50;
constexpr int kContorno = 3;
constexpr int kSombra = 4;

constexpr float kFatorLargura = 3.0f;
constexpr const char* kArquivoAnimacao = "res/Gaf-Personagem.gaf";
constexpr const char* kParticulas = "res/Particula-Compra.plist";
constexpr float kAlturaParticulas = 100.0f;

// What the next overlay shows: no instance exists yet when they are given.
int _New_Skin_Personagem = 0;
std::string _New_Skin_Titulo;
std::string _New_Skin_Texto;
const engine::GlobalReset kZeraNovoPersonagem([] {
    _New_Skin_Personagem = 0;
    _New_Skin_Titulo.clear();
    _New_Skin_Texto.clear();
});

}  // namespace

const TelaTabela& Tela_New_Skin::tabela() {
    static constexpr TelaMembro kMembros[] = {membro<&Tela_New_Skin::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_New_Skin::onFecharClicked>("onFecharClicked"),
        handler<&Tela_New_Skin::onEscolherClicked>("onEscolherClicked"),
    };
    using T = Tela_New_Skin;
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_painel>({kTagPainel}),
        noPorTag<&T::_fundo>({kTagMascara}),
        noPorTag<&T::_titulo>({kTagPainel, kTagTitulo}),
        noPorTag<&T::_nome>({kTagPainel, kTagNome}),
        noPorTag<&T::_texto>({kTagPainel, kTagTexto}),
        noPorTag<&T::_lugar>({kTagPainel, kTagLugar}),
    };
    static constexpr TelaTabela kTabela{"Tela_New_Skin", TipoTela::Overlay,
                                        kMembros,        kHandlers,
                                        kTags,           &Tela_New_Skin_Loader::carregaNo};
    return kTabela;
}

engine::Layer* Tela_New_Skin::get_Layer(int id, const std::string& titulo,
                                        const std::string& texto) {
    // All three are set before the load, since onNodeLoaded reads them while the layout is being
    // built.
    _New_Skin_Personagem = id;
    _New_Skin_Titulo = titulo;
    _New_Skin_Texto = texto;
    return abreNumHolder<Tela_New_Skin_Loader>(_mySingleton);
}

Tela_New_Skin::Tela_New_Skin() : TelaLayout(tabela()) {}

// The animation holds a plain pointer to this overlay as its delegate and may outlive it if
// something else still retains it, so the link is cut here.
Tela_New_Skin::~Tela_New_Skin() {
    if (_personagem)
        _personagem->setSequenceDelegate(nullptr);
}

void Tela_New_Skin::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    Configs::AcertaFundoTransparente(this);
    if (!_painel)
        return;
    // The resting place has to be read before movimento(1) shifts the panel, as it is the target
    // of the entry slide.
    _posicaoInicial = _painel->getPosition();
    engine::Label* titulo = _titulo;
    engine::Label* texto = _texto;
    if (titulo && texto) {
        Configs::SetaOutlineShadow(titulo, kContorno, kSombra);
        Configs::SetaOutlineShadow(texto, kContorno, kSombra);
        titulo->setString(_New_Skin_Titulo);
        texto->setString(_New_Skin_Texto);
    }
    criaPersonagem();
}

// Builds the character in a holder node under _lugar, starts the looping jump, then dresses it as
// the won character. If the animation cannot be loaded, the panel still opens with its texts, and
// estouraParticulas finds no character and does nothing.
void Tela_New_Skin::criaPersonagem() {
    _holder = engine::Node::create();
    engine::TimelineAsset* asset = engine::TimelineCache::instance().load(kArquivoAnimacao);
    _personagem = asset ? asset->createObject() : nullptr;
    if (!_personagem || !_holder) {
        engine::log("Tela_New_Skin: the character's animation %s cannot be loaded",
                    kArquivoAnimacao);
        return;
    }
    engine::TimelineAnimation* personagem = _personagem.get();
    personagem->setSequenceDelegate(this);
    if (_lugar)
        _lugar->addChild(_holder.get());
    _holder->addChild(personagem);

    personagem->start();
    if (engine::TimelinePart* marcador = personagem->getPart("AnchorPoint"))
        marcador->setVisible(false);
    personagem->showFrame(1);
    Configs::acertaAnchorPoint(personagem, false);
    Configs::trocaSkin(personagem, "GRAMA", "F_00");
    // The jump's frame rate comes from the Ex_Animacoes table, under the same name as the sequence
    // played next.
    personagem->setFps(static_cast<unsigned>(engine::valueAt(Ex_Animacoes, "Pulando").asInt()));
    personagem->playSequence("Pulando", true);

    // Skins are keyed by the id written as decimal text, so id 7 is looked up as "7". An unknown
    // id leaves the character in its starting look and the name label as the layout made it.
    const auto entrada = Ex_Skins.find(engine::format("%d", _New_Skin_Personagem));
    if (entrada == Ex_Skins.end())
        return;
    Configs::trocaSkinInteira(personagem, _New_Skin_Personagem);
    if (engine::Label* nome = _nome) {
        Configs::SetaOutlineShadow(nome, kContorno, kSombra);
        // Shown as stored, unlike the boot's NOME in Tela_New_Item, which is a key for textoDe.
        nome->setString(engine::valueAt(entrada->second.asValueMap(), "NOME").asString());
    }
}

void Tela_New_Skin::onEnter() {
    TelaLayout::onEnter();
    movimento(1);
}

void Tela_New_Skin::onSequenceEnded(engine::TimelineAnimation* animacao,
                                    const std::string& sequencia) {
    _ciclo.sequenciaTerminou(animacao, sequencia);
}

// Mode 1 enters and mode 2 leaves; any other value is ignored.
void Tela_New_Skin::movimento(int modo) {
    engine::Node* painel = _painel;
    if (!painel || (modo != 1 && modo != 2))
        return;
    // A button pressed during the entry ends it, burst and all.
    if (modo == 1) {
        // A panel resting at x 400 starts at 1200 and slides back to 400, so it comes from the
        // right as long as its x is positive.
        painel->setPositionX(painel->getPositionX() * kFatorLargura);
        deslizaPainel(_fundo, painel, _posicaoInicial, true, [this] { estouraParticulas(); });
    } else if (!_saindo) {
        // Never cleared, so a second press during the exit starts no second slide and sai is not
        // queued twice.
        _saindo = true;
        // Measured from where the panel is now: from rest at x 400 it goes to -1200, but pressed
        // halfway in, at 800, it goes to -2400.
        const engine::Vec2 fim{-kFatorLargura * painel->getPositionX(), painel->getPositionY()};
        deslizaPainel(_fundo, painel, fim, false, [this] { sai(); });
    }
}

void Tela_New_Skin::estouraParticulas() {
    if (!_personagem || !_personagem->getParent())
        return;
    engine::ParticleSystem* particulas = engine::ParticleSystem::create(kParticulas);
    if (!particulas)
        return;
    particulas->setAnchorPoint({0.5f, 0.0f});
    // The burst becomes a sibling of the character, so both positions share one coordinate space:
    // a character at (0, 20) gets its burst at (0, 120).
    particulas->setPosition(_personagem->getPosition() + engine::Vec2{0.0f, kAlturaParticulas});
    // No pointer to the burst is kept, so it has to remove itself when it finishes.
    particulas->setAutoRemoveOnFinish(true);
    _personagem->getParent()->addChild(particulas);
}

void Tela_New_Skin::sai() {
    if (JogoDasTelas* jogo = segueRota(rotas().jogoRodando))
        jogo->setPause(false);
    removeTela(this);
}

void Tela_New_Skin::onEscolherClicked(engine::Ref*, engine::ControlEvent) {
    // trocaPersonagem receives no id, so the choice is stored before the running game is told to
    // swap.
    Configs::bd_setPersonagemEscolhido(_New_Skin_Personagem);
    Configs::bd_setFlush();
    if (JogoDasTelas* jogo = segueRota(rotas().jogoRodando))
        jogo->trocaPersonagem();
    movimento(2);
}

void Tela_New_Skin::onFecharClicked(engine::Ref*, engine::ControlEvent) {
    movimento(2);
}
