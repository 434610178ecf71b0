#include "engine/layer.h"

#include "engine/director.h"

namespace engine {
namespace {

void fillDesignArea(Node* node) {
    node->setAnchorPoint({0.0f, 0.0f});
    node->setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}
bool Scene::init() {
    fillDesignArea(this);
    return true;
}

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}
bool Layer::init() {
    fillDesignArea(this);
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    return init(Color4B{0, 0, 0, 0});
}

bool LayerColor::init(const Color4B& color) {
    const Size& size = Director::getInstance()->getWinSize();
    return init(color, size.width, size.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, Vec2 direction) {
    return createAutoreleased<LayerGradient>(start, end, direction);
}

bool LayerGradient::init() {
    return init({0, 0, 0, 0}, {0, 0, 0, 0}, {0, -1});
}

bool LayerGradient::init(const Color4B& start, const Color4B& end, Vec2 direction) {
    Layer::init();
    setColor({start.r, start.g, start.b});
    _startOpacity = start.a;
    _endColor = {end.r, end.g, end.b};
    _endOpacity = end.a;
    _direction = direction;
    return true;
}

}  // namespace engine
