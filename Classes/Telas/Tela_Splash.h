// The splash: one picture for two seconds before the intro. A plain layer without a layout.
#pragma once

#include "engine/layer.h"

class Tela_Splash : public engine::Layer {
  public:
    static engine::Scene* createScene();
    static Tela_Splash* create();

    bool init() override;
    // Names its picture as it enters, as the screens with a layout do, so that a window can
    // read it ahead of the first frame.
    void onEnter() override;
    // The one-shot timer's end: the intro fades in.
    void finishSplash(float);

  protected:
    Tela_Splash() = default;
    ~Tela_Splash() override = default;
};
