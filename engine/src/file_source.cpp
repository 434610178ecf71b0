/*
 * Resolves asset names to files under a root folder and reads them whole. fullPathFor checks the
 * name, then tries the search paths in order and the root last, so the first match wins; readText
 * relies on it.
 */
#include "engine/file_source.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {
namespace {

bool isSafeName(const std::string& name) {
    // Joining a path with an absolute name would discard the root.
    if (name.empty() || name.front() == '/')
        return false;
    // Compares whole components: "a/../b" is refused, "a..b" is not.
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..")
            return false;
    }
    return true;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    // With the error code, a failed lookup counts as no file instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

FileSource& FileSource::instance() {
    static FileSource source;
    return source;
}

void FileSource::setRoot(const std::string& root) {
    _root = root.empty() ? "." : root;
}

std::string FileSource::fullPathFor(const std::string& name) const {
    if (!isSafeName(name)) {
        log(LogLevel::Error, "FileSource", "refused the name \"%s\"", name.c_str());
        return {};
    }
    const std::filesystem::path root(_root);
    for (const auto& search : _searchPaths) {
        const auto candidate = root / search / name;
        if (isFile(candidate))
            return candidate.string();
    }
    const auto candidate = root / name;
    return isFile(candidate) ? candidate.string() : std::string();
}

std::optional<std::string> FileSource::readText(const std::string& name) const {
    const std::string path = fullPathFor(name);
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // An empty file yields an empty string, not nullopt.
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace engine
