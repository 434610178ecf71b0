/*
 * Reads and writes whole files through POSIX descriptors, reporting failures as text in problem
 * instead of throwing them. The reader accepts regular files only and holds them to a size limit,
 * checked once from the file's status and again as the bytes arrive. The writer replaces what the
 * path held and loops until every byte is accepted.
 */
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/log.h"

namespace engine {

// Appends to contents without clearing it, so a failure partway leaves the bytes read so far
// behind the caller's own.
FileReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& contents,
                               std::string& problem) {
    // Without O_NONBLOCK a FIFO would wait here for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        problem = std::strerror(error);
        return error == ENOENT ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    }
    // The reason arrives as a finished string, so strerror(errno) has been evaluated before close
    // can change errno.
    const auto fail = [&](FileReadStatus status, std::string why) {
        problem = std::move(why);
        ::close(fd);
        return status;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return fail(FileReadStatus::Unreadable, std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        return fail(FileReadStatus::Unreadable, "a folder, not a file");
    if (!S_ISREG(info.st_mode))
        return fail(FileReadStatus::Unreadable, "not a regular file");
    const std::string tooLarge = format("larger than %zu bytes", maxBytes);
    if (static_cast<uintmax_t>(info.st_size) > maxBytes)
        return fail(FileReadStatus::TooLarge, tooLarge);
    // The limit covers only what this call adds: with 100 bytes already in contents and a maxBytes
    // of 50, it fails once the size passes 150.
    const size_t start = contents.size();
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(FileReadStatus::Unreadable, std::strerror(errno));
        if (got == 0)
            break;
        contents.append(buffer, static_cast<size_t>(got));
        // It may grow while it is read.
        if (contents.size() - start > maxBytes)
            return fail(FileReadStatus::TooLarge, tooLarge);
    }
    ::close(fd);
    return FileReadStatus::Read;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& problem) {
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    // Open now, so a pipe's reader may take its time.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int error = 0;
    while (!bytes.empty()) {
        // A write may take only part of the bytes; the rest goes round again.
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            error = errno;
            break;
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    // Some file systems report a failed write only at close, so its result counts too, but an
    // earlier error is the one kept.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        problem = std::strerror(error);
    return error == 0;
}

}  // namespace engine
