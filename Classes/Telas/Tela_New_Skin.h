// The won-character overlay: the character a present has just unlocked, jumping in its own
// preview, with a button to use it at once. The game stays stopped until it closes.
#pragma once

#include <string>

#include "Telas/CicloPreview.h"
#include "Telas/TelaLayout.h"
#include "engine/timeline_animation.h"

class Tela_New_Skin : public TelaLayout,
                      public ComInstancia<Tela_New_Skin>,
                      public engine::TimelineSequenceDelegate {
  public:
    static const TelaTabela& tabela();
    // A new holder with the overlay for character `id`, which becomes the newest instance; the
    // game adds it at z 100, untagged. Null when the layout cannot be read.
    static engine::Layer* get_Layer(int id, const std::string& titulo, const std::string& texto);

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;
    void onSequenceEnded(engine::TimelineAnimation* animacao,
                         const std::string& sequencia) override;

    // 1: the panel comes in from the right and the particles burst; 2: it leaves to the left,
    // then the game resumes and the overlay goes. Nothing for any other mode or without panel.
    void movimento(int modo);

    void onEscolherClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);

    // The overlay's own character, null when its animation could not be read.
    engine::TimelineAnimation* getPersonagem() const { return _personagem.get(); }

  protected:
    Tela_New_Skin();
    ~Tela_New_Skin() override;

  private:
    void criaPersonagem();
    void estouraParticulas();
    void sai();

    engine::PushButton* _mascara = nullptr;
    engine::Node* _painel = nullptr;
    engine::LayerColor* _fundo = nullptr;
    engine::Label* _titulo = nullptr;
    engine::Label* _nome = nullptr;
    engine::Label* _texto = nullptr;
    // Where the won character shows.
    engine::Node* _lugar = nullptr;
    // Held here, so the preview and its holder live as long as the overlay whether or not the
    // layout has a spot for them.
    engine::RefPtr<engine::TimelineAnimation> _personagem;
    engine::RefPtr<engine::Node> _holder;
    engine::Vec2 _posicaoInicial;
    CicloPreview _ciclo;
    // Once leaving, a second press does not send the panel back.
    bool _saindo = false;
};

class Tela_New_Skin_Loader : public TelaLoader<Tela_New_Skin, Tela_New_Skin_Loader> {};
