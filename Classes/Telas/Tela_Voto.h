// The rating overlay of the main menu: asks whether the player likes the game; a yes leads to
// the store page, a no to writing the developer a message. Each step reports its screen name;
// nothing is stored, so it asks again every time.
#pragma once

#include <array>

#include "Telas/TelaLayout.h"

class Tela_Voto : public TelaLayout, public ComInstancia<Tela_Voto> {
  public:
    static const TelaTabela& tabela();
    // A new holder with the screen, which becomes the newest instance; null when the layout
    // cannot be read.
    static engine::Layer* get_Layer();

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onSIMClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onNAOClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onLojaClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onMSGClicked(engine::Ref* sender, engine::ControlEvent evento);

    // One step of the flow: 1 in, 2 out from the question, 5 yes, 6 no, 7 out from the thanks,
    // 8 out from the message panel. Nothing moves without all three panels.
    void movimento(int modo);

  protected:
    Tela_Voto();
    ~Tela_Voto() override = default;

  private:
    // The texts of one panel: title, text and its buttons' captions.
    struct Textos {
        const char* texto;
        const char* botao;
        // The ask panel's second button, or null.
        const char* botaoNao;
    };
    // The panels of `_paineis`.
    static constexpr size_t kPergunta = 0;
    static constexpr size_t kObrigado = 1;
    static constexpr size_t kMensagem = 2;

    void escreveTextos(const TelaItem& painel, const Textos& textos);

    engine::PushButton* _mascara = nullptr;
    engine::LayerColor* _fundo = nullptr;
    // The question, the thanks and the message panel: a title, a text and a button with its
    // caption.
    std::array<TelaItem, 3> _paineis{};
    // The question's second button, and its caption.
    engine::Node* _botaoNao = nullptr;
    engine::Label* _legendaNao = nullptr;
    engine::Vec2 _casaPergunta;
    engine::Vec2 _casaObrigado;
};

class Tela_Voto_Loader : public TelaLoader<Tela_Voto, Tela_Voto_Loader> {};
