#include "engine/ref.h"

#include "engine/log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    ENGINE_CHECK(_references > 0, "release of an object with no references");
    if (_references == 0)
        return;
    if (--_references == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects still waiting at exit stay reachable instead of dangling.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::drain() {
    // Releasing can destroy objects whose destructors autorelease others; those wait for the
    // next drain instead of growing the list under our feet.
    std::vector<Ref*> objects;
    objects.swap(_objects);
    for (Ref* object : objects)
        object->release();
}

}  // namespace engine
