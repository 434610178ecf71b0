// The message screen: the questions sent to the developer with their answers, a panel to write
// a new one, and a thanks panel once it is sent. The three panels slide side by side.
#pragma once

#include <array>

#include "Telas/TelaLayout.h"
#include "engine/text_field.h"

class Tela_Comentario : public TelaLayout {
  public:
    static const TelaTabela& tabela();
    static Tela_Comentario* create();
    // Ignores its arguments; the screen for the main menu to add at z 100, or null.
    static Tela_Comentario* get_Layer(bool, int, bool);

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onEnviarClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onNewClicked(engine::Ref* sender, engine::ControlEvent evento);
    void textFieldEvent(engine::TextField* sender, engine::TextField::Event evento);

    // 2 new message, 3 sent, 4 and 5 keyboard shown and hidden, 6 entry, 7 close.
    void movimento(int modo);

  protected:
    Tela_Comentario();
    ~Tela_Comentario() override;

  private:
    // The panels of `_paineis`.
    static constexpr size_t kHistorico = 0;
    static constexpr size_t kEscrita = 1;

    void preparaHistorico();
    void preparaEscrita();
    void preparaObrigado();

    engine::PushButton* _mascara = nullptr;
    engine::LayerColor* _fundo = nullptr;
    // The history and the writing panel: a frame, a title, a text and the area that the list
    // or the text field fills.
    std::array<TelaItem, 2> _paineis{};
    engine::Node* _botaoNova = nullptr;
    engine::Label* _legendaNova = nullptr;
    engine::Node* _painelObrigado = nullptr;
    engine::Sprite* _fundoObrigado = nullptr;
    engine::Label* _tituloObrigado = nullptr;
    engine::Label* _textoObrigado = nullptr;
    engine::TextField* _campo = nullptr;
    engine::Vec2 _homeHistorico;
    engine::Vec2 _homeEscrita;
    engine::Vec2 _homeObrigado;
    // This screen's question is on its way: a second tap on Send must not post it again.
    bool _enviou = false;
};

class Loader : public TelaLoader<Tela_Comentario, Loader> {};
