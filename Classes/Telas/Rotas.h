// How one screen reaches another without including it: a screen asks this table for "the menu",
// "the level select over the game" and so on, and the overlays ask the scene under them through
// the small interfaces below. The registry of screens fills the table with the real screens;
// tests put stand-ins in their place and the global reset puts the real ones back.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
class Ref;
class Scene;
class TimelineAnimation;
enum class ControlEvent : unsigned;
}  // namespace engine

// What the overlays of a game ask of the game under them.
class JogoDasTelas {
  public:
    virtual void setPause(bool pausado) = 0;
    virtual void trocaPersonagem() = 0;
    virtual void encerraJogo() = 0;
    virtual void retorna_Layer_Old() = 0;
    virtual void onRestartClicked(engine::Ref* sender, engine::ControlEvent event) = 0;
    virtual void onNextClicked(engine::Ref* sender, engine::ControlEvent event) = 0;
    virtual void onMenuClicked(engine::Ref* sender, engine::ControlEvent event) = 0;

  protected:
    ~JogoDasTelas() = default;
};

// What the overlays of the main menu ask of the menu under them.
class MenuDasTelas {
  public:
    // The layer the menu's overlays are added to.
    virtual engine::Node* getCamada() = 0;
    virtual void Gaf_Muda_Parent(engine::Node* node) = 0;
    virtual void Gaf_Recupera_Parent_Original() = 0;
    virtual void atualizaBtnSuporte() = 0;
    virtual void onComentarioClicked(engine::Ref* sender, engine::ControlEvent evento) = 0;

  protected:
    ~MenuDasTelas() = default;
};

struct Rotas {
    // Scenes: the new scene, or null when it cannot be made.
    std::function<engine::Scene*()> menu;
    std::function<engine::Scene*()> intro;
    std::function<engine::Scene*(int nivel, int fase, int botao)> jogo;

    // Overlays: the new overlay, or null when it cannot be made; the caller adds it.
    std::function<engine::Node*(bool automatico, int pagina, bool daEsquerda)> levelSelect;
    // Whether a node is a level select, for the game that removes any open one as it ends.
    std::function<bool(const engine::Node*)> ehLevelSelect;
    std::function<engine::Node*(const std::string&, const std::string&, engine::Node*)> aviso;
    std::function<engine::Node*(bool, int)> gameOver;
    std::function<engine::Node*(int, const std::string&, const std::string&)> novoPersonagem;
    std::function<engine::Node*(int)> novoItem;
    // The main menu's own, as its buttons open them, and the options' language and credits.
    using Overlay = std::function<engine::Node*()>;
    Overlay config;
    Overlay voto;
    Overlay placar;
    Overlay conquistas;
    Overlay skins;
    Overlay itens;
    Overlay comentario;
    Overlay info;
    Overlay idiomas;
    Overlay creditos;

    // The screen of the running scene when that scene runs; else null.
    std::function<JogoDasTelas*()> jogoRodando;
    std::function<MenuDasTelas*()> menuRodando;
    // The character of the running scene's screen, for the overlays that borrow it; else null.
    std::function<engine::TimelineAnimation*()> personagemDoMenu;
    std::function<engine::TimelineAnimation*()> personagemDoJogo;
};

Rotas& rotas();
// The routes to the real screens, as the registry of screens knows them.
Rotas rotasPadrao();
// Puts the real screens back in place of any stand-in.
void restauraRotas();

// A route followed with a check: what it gives, or null when it is empty.
template <typename Rota, typename... Args>
auto segueRota(const Rota& rota, Args&&... args) -> decltype(rota(std::forward<Args>(args)...)) {
    return rota ? rota(std::forward<Args>(args)...) : nullptr;
}
