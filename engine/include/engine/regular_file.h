// Reading a file from outside whole, and safely: only a regular file is read (a folder, a device
// or a pipe is refused before a byte is read, and opening a pipe cannot hang), and never past a
// size limit, even while the file grows.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class FileReadStatus { Read, Missing, Unreadable, TooLarge };

// Appends the file's bytes to contents. On failure, problem says why.
FileReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& contents,
                               std::string& problem);

}  // namespace engine
