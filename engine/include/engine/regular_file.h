// Reading a file from outside whole, and safely: only a regular file is read (a folder, a device
// or a pipe is refused before a byte is read, and opening a pipe cannot hang), and never past a
// size limit, even while the file grows. And writing one whole, with every failure told.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class FileReadStatus { Read, Missing, Unreadable, TooLarge };

// Appends the file's bytes to contents. On failure, problem says why.
FileReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& contents,
                               std::string& problem);

// Creates or truncates path and writes bytes to it. Opening does not wait for a reader: a pipe
// nobody reads fails at once. False, with problem saying why, when any byte did not reach the
// file or closing it failed (a full disk can first tell at the close).
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& problem);

}  // namespace engine
