/*
 * Gives a test a temporary folder as the file source's root and puts the former root back at the
 * end. The folder is filled through writes, bare PNG headers or copies of game assets, all by
 * relative name. A free function instead mirrors the game's assets as symbolic links, leaving one
 * out.
 */
#include "support/temp_assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/file_source.h"

namespace testing_support {

TempAssets::TempAssets() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hexhop-assets-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern then holds the real path; on failure the
    // root stays empty.
    if (mkdtemp(pattern.data()))
        _root = pattern;
    _previousRoot = engine::FileSource::instance().getRoot();
    engine::FileSource::instance().setRoot(_root);
}

// Each object restores the root it found, so overlapping ones must end in reverse order of
// creation.
TempAssets::~TempAssets() {
    engine::FileSource::instance().setRoot(_previousRoot);
    std::error_code error;
    if (!_root.empty())
        std::filesystem::remove_all(_root, error);
}

void TempAssets::write(const std::string& name, const std::string& contents) {
    const auto path = std::filesystem::path(_root) / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes with this statement, so the file can be read at once.
    std::ofstream(path, std::ios::binary) << contents;
}

void TempAssets::writePngHeader(const std::string& name, unsigned width, unsigned height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the leading zero bytes, where a plain literal would end.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (unsigned v : {width, height}) {
        // Big-endian, as PNG requires: 300 becomes 00 00 01 2c.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xff);
    }
    write(name, bytes);
}

bool TempAssets::copyGameAsset(const std::string& name) {
    const char* game = std::getenv("HEXHOP_ASSETS");
    if (!game || _root.empty())
        return false;
    const auto to = std::filesystem::path(_root) / name;
    std::error_code error;
    std::filesystem::create_directories(to.parent_path(), error);
    return std::filesystem::copy_file(std::filesystem::path(game) / name, to,
                                      std::filesystem::copy_options::overwrite_existing, error);
}

bool linkGameAssetsExcept(const std::string& root, const std::string& except) {
    namespace fs = std::filesystem;
    const char* game = std::getenv("HEXHOP_ASSETS");
    if (!game)
        return false;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const fs::path name = fs::relative(entry.path(), game);
        // The whole relative path is compared, so a bare file name doesn't match one in a
        // subfolder.
        if (entry.is_directory() || name == except)
            continue;
        fs::create_directories(fs::path(root) / name.parent_path(), error);
        fs::create_symlink(entry.path(), fs::path(root) / name, error);
        if (error)
            return false;
    }
    return true;
}

}  // namespace testing_support
