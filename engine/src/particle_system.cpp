/*
 * Loads an emitter's settings from a property list and runs its particles. create reads the file
 * into a ParticleConfig, and init limits the values and picks a picture. From then on update,
 * scheduled while the node is running, emits, moves and drops particles, and draw turns each live
 * one into a quad. The position type decides in which space particles are stored, so emitterOrigin
 * and draw must agree on it. After emission stops, the remaining particles live out their time
 * before the system counts as finished.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/property_list.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

constexpr int kDotSize = 32;
constexpr int kMaxParticlesCap = 10000;

// Counts the emitters made since the last reset; each seeds its own generator from it.
unsigned g_emitters = 0;
// Counting from 0 again gives the emitters made afterwards the same seeds in the same order.
const GlobalReset kRestartEmitters([] { g_emitters = 0; });

// A soft white dot for emitters whose file names no picture.
SpriteFrame* softDot() {
    static const std::string kName = "__particle_dot";
    // The frame is registered under this name at the end, so later emitters find it here while the
    // cache still holds it.
    if (SpriteFrame* known = SpriteFrameCache::instance().getSpriteFrameByName(kName)) {
        return known;
    }
    std::vector<uint8_t> pixels(kDotSize * kDotSize * 4);
    const float centre = (kDotSize - 1) / 2.0f;
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float d = std::hypot(x - centre, y - centre) / centre;
            // Beyond the inner circle d is above 1 and the clamp makes the corners clear. Squaring
            // fades the edge faster: at pixel (15, 15) d is about 0.046, so alpha is 0.954 * 0.954
            // * 255 = 232.
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t* p = &pixels[static_cast<size_t>((y * kDotSize + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * a * 255.0f);
        }
    }
    Texture* texture = Texture::createWithPixels(kName, kDotSize, kDotSize, std::move(pixels));
    SpriteFrame* frame = SpriteFrame::create(texture, {0, 0, kDotSize, kDotSize});
    SpriteFrameCache::instance().addSpriteFrame(frame, kName);
    return frame;
}

uint8_t toByte(float v) {
    // The added half rounds to the nearest value, so 0.5 gives 128 rather than 127.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Anything that is not a number, a numeric string included, gives the fallback, and so do infinity
// and NaN. Callers can therefore clamp and convert the result.
float number(const ValueMap& map, const char* key, float fallback) {
    const Value& v = valueAt(map, key);
    switch (v.getType()) {
        case Value::Type::Int:
        case Value::Type::Float:
        case Value::Type::Double: {
            const float f = v.asFloat();
            return std::isfinite(f) ? f : fallback;
        }
        default:
            return fallback;
    }
}

ParticleColor color(const ValueMap& map, const char* key, ParticleColor fallback,
                    const std::string& fileName) {
    const Value& v = valueAt(map, key);
    // A missing key is normal and stays quiet; just a wrong number of parts is logged.
    if (v.isNull())
        return fallback;
    const ValueVector& parts = v.asValueVector();
    if (parts.size() != 4) {
        log(LogLevel::Warning, "Particles", "\"%s\": %s needs four numbers", fileName.c_str(), key);
        return fallback;
    }
    return {parts[0].asFloat(), parts[1].asFloat(), parts[2].asFloat(), parts[3].asFloat()};
}

}  // namespace

ParticleConfig ParticleConfig::fromValue(const ValueMap& map, const std::string& fileName) {
    ParticleConfig c;
    const float max = number(map, "maxParticles", static_cast<float>(c.maxParticles));
    // Clamped while still a float, because converting a float too large for int is undefined. A
    // file asking for 20000 gets 10000 and a warning.
    c.maxParticles = static_cast<int>(std::clamp(max, 1.0f, static_cast<float>(kMaxParticlesCap)));
    if (max < 1.0f || max > static_cast<float>(kMaxParticlesCap)) {
        log(LogLevel::Warning, "Particles", "\"%s\": maxParticles %g is out of 1..%d",
            fileName.c_str(), static_cast<double>(max), kMaxParticlesCap);
    }
    c.duration = number(map, "duration", c.duration);
    c.life = std::max(number(map, "particleLife", c.life), 0.0f);
    c.lifeVariance = number(map, "particleLifeVariance", c.lifeVariance);
    // Zero stands for no rate given; update then derives one from maxParticles and life.
    c.emissionRate = number(map, "emissionRate", 0.0f);
    c.speed = number(map, "speed", c.speed);
    c.speedVariance = number(map, "speedVariance", c.speedVariance);
    c.angle = number(map, "angle", c.angle);
    c.angleVariance = number(map, "angleVariance", c.angleVariance);
    c.gravity = {number(map, "gravityX", 0.0f), number(map, "gravityY", 0.0f)};
    c.startSize = number(map, "startSize", c.startSize);
    c.startSizeVariance = number(map, "startSizeVariance", c.startSizeVariance);
    // A negative end size tells emit to keep the particle at its starting size.
    c.endSize = number(map, "endSize", -1.0f);
    c.endSizeVariance = number(map, "endSizeVariance", c.endSizeVariance);
    c.startColor = color(map, "startColor", c.startColor, fileName);
    c.startColorVariance = color(map, "startColorVariance", c.startColorVariance, fileName);
    c.endColor = color(map, "endColor", c.endColor, fileName);
    c.endColorVariance = color(map, "endColorVariance", c.endColorVariance, fileName);
    c.sourcePositionVariance = {number(map, "sourcePositionVarianceX", 0.0f),
                                number(map, "sourcePositionVarianceY", 0.0f)};
    c.additive = valueAt(map, "blendAdditive").asBool();
    c.textureFile = valueAt(map, "textureFileName").asString();
    c.textureFrame = valueAt(map, "textureFrameName").asString();
    // A missing, "free" or unknown type leaves the config's default in place, and the unknown one
    // is logged as well.
    const std::string type = valueAt(map, "positionType").asString();
    if (type == "relative") {
        c.positionType = PositionType::Relative;
    } else if (type == "grouped") {
        c.positionType = PositionType::Grouped;
    } else if (!type.empty() && type != "free") {
        log(LogLevel::Warning, "Particles", "\"%s\": unknown positionType \"%s\", using free",
            fileName.c_str(), type.c_str());
    }
    return c;
}

// Returns null, after logging the reason, when the file cannot be read or its root is not a dict.
// Bad single entries do not fail the load; they fall back in fromValue.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const auto text = FileSource::instance().readText(plistFile);
    if (!text) {
        log(LogLevel::Error, "Particles", "cannot read \"%s\"", plistFile.c_str());
        return nullptr;
    }
    PropertyListResult read = readPropertyList(*text);
    if (read.value.getType() != Value::Type::Map) {
        log(LogLevel::Error, "Particles:", "\"%s\" is not a particle file: %s", plistFile.c_str(),
            read.error.empty() ? "the root is not a dict" : read.error.c_str());
        return nullptr;
    }
    return createWithConfig(ParticleConfig::fromValue(read.value.asValueMap(), plistFile));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createAutoreleased<ParticleSystem>(config);
}

bool ParticleSystem::init(const ParticleConfig& config) {
    _config = config;
    // Limited again because createWithConfig accepts configs that never went through fromValue.
    // Zero is allowed here and makes an emitter that emits nothing.
    _config.maxParticles = std::clamp(_config.maxParticles, 0, kMaxParticlesCap);
    _config.life = std::max(_config.life, 0.0f);
    // Picture choice goes from a named frame to a texture file to the built-in dot, so a missing
    // picture does not make init fail.
    if (!_config.textureFrame.empty()) {
        _frame = SpriteFrameCache::instance().getSpriteFrameByName(_config.textureFrame);
        if (!_frame)
            log(LogLevel::Warning, "Particles", "no frame named \"%s\"",
                _config.textureFrame.c_str());
    }
    if (!_frame && !_config.textureFile.empty()) {
        if (Texture* texture = TextureCache::instance().addImage(_config.textureFile)) {
            const Size& size = texture->getPixelSize();
            _frame = SpriteFrame::create(texture, {0, 0, size.width, size.height});
        }
    }
    if (!_frame)
        _frame = softDot();
    // update never goes past this count, so the vector does not reallocate while running.
    _particles.reserve(static_cast<size_t>(_config.maxParticles));
    // Each emitter draws from its own generator, so effects never shift the game's draws.
    _random.seed(0x9e3779b9u + ++g_emitters);
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Ends emission only. Live particles carry on, and update sets _finished once the last one has
// died.
void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0.0;
}

// Starts over from nothing, also after the system has finished: clearing _finished lets update
// work again.
void ParticleSystem::resetSystem() {
    _active = true;
    _finished = false;
    _elapsed = 0.0;
    _emitCounter = 0.0;
    _particles.clear();
}

// Spreads evenly around base: 10 with variance 2 lies between 8 and 12. A zero variance takes no
// random number, so it does not shift the values drawn after it.
float ParticleSystem::vary(float base, float variance) {
    if (variance == 0.0f)
        return base;
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    return base + variance * spread(_random);
}

Vec2 ParticleSystem::emitterOrigin() const {
    // Particles are born at the emitter's position, in the space they live in.
    switch (_config.positionType) {
        case ParticleConfig::PositionType::Free:
            // The position is given in the parent's space, so it is the parent that converts it to
            // world space. Free particles then stay where they were born when the emitter moves.
            return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
        case ParticleConfig::PositionType::Relative:
            return getPosition();
        case ParticleConfig::PositionType::Grouped:
            // Grouped particles are stored in the emitter's own space, where its position
            // corresponds to the anchor point.
            return getAnchorPointInPoints();
    }
    return {};
}

void ParticleSystem::emit() {
    Particle p;
    const Vec2 origin = emitterOrigin();
    p.position = {vary(origin.x, _config.sourcePositionVariance.x),
                  vary(origin.y, _config.sourcePositionVariance.y)};
    // The floor keeps the divisions by life below finite when the variance takes life to zero or
    // less.
    p.life = std::max(vary(_config.life, _config.lifeVariance), 0.001f);
    const float radians =
        vary(_config.angle, _config.angleVariance) * std::numbers::pi_v<float> / 180.0f;
    const float speed = vary(_config.speed, _config.speedVariance);
    // Angle 0 points along positive x and 90 along positive y.
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.size = std::max(vary(_config.startSize, _config.startSizeVariance), 0.0f);
    const float endSize = _config.endSize < 0.0f
                              ? p.size
                              : std::max(vary(_config.endSize, _config.endSizeVariance), 0.0f);
    // Change per second: growing from 10 to 20 over a life of 2 gives 5. The colour deltas work
    // the same way.
    p.sizeDelta = (endSize - p.size) / p.life;
    auto pick = [this](const ParticleColor& c, const ParticleColor& v) {
        return ParticleColor{
            std::clamp(vary(c.r, v.r), 0.0f, 1.0f), std::clamp(vary(c.g, v.g), 0.0f, 1.0f),
            std::clamp(vary(c.b, v.b), 0.0f, 1.0f), std::clamp(vary(c.a, v.a), 0.0f, 1.0f)};
    };
    p.color = pick(_config.startColor, _config.startColorVariance);
    const ParticleColor end = pick(_config.endColor, _config.endColorVariance);
    p.colorDelta = {(end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life,
                    (end.b - p.color.b) / p.life, (end.a - p.color.a) / p.life};
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (_finished)
        return;
    if (_active) {
        // The derived rate keeps the pool about full: 100 particles living 2 seconds need 50 a
        // second. With neither a rate nor a life nothing is emitted.
        const float rate = _config.emissionRate > 0.0f
                               ? _config.emissionRate
                               : (_config.life > 0.0f ? _config.maxParticles / _config.life : 0.0f);
        // Fractions carry over between frames. At 50 a second and 60 frames, the counter reaches
        // 0.83 and emits none, then 1.67 and emits one, keeping 0.67.
        _emitCounter += static_cast<double>(rate * dt);
        while (_emitCounter >= 1.0 &&
               _particles.size() < static_cast<size_t>(_config.maxParticles)) {
            emit();
            _emitCounter -= 1.0;
        }
        if (_particles.size() >= static_cast<size_t>(_config.maxParticles)) {
            // While the pool is full the backlog is cut to one particle, so freed places are not
            // filled by a sudden burst.
            _emitCounter = std::min(_emitCounter, 1.0);
        }
        _elapsed += static_cast<double>(dt);
        // A negative duration never ends. Zero ends in the first update, after that frame's
        // particles have been emitted.
        if (_config.duration >= 0.0f && _elapsed >= static_cast<double>(_config.duration)) {
            stopSystem();
        }
    }
    // Particles emitted just above are moved by the full dt as well. Velocity changes before
    // position, so gravity already acts within this step.
    for (Particle& p : _particles) {
        p.life -= dt;
        p.velocity += _config.gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::max(p.size + p.sizeDelta * dt, 0.0f);
        p.color = {p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                   p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt};
    }
    std::erase_if(_particles, [](const Particle& p) { return p.life <= 0.0f; });
    if (!_active && _particles.empty()) {
        _finished = true;
        // Must stay the last step: the parent may hold the last reference, and then this object is
        // gone when the call returns.
        if (_autoRemove)
            removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& world) const {
    if (_particles.empty() || !_frame)
        return;
    const Color4B tint = getDisplayedColor4();
    // Free particles live in world space, relative ones in the parent's.
    AffineTransform toWorld = world;
    // Grouped particles keep the world transform passed in, since they live in the emitter's own
    // space.
    if (_config.positionType == ParticleConfig::PositionType::Free) {
        toWorld = AffineTransform{};
    } else if (_config.positionType == ParticleConfig::PositionType::Relative) {
        // The passed transform already includes the emitter's own, which relative positions must
        // not get twice, so the parent's is worked out afresh.
        toWorld = getParent() ? getParent()->getNodeToWorldTransform() : AffineTransform{};
    }
    DrawQuad quad;
    quad.texture = _frame->getTexture();
    quad.source = _frame->getRect();
    quad.additive = _config.additive;
    for (const Particle& p : _particles) {
        const float half = p.size / 2.0f;
        // The square is built around the particle before the transform, so scale and rotation in
        // toWorld act on its shape too.
        quad.corners = {toWorld.apply({p.position.x - half, p.position.y - half}),
                        toWorld.apply({p.position.x + half, p.position.y - half}),
                        toWorld.apply({p.position.x - half, p.position.y + half}),
                        toWorld.apply({p.position.x + half, p.position.y + half})};
        // Scaled by the node's displayed colour and opacity: a full 255 under a tint of 128 gives
        // 128. toByte also clamps values that the deltas carried slightly outside 0..1.
        const Color4B c{static_cast<uint8_t>(toByte(p.color.r) * tint.r / 255),
                        static_cast<uint8_t>(toByte(p.color.g) * tint.g / 255),
                        static_cast<uint8_t>(toByte(p.color.b) * tint.b / 255),
                        static_cast<uint8_t>(toByte(p.color.a) * tint.a / 255)};
        quad.colors = {c, c, c, c};
        list.addQuad(quad);
    }
}

}  // namespace engine
