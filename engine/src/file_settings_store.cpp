#include "engine/file_settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Stored = MemorySettingsStore::Stored;
using StoredMap = std::map<std::string, Stored>;

std::string lastError() {
    return std::strerror(errno);
}

// Keys are the player's data: quote them as JSON so a log line stays one line.
std::string quoted(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The shortest text that reads back as the same float. JSON has no words for infinities and
// NaN, so those use RapidJSON's extension; every finite float is plain JSON.
std::string floatText(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A float that looks like an integer would come back as an int.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string toJson(const StoredMap& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const auto* b = std::get_if<bool>(&value)) {
            writer.Bool(*b);
        } else if (const auto* i = std::get_if<int>(&value)) {
            writer.Int(*i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            const std::string text = floatText(*f);
            writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
        } else {
            const auto& s = std::get<std::string>(value);
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        }
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// Reads the top-level object entry by entry. Numbers arrive as their text, so an int and a
// float are told apart by how they were written and a float is read straight from its text.
class SettingsReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, SettingsReader> {
  public:
    StoredMap values;
    std::vector<std::pair<std::string, std::string>> skipped;
    bool rootIsNotAnObject = false;

    bool Null() { return entry(std::nullopt, "null is not a setting"); }
    bool Bool(bool value) { return entry(Stored(value)); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return entry(Stored(std::string(text, length)));
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view number(text, length);
        const char* end = text + length;
        if (number.find_first_of(".eEIN") != std::string_view::npos) {
            float value = 0;
            const auto result = std::from_chars(text, end, value);
            if (result.ec != std::errc() || result.ptr != end)
                return entry(std::nullopt, "the number does not fit a float");
            return entry(Stored(value));
        }
        int value = 0;
        const auto result = std::from_chars(text, end, value);
        if (result.ec != std::errc() || result.ptr != end)
            return entry(std::nullopt, "the number does not fit an int");
        return entry(Stored(value));
    }
    bool StartObject() { return enterContainer(true); }
    bool EndObject(rapidjson::SizeType) { return leaveContainer(); }
    bool StartArray() { return enterContainer(false); }
    bool EndArray(rapidjson::SizeType) { return leaveContainer(); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (_depth == 1)
            _key.assign(text, length);
        return true;
    }

  private:
    bool entry(std::optional<Stored> value, const char* problem = "") {
        if (_depth == 0) {
            rootIsNotAnObject = true;
            return false;
        }
        if (_depth > 1)
            return true;  // inside an entry already skipped
        if (value)
            values[_key] = std::move(*value);
        else
            skipped.emplace_back(_key, problem);
        return true;
    }
    bool enterContainer(bool isObject) {
        if (_depth == 0 && !isObject) {
            rootIsNotAnObject = true;
            return false;
        }
        if (_depth == 1)
            skipped.emplace_back(
                _key, isObject ? "an object is not a setting" : "a list is not a setting");
        ++_depth;
        return true;
    }
    bool leaveContainer() {
        --_depth;
        return true;
    }

    int _depth = 0;
    std::string _key;
};

// Fills reader from the file's text; returns why the file as a whole is unreadable, or "".
std::string parseSettings(const std::string& contents, SettingsReader& reader) {
    // The parser stops at a NUL byte, which would hide whatever follows it; we never write one.
    if (contents.find('\0') != std::string::npos)
        return "it holds a NUL byte";
    rapidjson::Reader parser;
    rapidjson::StringStream stream(contents.c_str());
    const rapidjson::ParseResult parsed =
        parser.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseNanAndInfFlag>(
            stream, reader);
    if (reader.rootIsNotAnObject)
        return "not a JSON object";
    if (!parsed.IsError())
        return {};
    std::string message = rapidjson::GetParseError_En(parsed.Code());
    if (!message.empty() && message.back() == '.')
        message.pop_back();
    return format("%s at byte %zu", message.c_str(), parsed.Offset());
}

enum class ReadStatus { Read, Missing, Failed };

// On failure, problem says why.
ReadStatus readFile(const std::string& path, std::string& contents, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = lastError();
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = lastError();
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (got == 0)
            break;
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return ReadStatus::Read;
}

bool writeAll(int fd, const std::string& contents) {
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t put = ::write(fd, contents.data() + written, contents.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        written += static_cast<size_t>(put);
    }
    return true;
}

bool syncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    errno = syncError;
    return synced;
}

// Replaces path with contents so that a crash at any instant leaves the old file or the new one
// whole. Returns an empty string on success, else what went wrong.
std::string writeAtomically(const std::string& path, const std::string& contents,
                            const FileSettingsStore::ReplaceHook& beforeReplace) {
    const fs::path target(path);
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        return "cannot create " + directory.string() + ": " + error.message();

    // A unique name per flush, so a temporary left by a crash is never reused or read.
    std::string temporary = (directory / (target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return "cannot create a temporary file in " + directory.string() + ": " + lastError();

    std::string problem;
    if (!writeAll(fd, contents))
        problem = "cannot write " + temporary + ": " + lastError();
    else if (::fsync(fd) != 0)
        problem = "cannot sync " + temporary + ": " + lastError();
    if (::close(fd) != 0 && problem.empty())
        problem = "cannot close " + temporary + ": " + lastError();
    if (problem.empty() && beforeReplace)
        beforeReplace(temporary);
    if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        problem = "cannot rename " + temporary + " over it: " + lastError();
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        return problem;
    }
    if (!syncDirectory(directory))
        return "cannot sync " + directory.string() + ": " + lastError();
    return {};
}

// The first "<path>.corrupt-<n>" not taken, so files kept aside never overwrite each other.
std::string freeAsidePath(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = format("%s.corrupt-%d", path.c_str(), n);
        std::error_code error;
        if (!fs::exists(candidate, error))
            return candidate;
    }
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : _path(std::move(path)) {
    load();
}

void FileSettingsStore::load() {
    std::string contents;
    std::string why;
    SettingsReader reader;
    switch (readFile(_path, contents, why)) {
        case ReadStatus::Missing:
            log("Settings: no file at %s yet, starting from defaults", _path.c_str());
            return;
        case ReadStatus::Failed:
            break;
        case ReadStatus::Read:
            why = parseSettings(contents, reader);
            break;
    }
    if (!why.empty()) {
        const std::string aside = freeAsidePath(_path);
        if (::rename(_path.c_str(), aside.c_str()) == 0)
            log("Settings: %s is unreadable (%s); kept it as %s and starting from defaults",
                _path.c_str(), why.c_str(), aside.c_str());
        else
            log("Settings: %s is unreadable (%s) and cannot be kept aside (%s); starting from "
                "defaults",
                _path.c_str(), why.c_str(), lastError().c_str());
        return;
    }

    _values = std::move(reader.values);
    if (reader.skipped.empty())
        return;
    for (const auto& [key, reason] : reader.skipped)
        log("Settings: skipped %s in %s: %s", quoted(key).c_str(), _path.c_str(), reason.c_str());
    // The next flush drops what was skipped; keep the file as it was.
    const std::string aside = freeAsidePath(_path);
    const std::string copyProblem = writeAtomically(aside, contents, nullptr);
    if (copyProblem.empty())
        log("Settings: kept a copy of %s as %s", _path.c_str(), aside.c_str());
    else
        log("Settings: cannot keep a copy of %s: %s", _path.c_str(), copyProblem.c_str());
}

bool FileSettingsStore::flush() {
    const std::string problem = writeAtomically(_path, toJson(_values), _beforeReplace);
    if (problem.empty())
        return true;
    log("Settings: could not save %s: %s", _path.c_str(), problem.c_str());
    return false;
}

std::string defaultSettingsPath(const std::string& game) {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative paths in XDG variables are invalid and must be ignored.
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const passwd* user = ::getpwuid(::getuid());
            home = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    return (base / game / "settings.json").string();
}

}  // namespace engine
