#include "support/temp_assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/file_source.h"

namespace testing_support {

TempAssets::TempAssets() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hexhop-assets-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        _root = pattern;
    _previousRoot = engine::FileSource::instance().getRoot();
    engine::FileSource::instance().setRoot(_root);
}

TempAssets::~TempAssets() {
    engine::FileSource::instance().setRoot(_previousRoot);
    std::error_code error;
    if (!_root.empty())
        std::filesystem::remove_all(_root, error);
}

void TempAssets::write(const std::string& name, const std::string& contents) {
    const auto path = std::filesystem::path(_root) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

void TempAssets::writePngHeader(const std::string& name, unsigned width, unsigned height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (unsigned v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xff);
    }
    write(name, bytes);
}

}  // namespace testing_support
