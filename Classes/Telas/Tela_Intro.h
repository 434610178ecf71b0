// The intro: a short animated story with the chosen character, ending (or skipped) into the
// main menu.
#pragma once

#include <array>
#include <string>

#include "Telas/TelaLayout.h"
#include "engine/timeline_animation.h"

namespace engine {
class EventCustom;
}

class Tela_Intro : public TelaLayout, public engine::TimelineSequenceDelegate {
  public:
    static const TelaTabela& tabela();
    // A new scene, without a tag, holding a new intro; null when the layout cannot be read.
    static engine::Scene* get_Scene();

    void onExit() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;
    // Both animations report here; the sequence names tell them apart.
    void onSequenceEnded(engine::TimelineAnimation* animacao,
                         const std::string& sequencia) override;

    void onSkipClicked(engine::Ref* sender, engine::ControlEvent evento);
    // Each "Pula" event of the intro animation: a jump, with the shout for the data "3".
    void onCustomEvent(engine::EventCustom* evento);
    // The three title words fly in.
    void mostraLogo();

  protected:
    Tela_Intro();
    ~Tela_Intro() override = default;

  private:
    void fimDosCarros();
    void fimDoIntro1();
    void fimDoIntro2();
    void fimDoPulo();
    // Skip and the end of the story both lead here; only the first one counts.
    void vaiParaMenu();

    // The three title words, or none when any is missing.
    bool titulosCompletos() const;

    engine::Node* _skip = nullptr;
    engine::Label* _legendaSkip = nullptr;
    std::array<engine::Label*, 3> _titulos{};
    engine::TimelineAnimation* _Gaf_Personagem = nullptr;
    engine::TimelineAnimation* _Gaf_Intro = nullptr;
    engine::Node* _suporte = nullptr;
    bool _saindo = false;
};

class Tela_Intro_Loader : public TelaLoader<Tela_Intro, Tela_Intro_Loader> {};
