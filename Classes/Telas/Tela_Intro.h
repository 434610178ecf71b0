// The intro: a short animated story with the chosen character, ending (or skipped) into the
// main menu.
#pragma once

#include <string>

#include "engine/layer.h"
#include "engine/layout_reader.h"
#include "engine/timeline_animation.h"

namespace engine {
class EventCustom;
}

class Tela_Intro : public engine::Layer,
                   public engine::LayoutHandlerResolver,
                   public engine::LayoutMemberBinder,
                   public engine::LayoutLoadedListener,
                   public engine::TimelineSequenceDelegate {
  public:
    static Tela_Intro* create();
    // A new scene, without a tag, holding a new intro; null when the layout cannot be read.
    static engine::Scene* get_Scene();

    ~Tela_Intro() override = default;
    void onEnter() override;
    void onExit() override;
    engine::MenuItemHandler onResolveMenuItemHandler(engine::Ref* target,
                                                     const std::string& name) override;
    engine::ControlHandler onResolveHandler(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    bool onAssignCustomProperty(engine::Ref* target, const std::string& name,
                                const engine::Value& value) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void onSequenceEnded(engine::TimelineAnimation* animacao,
                         const std::string& sequencia) override;

    void onSkipClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onCustomEvent(engine::EventCustom* evento);
    void mostraLogo();

    Tela_Intro() = default;

  private:
    void fimDosCarros();
    void fimDoIntro1();
    void fimDoIntro2();
    void fimDoPulo();
    void fimDaMontanha();
    // Skip and the end of the story both lead here; only the first one counts.
    void vaiParaMenu();

    engine::TimelineAnimation* _Gaf_Personagem = nullptr;
    engine::TimelineAnimation* _Gaf_Intro = nullptr;
    engine::Node* _suporte = nullptr;
    bool _saindo = false;
};

class Tela_Intro_Loader : public engine::LayerLoader {
  public:
    static Tela_Intro_Loader* loader();
    static engine::Node* load();
    engine::Node* createNode() override;
};
