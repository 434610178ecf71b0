// The level select: one world per page, with its eight phases (locked until the one before is
// passed), its prize phases and an information panel whose Confirm starts the game. Opens
// over the main menu and over the game.
#pragma once

#include <string>

#include "Telas/TelaLayout.h"

namespace engine {
class Label;
class PushButton;
class Sprite;
class TimelineAnimation;
}  // namespace engine

class Tela_Level_Select : public TelaLayout {
  public:
    static const TelaTabela& tabela();
    // automatico: the page follows the player's progress; otherwise `pagina` is shown, entering
    // from the left when `daEsquerda`. Null when the layout cannot be read.
    static Tela_Level_Select* get_Layer(bool automatico, int pagina, bool daEsquerda);

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    // The automatic page: the earliest world up to the next phase's whose prize character is
    // still locked, else the next phase's world; never past the last page.
    void defineTela();
    void configuraBotoes(engine::Node* painel);
    void configuraFases(engine::Node* painel, int fase, int tagSlot);
    void configuraPremio(engine::Node* slot, const std::string& chaveTipo,
                         const std::string& chaveValor, int premio);
    void movimento(int modo);

    void onLevelClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onConfirmaClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onVoltarClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onHomeClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onEsquerdaClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onDireitaClicked(engine::Ref* sender, engine::ControlEvent evento);

    int getPagina() const { return _pagina; }
    int getFaseEscolhida() const { return _fase_escolhida; }

  protected:
    Tela_Level_Select();
    ~Tela_Level_Select() override = default;

  private:
    // Adds the screen of the next page beside this one, which it replaces as current.
    void viraPagina(engine::Node* pagina);

    engine::Label* _label_1 = nullptr;
    engine::PushButton* _mascara = nullptr;
    int _fase_escolhida = 0;
    int _tag_escolhida = 0;
    engine::TimelineAnimation* _Gaf_Sprite = nullptr;
    engine::Vec2 _casa;
    bool _premiosLiberados = false;
    // What this page was opened with, read at entry.
    int _pagina = 0;
    bool _daEsquerda = false;
};

class Tela_Level_Select_Loader : public TelaLoader<Tela_Level_Select, Tela_Level_Select_Loader> {};
