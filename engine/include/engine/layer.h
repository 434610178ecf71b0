// Layers: screen-sized containers, plain, filled with one colour, or with a two-colour
// gradient.
#pragma once

#include "engine/node.h"

namespace engine {

// A layer sits at the origin with the size of the design area and no input of its own.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

  protected:
    Layer() = default;
    ~Layer() override = default;
};

class LayerColor : public Layer {
  public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
    void draw(DrawList& list, const AffineTransform& world) const override;

  protected:
    LayerColor() = default;
    ~LayerColor() override = default;
};

class LayerGradient : public Layer {
  public:
    static LayerGradient* create(const Color4B& start, const Color4B& end,
                                 Vec2 direction = {0, -1});
    bool init() override;
    bool init(const Color4B& start, const Color4B& end, Vec2 direction);

    void setStartColor(const Color3B& color) { setColor(color); }
    const Color3B& getStartColor() const { return getColor(); }
    void setEndColor(const Color3B& color) { _endColor = color; }
    const Color3B& getEndColor() const { return _endColor; }
    void setStartOpacity(uint8_t opacity) { _startOpacity = opacity; }
    uint8_t getStartOpacity() const { return _startOpacity; }
    void setEndOpacity(uint8_t opacity) { _endOpacity = opacity; }
    uint8_t getEndOpacity() const { return _endOpacity; }
    // From the start colour towards the end colour.
    void setVector(Vec2 direction) { _direction = direction; }
    Vec2 getVector() const { return _direction; }
    void draw(DrawList& list, const AffineTransform& world) const override;

  protected:
    LayerGradient() = default;
    ~LayerGradient() override = default;

  private:
    Color3B _endColor{0, 0, 0};
    uint8_t _startOpacity = 255;
    uint8_t _endOpacity = 255;
    Vec2 _direction{0, -1};
};

}  // namespace engine
