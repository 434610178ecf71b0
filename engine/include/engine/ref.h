// Reference counting for engine objects: a new object starts with one reference, which
// autorelease() hands to the pool drained at the end of every frame.
#pragma once

#include <cstddef>
#include <functional>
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

namespace detail {

// Reaches T's protected constructor and destructor from a subclass of its own, whichever class
// T is, so the helpers below build every reference-counted object and nothing else has to.
template <typename T>
class Made final : public T {
  public:
    Made() = default;
};

}  // namespace detail

// The one way to make a reference-counted object: allocates without throwing, runs the
// initialiser with args and hands the object to the pool; null when allocation or the
// initialiser fails. createAutoreleasedWith<Sprite>(&Sprite::initWithFile, name) names the
// initialiser; createAutoreleased<T>(args...) runs init(args...).
//
// Reference-counted types keep their constructors and destructor protected, so an object
// lives only on the heap and dies only with its last reference. A class derived from one
// outside the engine follows the same pattern and stays creatable through the helpers:
//   protected:
//     Screen() = default;
//     ~Screen() override = default;
template <typename T, typename Init, typename... Args>
T* createAutoreleasedWith(Init&& init, Args&&... args) {
    T* object = new (std::nothrow) detail::Made<T>();
    if (object && std::invoke(std::forward<Init>(init), *object, std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    if (object)
        object->release();
    return nullptr;
}

template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith<T>(
        [](T& object, auto&&... initArgs) {
            return object.init(std::forward<decltype(initArgs)>(initArgs)...);
        },
        std::forward<Args>(args)...);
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
