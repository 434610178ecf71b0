// Atlas and particle files as they are read after the property-list step.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/property_list.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    const auto read =
        engine::readPropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
    // read is const, so this is the getter that leaves the value alone: a failed read or a non-map
    // gives the shared empty map, and the steps below still run.
    const engine::ValueMap& root = read.value.asValueMap();
    engine::ParticleConfig::fromValue(root, "fuzz.plist");
    engine::RefPtr<engine::Texture> texture(engine::Texture::create("fuzz.png", {512, 512}));
    engine::SpriteFrameCache::instance().addSpriteFrames(root, texture.get(), "fuzz.plist");
    // The cache outlives this call, so it is emptied to keep one input's frames out of the next.
    engine::SpriteFrameCache::instance().removeAll();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
