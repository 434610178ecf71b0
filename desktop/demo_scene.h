// A small scene that shows every kind of node the engine draws: the drawing fixture of the
// desktop tests and the frame benchmark (the game itself runs AppDelegate).
#pragma once

#include <memory>

#include "engine/application.h"

namespace desktop {

std::unique_ptr<engine::Application> createDemoApplication();

}  // namespace desktop
