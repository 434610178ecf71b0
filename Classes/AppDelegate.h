// The application the engine's shell drives: the start-up builds the catalogues, chooses the
// language, finds the assets and runs the first scene; going to the background stops the
// frames and the sound.
#pragma once

#include <string>

#include "engine/application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
  public:
    // The design area is always this tall; its width follows the screen's shape.
    static constexpr float kAlturaDesign = 960.0f;

    void useAddresses(const std::string& servidorSuporte, const std::string& loja) override;
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;

    // The first scene: replaces a scene already running (no transition), else runs it.
    static void mostraPrimeiraCena(engine::Scene* cena);

  protected:
    // The splash; a stand-in line until the splash screen exists.
    virtual void abrePrimeiraCena();
};
