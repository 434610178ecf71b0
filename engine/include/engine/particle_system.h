// A particle emitter simulated in the frame loop, headless too. It emits for its duration
// (or forever), each particle living, moving, growing and changing colour on its own; a
// finished emitter can remove itself once its last particle is gone.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/value.h"

namespace engine {

struct ParticleColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

struct ParticleConfig {
    enum class PositionType {
        Free,      // particles stay where they were born when the emitter moves
        Relative,  // they follow the emitter's parent
        Grouped,   // they follow the emitter itself
    };

    int maxParticles = 100;
    // Seconds of emission; negative emits forever.
    float duration = -1.0f;
    // Particles per second; zero means maxParticles / life.
    float emissionRate = 0.0f;
    float life = 1.0f, lifeVariance = 0.0f;
    // Degrees, 90 is straight up.
    float angle = 90.0f, angleVariance = 0.0f;
    float speed = 100.0f, speedVariance = 0.0f;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float startSize = 16.0f, startSizeVariance = 0.0f;
    // Negative keeps the start size.
    float endSize = -1.0f, endSizeVariance = 0.0f;
    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    PositionType positionType = PositionType::Free;
    bool additive = false;
    // An atlas frame (preferred) or an image file; neither, or a missing one, draws a soft dot.
    std::string textureFrame;
    std::string textureFile;

    // Reads the keys of our particle files; unknown keys are ignored, bad values logged.
    static ParticleConfig fromValue(const ValueMap& map, const std::string& fileName);
};

class ParticleSystem : public Node {
  public:
    // Null (with a log line) when the file is missing or unreadable.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    using Node::init;
    bool init(const ParticleConfig& config);

    void setAutoRemoveOnFinish(bool remove) { _autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }
    // Emission ended (duration passed) and every particle is gone.
    bool isFinished() const { return _finished; }
    bool isActive() const { return _active; }
    void stopSystem();
    void resetSystem();

    size_t getParticleCount() const { return _particles.size(); }
    const ParticleConfig& getConfig() const { return _config; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& world) const override;

  protected:
    ParticleSystem() = default;
    ~ParticleSystem() override = default;

  private:
    struct Particle {
        Vec2 position;  // world space (free), parent space (relative) or own space (grouped)
        Vec2 velocity;
        float size, sizeDelta;
        ParticleColor color, colorDelta;
        float life;
    };

    void emit();
    float vary(float base, float variance);
    Vec2 emitterOrigin() const;

    ParticleConfig _config;
    std::vector<Particle> _particles;
    RefPtr<SpriteFrame> _frame;
    std::minstd_rand _random;
    double _elapsed = 0.0;
    double _emitCounter = 0.0;
    bool _active = true;
    bool _finished = false;
    bool _autoRemove = false;
};

}  // namespace engine
