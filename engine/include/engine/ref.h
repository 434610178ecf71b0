// Reference counting for engine objects: a new object starts with one reference, which
// autorelease() hands to the pool drained at the end of every frame.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++_references; }
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _references; }

  protected:
    Ref() = default;
    virtual ~Ref();

  private:
    unsigned _references = 1;
};

// Objects waiting for the end of the frame to drop the reference they were born with.
class AutoreleasePool {
  public:
    static AutoreleasePool& instance();

    void add(Ref* object) { _objects.push_back(object); }
    void drain();
    size_t size() const { return _objects.size(); }

  private:
    std::vector<Ref*> _objects;
};

// Allocates without throwing, runs init(args...) and hands the object to the pool;
// gives null when allocation or init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// An owning pointer for our own code: retains on take, releases on drop.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) {
        if (_object)
            _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() {
        if (_object)
            _object->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const RefPtr& other) const { return _object == other._object; }

  private:
    T* _object = nullptr;
};

}  // namespace engine
