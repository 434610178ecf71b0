// What every layout-file screen shares. A screen declares one table (TelaTabela) of what it
// takes from its layout: members (name, kind, the field), button handlers (name, method) and
// its tagged nodes and groups of like nodes (tags, kind, the field). Binding answers from that
// table and the layout lint reads the same table, so the code and the layouts cannot drift
// apart. docs/screens.md shows how to add a screen.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <source_location>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/director.h"
#include "engine/global_state.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/layout_reader.h"
#include "engine/push_button.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace engine {
class TimelineAnimation;
}

class TelaLayout;

// Scene and overlay tags and z-orders, fixed for the whole game.
constexpr int kTagCenaMenu = 996;
constexpr int kTagCenaJogo = 997;
constexpr int kTagOverlayAtual = 999;
constexpr int kTagOverlayAfastado = 998;
constexpr int kZOverlay = 100;
constexpr int kTagPainel = 100;
constexpr int kTagPainel2 = 200;
constexpr int kTagPainel3 = 300;
constexpr int kTagMascara = 55;

enum class TipoTela {
    // Added over a screen of the running scene; needs its full-screen `_mascara` below its panels.
    Overlay,
    // The root of a scene of its own.
    Cena,
};

// A member bound by name: `membro<&Tela_X::_label_1>("_label_1")` takes the kind from the
// field's type.
struct TelaMembro {
    const char* nome;
    engine::LayoutKind tipo;
    // Stores the node (already checked to be of the kind) or null in the screen's field.
    void (*guarda)(TelaLayout& tela, engine::Node* no);
};

// A button handler by name: `handler<&Tela_X::onFecharClicked>("onFecharClicked")`.
struct TelaHandler {
    const char* nome;
    void (*chama)(TelaLayout& tela, engine::Ref* sender, engine::ControlEvent evento);
};

// A node the code finds by tags from the root down: {100, 102} is the panel's child 102. An
// entry made with `noPorTag` also binds the node to a field once the layout is loaded.
struct TelaTag {
    static constexpr size_t kProfundidadeMaxima = 4;

    constexpr TelaTag(std::initializer_list<int> tags, engine::LayoutKind tipoDoNo,
                      void (*guardaNo)(TelaLayout& tela, engine::Node* no) = nullptr)
        : tipo(tipoDoNo), guarda(guardaNo) {
        for (int tag : tags) {
            if (profundidade < kProfundidadeMaxima)
                caminho[profundidade++] = tag;
        }
    }
    std::span<const int> tags() const { return {caminho.data(), profundidade}; }

    std::array<int, kProfundidadeMaxima> caminho{};
    size_t profundidade = 0;
    engine::LayoutKind tipo;
    // Stores the node found there (when it is of the field's type) or null in the field.
    void (*guarda)(TelaLayout& tela, engine::Node* no) = nullptr;
};

// One part of every item of a group, found by tags from the item down (no tags: the item
// itself).
struct TelaParte {
    TelaTag onde;
    void (*guarda)(TelaLayout& tela, size_t item, engine::Node* no);
};

// Like nodes holding the same parts, such as the level slots 20 to 30 of the panel: each
// item's parts are bound to the item's entry in an array field of the screen.
struct TelaGrupo {
    // Where the items hang, from the root down (no tags: the root itself).
    TelaTag pai;
    std::span<const int> itens;
    std::span<const TelaParte> partes;
};

// A handler that tells its buttons apart by their tags: every button calling it must carry one
// of them, for a button of another tag would do nothing.
struct TelaTagsDoHandler {
    const char* handler;
    std::span<const int> tags;
};

// An item of a group with the parts such items have: a slot of a page of choices (levels,
// characters, boots) has a button over a picture, a mark and a number; a panel of texts has a
// frame, a title, a text, an area the code fills and a button's caption. A screen binds the
// parts its items hold.
struct TelaItem {
    engine::Node* no = nullptr;
    engine::PushButton* botao = nullptr;
    engine::Sprite* figura = nullptr;
    engine::Sprite* marca = nullptr;
    engine::Label* numero = nullptr;
    engine::Sprite* fundo = nullptr;
    engine::Label* titulo = nullptr;
    engine::Label* texto = nullptr;
    engine::Node* area = nullptr;
    engine::Label* legenda = nullptr;
};

struct TelaTabela {
    // The layout's root class, and the file "Builder/<classe>.ccbi".
    const char* classe;
    TipoTela tipo;
    std::span<const TelaMembro> membros;
    std::span<const TelaHandler> handlers;
    std::span<const TelaTag> tags;
    // The screen's loader: the screen read from its layout, or null.
    engine::Node* (*carrega)();
    // Tags of the screen's panels that the layout leaves beside the screen for the code to
    // slide to the middle; the lint checks them as if they stood there.
    std::span<const int> deslizam = {};
    std::span<const TelaTagsDoHandler> tagsDosHandlers = {};
    std::span<const TelaGrupo> grupos = {};

    std::string arquivo() const { return std::string("Builder/") + classe + ".ccbi"; }
};

namespace telas_detalhe {

template <typename>
struct Campo;
template <typename Tela, typename No>
struct Campo<No * Tela::*> {
    using TelaT = Tela;
    using NoT = No;
};

template <typename>
struct CampoDeItem;
template <typename Tela, typename Item, size_t N>
struct CampoDeItem<std::array<Item, N> Tela::*> {
    using TelaT = Tela;
    using ItemT = Item;
};

template <typename>
struct Metodo;
template <typename Tela>
struct Metodo<void (Tela::*)(engine::Ref*, engine::ControlEvent)> {
    using TelaT = Tela;
};

template <typename No>
constexpr engine::LayoutKind tipoDe() {
    if constexpr (std::is_same_v<No, engine::Label>)
        return engine::LayoutKind::Label;
    else if constexpr (std::is_same_v<No, engine::PushButton>)
        return engine::LayoutKind::Button;
    else if constexpr (std::is_same_v<No, engine::Sprite>)
        return engine::LayoutKind::Sprite;
    else if constexpr (std::is_same_v<No, engine::LayerColor>)
        return engine::LayoutKind::ColorLayer;
    else if constexpr (std::is_same_v<No, engine::LayerGradient>)
        return engine::LayoutKind::GradientLayer;
    else if constexpr (std::is_same_v<No, engine::Layer>)
        return engine::LayoutKind::Layer;
    else {
        static_assert(std::is_same_v<No, engine::Node>, "a member is a layout kind");
        return engine::LayoutKind::Node;
    }
}

}  // namespace telas_detalhe

template <auto Campo>
constexpr TelaMembro membro(const char* nome) {
    using C = telas_detalhe::Campo<decltype(Campo)>;
    return {nome, telas_detalhe::tipoDe<typename C::NoT>(), [](TelaLayout& tela, engine::Node* no) {
                static_cast<typename C::TelaT&>(tela).*Campo = static_cast<typename C::NoT*>(no);
            }};
}

// A tagged node bound to a field: `noPorTag<&Tela_X::_titulo>({kTagPainel, 102})` takes the
// kind from the field's type.
template <auto Campo>
constexpr TelaTag noPorTag(std::initializer_list<int> tags) {
    using C = telas_detalhe::Campo<decltype(Campo)>;
    return {tags, telas_detalhe::tipoDe<typename C::NoT>(), [](TelaLayout& tela, engine::Node* no) {
                static_cast<typename C::TelaT&>(tela).*Campo = dynamic_cast<typename C::NoT*>(no);
            }};
}

// A part of a group's items: `parte<&Tela_X::_slots, &Slot::botao>({10})` binds each item's
// child 10 to the `botao` of that item's entry in the array `_slots`.
template <auto Itens, auto Campo>
constexpr TelaParte parte(std::initializer_list<int> tags = {}) {
    using I = telas_detalhe::CampoDeItem<decltype(Itens)>;
    using C = telas_detalhe::Campo<decltype(Campo)>;
    return {{tags, telas_detalhe::tipoDe<typename C::NoT>()},
            [](TelaLayout& tela, size_t item, engine::Node* no) {
                auto& itens = static_cast<typename I::TelaT&>(tela).*Itens;
                if (item < itens.size())
                    itens[item].*Campo = dynamic_cast<typename C::NoT*>(no);
            }};
}

// Each item itself, into an array of node pointers: `cadaItem<&Tela_X::_nuvens>()`.
template <auto Itens>
constexpr TelaParte cadaItem() {
    using I = telas_detalhe::CampoDeItem<decltype(Itens)>;
    using No = std::remove_pointer_t<typename I::ItemT>;
    return {{{}, telas_detalhe::tipoDe<No>()}, [](TelaLayout& tela, size_t item, engine::Node* no) {
                auto& itens = static_cast<typename I::TelaT&>(tela).*Itens;
                if (item < itens.size())
                    itens[item] = dynamic_cast<No*>(no);
            }};
}

template <auto Metodo>
constexpr TelaHandler handler(const char* nome) {
    using M = telas_detalhe::Metodo<decltype(Metodo)>;
    return {nome, [](TelaLayout& tela, engine::Ref* sender, engine::ControlEvent evento) {
                (static_cast<typename M::TelaT&>(tela).*Metodo)(sender, evento);
            }};
}

// The screen's layer, bound from its table. Bound nodes are retained while bound; the screen's
// own fields are plain pointers to them.
class TelaLayout : public engine::Layer,
                   public engine::LayoutHandlerResolver,
                   public engine::LayoutMemberBinder,
                   public engine::LayoutLoadedListener {
  public:
    const TelaTabela& getTabela() const { return _tabela; }
    // The node bound to the member of that name, or null.
    engine::Node* getMembro(const std::string& nome) const;

    // Entering the running scene, the screen names its pictures for preloading: an overlay
    // slides in from beside the screen, and a panel may wait there to be slid in later.
    void onEnter() override;
    // Leaving the running scene also drops every event listener the screen registered.
    void onExit() override;

    engine::MenuItemHandler onResolveMenuItemHandler(engine::Ref* target,
                                                     const std::string& nome) override;
    engine::ControlHandler onResolveHandler(engine::Ref* target, const std::string& nome) override;
    bool onAssignMember(engine::Ref* target, const std::string& nome, engine::Node* no) override;
    bool onAssignCustomProperty(engine::Ref* target, const std::string& nome,
                                const engine::Value& valor) override;
    // Binds the table's tagged nodes and groups: a screen's own set-up calls it first.
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

  protected:
    explicit TelaLayout(const TelaTabela& tabela);
    ~TelaLayout() override = default;

  private:
    void guardaPorTag(engine::Node* no);

    const TelaTabela& _tabela;
    // By the table's order.
    std::vector<engine::RefPtr<engine::Node>> _membros;
    // What the tagged entries bound, held so a node the screen takes out stays valid.
    std::vector<engine::RefPtr<engine::Node>> _porTag;
};

// Every tagged node a table names, the groups' items and parts included, for the lint.
std::vector<TelaTag> tagsDaTabela(const TelaTabela& tabela);

// The newest instance of a screen class that others reach (the main menu, the game, the
// overlays in holders): `class Tela_X : public TelaLayout, public ComInstancia<Tela_X>`. The
// opening function sets it and only the reset of the global state clears it: read it only while
// the screen's scene runs.
template <typename Tela>
class ComInstancia {
  public:
    static Tela* getInstance() { return _mySingleton; }

  protected:
    // Every screen made names the reset, so it is registered for each class that has one.
    ComInstancia() { static_cast<void>(&_esquece); }

    inline static Tela* _mySingleton = nullptr;

  private:
    inline static const engine::GlobalReset _esquece{[] { _mySingleton = nullptr; }};
};

// The layout of that table names another class at its root.
void logRaizErrada(const TelaTabela& tabela);

// The loader of a screen: `class Tela_X_Loader : public TelaLoader<Tela_X, Tela_X_Loader> {};`.
template <typename Tela, typename Proprio>
class TelaLoader : public engine::LayerLoader {
  public:
    // A new autoreleased loader, or null.
    static Proprio* loader() { return engine::createAutoreleased<Proprio>(); }

    // Reads "Builder/<class>.ccbi"; the screen (autoreleased), or null when the layout cannot
    // be read (the reader has logged why).
    static Tela* load() {
        const TelaTabela& tabela = Tela::tabela();
        engine::LoaderRegistry loaders;
        Proprio* proprio = loader();
        if (!proprio)
            return nullptr;
        loaders.registerLoader(tabela.classe, proprio);
        engine::LayoutReader reader(loaders);
        engine::Node* raiz = reader.readFile(tabela.arquivo());
        auto* tela = dynamic_cast<Tela*>(raiz);
        if (raiz && !tela)
            logRaizErrada(tabela);
        return tela;
    }

    engine::Node* createNode() override { return engine::createAutoreleased<Tela>(); }

    // For the table: the loaded screen as a node.
    static engine::Node* carregaNo() { return load(); }
};

// The tag of the running scene, or engine::Node::kNoTag when none runs.
int tagCenaAtual();

// The screen of that class in the running scene when the scene carries `tag`, as abreNumaCena
// made it; else null. Not the newest instance: a scene built for the next fade holds that one.
template <typename Tela>
Tela* telaDaCenaAtual(int tag) {
    engine::Scene* cena = engine::Director::getInstance()->getRunningScene();
    if (!cena || cena->getTag() != tag)
        return nullptr;
    for (engine::Node* filho : cena->getChildren()) {
        if (auto* tela = dynamic_cast<Tela*>(filho))
            return tela;
    }
    return nullptr;
}

// The empty layer an overlay opens in; it goes with the last screen it holds (removeTela).
class HolderDeTela : public engine::Layer {
  protected:
    HolderDeTela() = default;
    ~HolderDeTela() override = default;
};

// Removes the screen with clean-up, and with it each holder that it leaves empty.
void removeTela(engine::Node* tela);

// Overlays inside a holder: a new empty layer holding the loaded screen, which also becomes
// the newest instance. Null, and no holder, when the layout cannot be read.
template <typename Loader, typename Tela>
engine::Layer* abreNumHolder(Tela*& singleton) {
    Tela* tela = Loader::load();
    if (!tela)
        return nullptr;
    engine::Layer* holder = engine::createAutoreleased<HolderDeTela>();
    if (!holder)
        return nullptr;
    singleton = tela;
    holder->addChild(tela);
    return holder;
}

// Scene screens: a new scene tagged `tag` (kNoTag for none) holding the loaded screen. Null
// when the layout cannot be read.
template <typename Loader, typename Tela>
engine::Scene* abreNumaCena(int tag, Tela** singleton) {
    Tela* tela = Loader::load();
    if (!tela)
        return nullptr;
    engine::Scene* cena = engine::Scene::create();
    if (!cena)
        return nullptr;
    if (singleton)
        *singleton = tela;
    cena->addChild(tela);
    cena->setTag(tag);
    return cena;
}

// The slide of an overlay's panel: it moves to `destino` in 0.5 s with back-in-out easing and
// then calls `aoChegar` (may be empty), while the screen's dimmer, when it has one, fades in or
// out. The panel's running actions stop first.
void deslizaPainel(engine::LayerColor* mascara, engine::Node* painel, engine::Vec2 destino,
                   bool entrando, std::function<void()> aoChegar);

// The current language's text of a key; a missing key reads as "".
std::string textoDe(const std::string& chave);

// Failure lines of the screens. `onde` is the function that looked, by its full signature.
void logNaoAcheiNode();
void logBuilderIncompleto(std::source_location onde = std::source_location::current());

// The character animation of the running scene's character (the main menu's or the game's),
// for overlays that show it. Under any other scene, or before that scene exists: the error
// line naming the caller, the assertion line, and null.
engine::TimelineAnimation* personagemEmprestado(
    std::source_location onde = std::source_location::current());
