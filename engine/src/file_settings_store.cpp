#include "engine/file_settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/json_reading.h"
#include "engine/log.h"
#include "engine/regular_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
// Far beyond what the game stores; a file past it is not one of ours. It bounds what is read
// and what is written alike, so the store always reads back what it wrote.
constexpr size_t kMaxFileBytes = 4u << 20;
// mkostemp's suffix: six letters or digits after ".tmp-".
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr size_t kTemporarySuffixLength = 6;
// Files kept aside are "<path>.corrupt-<n>".
constexpr std::string_view kAsideInfix = ".corrupt-";
constexpr const char* kLockSuffix = ".lock";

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

template <typename Writer>
void writeValues(const StoredMap& values, Writer& writer) {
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
}

// One entry a line; all on one line when the indent would pass the size limit, so a file as
// large as the store reads is never too large to be written back.
std::string toJson(const StoredMap& values) {
    rapidjson::StringBuffer buffer;
    {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 2);
        writeValues(values, writer);
    }
    if (buffer.GetSize() + 1 > kMaxFileBytes) {
        buffer.Clear();
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writeValues(values, writer);
    }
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
    const JsonResult parsed =
        readJson<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseNanAndInfFlag>(contents,
                                                                                         reader);
    if (reader.rootIsNotAnObject)
        return "not a JSON object";
    return parsed.describe();
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Replaces path with contents so that a crash at any instant leaves the old file or the new one
// whole. Returns an empty string on success, else what went wrong.
std::string writeAtomically(const std::string& path, const std::string& contents,
                            FileSettingsStore::FileSteps& steps,
                            const FileSettingsStore::ReplaceHook& beforeReplace) {
    const fs::path target(path);
    const fs::path directory = folderOf(target);
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        return "cannot create " + directory.string() + ": " + error.message();

    // A unique name per flush, so a temporary left by a crash is never reused or read.
    std::string temporary =
        (directory / (target.filename().string() + std::string(kTemporaryInfix) +
                      std::string(kTemporarySuffixLength, 'X')))
            .string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return "cannot create a temporary file in " + directory.string() + ": " + lastError();
    // Held until the rename: a store loading meanwhile (a second copy of the game) sees the
    // file is in use and leaves it alone.
    ::flock(fd, LOCK_EX | LOCK_NB);

    std::string problem;
    if (!steps.write(fd, temporary, contents))
        problem = "cannot write " + temporary + ": " + lastError();
    else if (!steps.syncFile(fd, temporary))
        problem = "cannot sync " + temporary + ": " + lastError();
    if (problem.empty() && beforeReplace)
        beforeReplace(temporary);
    if (problem.empty() && !steps.rename(temporary, path))
        problem = "cannot rename " + temporary + " over it: " + lastError();
    if (!problem.empty())
        ::unlink(temporary.c_str());
    // The data is synced already; closing cannot lose it.
    ::close(fd);
    if (!problem.empty())
        return problem;
    if (!steps.syncFolder(directory.string()))
        return "cannot sync " + directory.string() + ": " + lastError();
    return {};
}

bool allLettersOrDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A flush's temporary file of the settings or of a copy kept aside ("<name>.corrupt-<n>").
bool isTemporaryOf(std::string_view name, const std::string& settingsName) {
    if (name.size() < kTemporarySuffixLength ||
        !allLettersOrDigits(name.substr(name.size() - kTemporarySuffixLength)))
        return false;
    name.remove_suffix(kTemporarySuffixLength);
    if (!name.ends_with(kTemporaryInfix))
        return false;
    name.remove_suffix(kTemporaryInfix.size());
    if (!name.starts_with(settingsName))
        return false;
    name.remove_prefix(settingsName.size());
    if (name.empty())
        return true;
    return name.starts_with(kAsideInfix) && name.size() > kAsideInfix.size() &&
           allDigits(name.substr(kAsideInfix.size()));
}

// Removes the file unless a flush in progress holds it.
bool removeUnlocked(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat opened {};
    struct stat named {};
    // Still the same file under that name once locked: a flush may have just renamed it.
    const bool ours = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
                      S_ISREG(opened.st_mode) && ::lstat(file.c_str(), &named) == 0 &&
                      named.st_ino == opened.st_ino && named.st_dev == opened.st_dev;
    const bool removed = ours && ::unlink(file.c_str()) == 0;
    ::close(fd);
    return removed;
}

// A flush cut short by a crash leaves its temporary file behind; nothing else would ever
// remove it.
void removeLeftovers(const std::string& path) {
    const fs::path target(path);
    const fs::path directory = folderOf(target);
    const std::string settingsName = target.filename().string();
    std::error_code error;
    size_t removed = 0;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (isTemporaryOf(it->path().filename().string(), settingsName) &&
            removeUnlocked(it->path()))
            ++removed;
    }
    if (removed > 0)
        log(LogLevel::Info, "Settings",
            "removed %zu temporary files left by interrupted saves of %s", removed, path.c_str());
}

std::string asidePath(const std::string& path, int n) {
    return path + std::string(kAsideInfix) + std::to_string(n);
}

// The first "<path>.corrupt-<n>" not taken, so files kept aside never overwrite each other.
std::string freeAsidePath(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = asidePath(path, n);
        std::error_code error;
        if (!fs::exists(candidate, error))
            return candidate;
    }
}

// The copy kept aside that holds exactly contents, or "": a file that keeps its skipped entry
// until something flushes is met at every start, and one copy of it is enough.
std::string copyAlreadyKept(const std::string& path, const std::string& contents) {
    for (int n = 1;; ++n) {
        const std::string candidate = asidePath(path, n);
        std::string kept;
        std::string why;
        const FileReadStatus status = readRegularFile(candidate, kMaxFileBytes, kept, why);
        if (status == FileReadStatus::Missing)
            return {};
        if (status == FileReadStatus::Read && kept == contents)
            return candidate;
    }
}

// Opens and locks "<path>.lock"; the lock lasts as long as the descriptor. Returns the
// descriptor, or -1 when there is none to hold: inUse tells whether another holds it, and any
// other failure is logged and the store plays without a lock.
int lockBeside(const std::string& path, bool& inUse) {
    inUse = false;
    const std::string lockPath = path + kLockSuffix;
    std::error_code error;
    fs::create_directories(folderOf(path), error);
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // A folder the player cannot write to still takes a lock on a file already there.
    if (fd < 0)
        fd = ::open(lockPath.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        log(LogLevel::Warning, "Settings", "cannot open the lock file %s (%s)", lockPath.c_str(),
            lastError().c_str());
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    inUse = errno == EWOULDBLOCK;
    if (!inUse)
        log(LogLevel::Warning, "Settings", "cannot lock %s (%s)", lockPath.c_str(),
            lastError().c_str());
    ::close(fd);
    return -1;
}

}  // namespace

bool FileSettingsStore::FileSteps::write(int fd, const std::string&, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

bool FileSettingsStore::FileSteps::syncFile(int fd, const std::string&) {
    return ::fsync(fd) == 0;
}

bool FileSettingsStore::FileSteps::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSettingsStore::FileSteps::syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    errno = syncError;
    return synced;
}

// Writes the newest text handed over; one still waiting when a newer comes is never written.
class FileSettingsStore::Writer {
  public:
    explicit Writer(FileSettingsStore& store);
    // Writes what it still holds first.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void handOver(std::string text);
    // The newest text handed over could not be saved.
    bool newestFailed();
    void waitUntilIdle();

  private:
    void work();

    FileSettingsStore& _store;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::optional<std::string> _waiting;
    bool _writing = false;
    bool _newestFailed = false;
    bool _stopping = false;
    std::thread _thread;
};

FileSettingsStore::Writer::Writer(FileSettingsStore& store)
    : _store(store), _thread([this] { work(); }) {}

FileSettingsStore::Writer::~Writer() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void FileSettingsStore::Writer::handOver(std::string text) {
    {
        const std::lock_guard lock(_mutex);
        _waiting = std::move(text);
        _newestFailed = false;
    }
    _wake.notify_all();
}

bool FileSettingsStore::Writer::newestFailed() {
    const std::lock_guard lock(_mutex);
    return _newestFailed;
}

void FileSettingsStore::Writer::waitUntilIdle() {
    std::unique_lock lock(_mutex);
    _wake.wait(lock, [this] { return !_waiting && !_writing; });
}

void FileSettingsStore::Writer::work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || _waiting; });
        // Stopping waits for nothing new, but writes what it holds.
        if (!_waiting)
            return;
        const std::string text = std::move(*_waiting);
        _waiting.reset();
        _writing = true;
        lock.unlock();
        const bool saved = _store.save(text);
        lock.lock();
        _writing = false;
        // A newer text waiting makes this failure moot: it will be written next.
        if (!saved && !_waiting)
            _newestFailed = true;
        _wake.notify_all();
    }
}

FileSettingsStore::FileSettingsStore(std::string path, std::unique_ptr<FileSteps> steps,
                                     Saving saving)
    : _path(std::move(path)), _steps(steps ? std::move(steps) : std::make_unique<FileSteps>()) {
    _lock = lockBeside(_path, _inUse);
    if (_inUse)
        log(LogLevel::Error, "Settings",
            "%s is in use by another copy of the game; reading it without ever saving",
            _path.c_str());
    load();
    if (saving == Saving::OnWriterThread && !_inUse && _unsavable.empty())
        _writer = std::make_unique<Writer>(*this);
}

FileSettingsStore::~FileSettingsStore() {
    // The lock outlives the last write, so no other copy starts on a file still being saved.
    _writer.reset();
    if (_lock >= 0)
        ::close(_lock);
}

void FileSettingsStore::waitForWrites() {
    if (_writer)
        _writer->waitUntilIdle();
}

void FileSettingsStore::load() {
    // The copy that holds the file owns what lies beside it.
    if (!_inUse)
        removeLeftovers(_path);
    std::string contents;
    std::string why;
    SettingsReader reader;
    switch (readRegularFile(_path, kMaxFileBytes, contents, why)) {
        case FileReadStatus::Missing:
            log(LogLevel::Info, "Settings", "no file at %s yet, starting from defaults",
                _path.c_str());
            return;
        case FileReadStatus::Unreadable:
            // Kept as it is and never written over: the player's settings may well be in there.
            _unsavable = why;
            log(LogLevel::Error, "Settings",
                "cannot read %s (%s); playing on defaults and leaving the file as it is",
                _path.c_str(), why.c_str());
            return;
        case FileReadStatus::TooLarge:
            // Not something the store wrote: it is kept aside like a damaged file.
            break;
        case FileReadStatus::Read:
            why = parseSettings(contents, reader);
            break;
    }
    if (!why.empty() && _inUse) {
        log(LogLevel::Error, "Settings", "%s is unreadable (%s); starting from defaults",
            _path.c_str(), why.c_str());
        return;
    }
    if (!why.empty()) {
        const std::string aside = freeAsidePath(_path);
        if (::rename(_path.c_str(), aside.c_str()) == 0)
            log(LogLevel::Error, "Settings",
                "%s is unreadable (%s); kept it as %s and starting from defaults", _path.c_str(),
                why.c_str(), aside.c_str());
        else
            log(LogLevel::Error, "Settings",
                "%s is unreadable (%s) and cannot be kept aside (%s); starting from "
                "defaults",
                _path.c_str(), why.c_str(), lastError().c_str());
        return;
    }

    _values = std::move(reader.values);
    if (reader.skipped.empty())
        return;
    for (const auto& [key, reason] : reader.skipped)
        log(LogLevel::Warning, "Settings", "skipped %s in %s: %s", quoted(key).c_str(),
            _path.c_str(), reason.c_str());
    if (_inUse)
        return;
    // The next flush drops what was skipped; keep the file as it was.
    if (const std::string kept = copyAlreadyKept(_path, contents); !kept.empty()) {
        log(LogLevel::Info, "Settings", "a copy of %s is kept as %s already", _path.c_str(),
            kept.c_str());
        return;
    }
    const std::string aside = freeAsidePath(_path);
    const std::string copyProblem = writeAtomically(aside, contents, *_steps, nullptr);
    if (copyProblem.empty())
        log(LogLevel::Info, "Settings", "kept a copy of %s as %s", _path.c_str(), aside.c_str());
    else
        log(LogLevel::Error, "Settings", "cannot keep a copy of %s: %s", _path.c_str(),
            copyProblem.c_str());
}

bool FileSettingsStore::flush() {
    if (_inUse) {
        log(LogLevel::Error, "Settings", "could not save %s: another copy of the game is using it",
            _path.c_str());
        return false;
    }
    if (!_unsavable.empty()) {
        log(LogLevel::Error, "Settings",
            "could not save %s: it could not be read at start (%s), so it is kept as "
            "it is",
            _path.c_str(), _unsavable.c_str());
        return false;
    }
    const std::string text = toJson(_values);
    // The store never writes a file it would refuse to read back.
    if (text.size() > kMaxFileBytes) {
        log(LogLevel::Error, "Settings",
            "could not save %s: the settings take %zu bytes, more than %zu", _path.c_str(),
            text.size(), kMaxFileBytes);
        return false;
    }
    // A flush with nothing new (the exit's, after the game flushed its last change) would only
    // wait for the disk.
    if (!_saved.empty() && text == _saved && !(_writer && _writer->newestFailed()))
        return true;
    if (_writer) {
        _saved = text;
        _writer->handOver(text);
        return true;
    }
    if (!save(text))
        return false;
    _saved = text;
    return true;
}

bool FileSettingsStore::save(const std::string& text) {
    const std::string problem = writeAtomically(_path, text, *_steps, _beforeReplace);
    if (problem.empty())
        return true;
    log(LogLevel::Error, "Settings", "could not save %s: %s", _path.c_str(), problem.c_str());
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
