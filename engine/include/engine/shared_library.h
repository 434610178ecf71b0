// A shared library opened by its soname while the program runs, for the back-ends whose
// libraries a start-up should not wait on: the loader reads them only when they are needed.
#pragma once

#include <string>

namespace engine {

class SharedLibrary {
  public:
    // Opens it with its symbols bound as they are first called. A library that opens stays
    // loaded for the rest of the process: what it brings may not be unloaded safely.
    explicit SharedLibrary(const std::string& soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return _handle != nullptr; }
    // Why it did not open or a symbol was not found; empty while all is well.
    const std::string& problem() const { return _problem; }

    // Points slot at the named function; false, with the missing name in problem(), when the
    // library does not have it.
    template <typename Function>
    bool resolve(const char* name, Function& slot) {
        slot = reinterpret_cast<Function>(address(name));
        return slot != nullptr;
    }

  private:
    void* address(const char* name);

    void* _handle = nullptr;
    std::string _soname;
    std::string _problem;
};

}  // namespace engine
