// A small scene that shows every kind of node the engine draws, until the game's own start-up
// takes its place.
#pragma once

#include <memory>

#include "engine/application.h"

namespace desktop {

std::unique_ptr<engine::Application> createDemoApplication();

}  // namespace desktop
