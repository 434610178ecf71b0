// A throw-away asset root for tests that read files: write files into it by asset name; the
// file source points at it while it lives.
#pragma once

#include <string>

namespace testing_support {

class TempAssets {
  public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& name, const std::string& contents);
    // A PNG header of the given size: enough for the headless texture cache.
    void writePngHeader(const std::string& name, unsigned width, unsigned height);
    // Copies a file of the game's own assets (the folder HEXHOP_ASSETS names) under the same
    // name, such as the font labels measure with; false when it cannot.
    bool copyGameAsset(const std::string& name);
    const std::string& root() const { return _root; }

  private:
    std::string _root;
    std::string _previousRoot;
};

// Links every file of the game's own assets (the folder HEXHOP_ASSETS names) under `root` by the
// same name, but the one named `except`; false without the game's assets.
bool linkGameAssetsExcept(const std::string& root, const std::string& except);

}  // namespace testing_support
