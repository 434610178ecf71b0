// A scene is the root of what is shown: the director runs one at a time, and it fills the
// design area.
#pragma once

#include "engine/node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene() = default;
    ~Scene() override = default;
};

}  // namespace engine
