// The level select: one world per page, with its eight phases (locked until the one before is
// passed), its prize phases and an information panel whose Confirm starts the game. Opens
// over the main menu and over the game.
#pragma once

#include <array>
#include <string>

#include "Telas/TelaLayout.h"

namespace engine {
class Label;
class LayerColor;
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

    static constexpr size_t kTotalSlots = 11;

    void configuraBotoes();
    // The slot of the world's button `botao` (1 to 8), showing phase `fase`.
    void configuraFases(const TelaItem& slot, int fase, int botao);
    void configuraPremio(const TelaItem& slot, const std::string& chaveTipo,
                         const std::string& chaveValor, int premio);

    engine::Label* _label_1 = nullptr;
    engine::PushButton* _mascara = nullptr;
    engine::LayerColor* _fundo = nullptr;
    engine::Sprite* _painelPagina = nullptr;
    engine::Node* _painelInformacao = nullptr;
    engine::Label* _legenda = nullptr;
    engine::PushButton* _esquerda = nullptr;
    engine::PushButton* _direita = nullptr;
    engine::PushButton* _home = nullptr;
    // The information panel: title, an empty line, the phase's kind and what it asks.
    engine::Label* _infoTitulo = nullptr;
    engine::Label* _infoLinha = nullptr;
    engine::Label* _infoTipo = nullptr;
    engine::Label* _infoCorpo = nullptr;
    // Levels 20 to 27, then prizes 28 to 30.
    std::array<TelaItem, kTotalSlots> _slots{};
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
