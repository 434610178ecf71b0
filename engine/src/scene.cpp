#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

bool Scene::init() {
    // Wherever the director shows it, a scene covers the design area from its corner.
    setAnchorPoint({0.0f, 0.0f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

}  // namespace engine
