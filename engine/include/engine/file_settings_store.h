// The settings store kept in one JSON file: read when the store is built, rewritten whole by
// flush() through a synced temporary file renamed over the old one, so a crash leaves either the
// old or the new settings. The file is one object of key to value; an int is written as a plain
// integer and a float always with a point or an exponent, so each reads back as its own kind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/settings_store.h"

namespace engine {

class FileSettingsStore : public MemorySettingsStore {
  public:
    // The file steps of a save, one call each, so a test can watch them and their order. Each
    // returns false, with errno set, when its step failed.
    class FileSteps {
      public:
        virtual ~FileSteps() = default;
        virtual bool write(int fd, const std::string& path, std::string_view bytes);
        virtual bool syncFile(int fd, const std::string& path);
        virtual bool rename(const std::string& from, const std::string& to);
        virtual bool syncFolder(const std::string& folder);
    };

    // Where the disk work of a save runs: on the thread that flushes, or on a writer thread of
    // the store's, so that a flush never waits for the disk (a window's frames). The writer
    // writes the newest save handed to it, never an older one after a newer one, and logs a
    // failure itself; the next flush then tries again.
    enum class Saving { OnCaller, OnWriterThread };

    // Takes the lock file "<path>.lock" and loads the file at path, first removing the temporary
    // files of flushes a crash cut short. A missing file is a fresh start. One that cannot be
    // read (no permission, not a regular file, a read error) is left alone: the store plays on
    // defaults and every flush fails, so the player's file is never replaced. One that is read
    // but damaged, or too large to be ours, is renamed aside ("<path>.corrupt-<n>") and the store
    // starts from defaults. An entry the store cannot hold (null, list, object, a number out of
    // range) is skipped, and a copy of the file is kept aside the same way (once for the same
    // contents) so the next flush loses nothing. When another store holds the lock, the file is
    // only read: nothing on disk is touched and every flush fails (see inUse).
    explicit FileSettingsStore(std::string path, std::unique_ptr<FileSteps> steps = nullptr,
                               Saving saving = Saving::OnCaller);
    // Waits for the writer to finish the saves it holds before the lock goes.
    ~FileSettingsStore() override;
    FileSettingsStore(const FileSettingsStore&) = delete;
    FileSettingsStore& operator=(const FileSettingsStore&) = delete;

    // Writes nothing when the settings are what this store last saved (or handed to its
    // writer). With a writer, true once the save is handed over: a disk error is the writer's
    // to log.
    bool flush() override;
    // Returns once every save handed to the writer is written or has failed; at once without
    // a writer.
    void waitForWrites();

    const std::string& path() const { return _path; }
    // Another store, most likely another copy of the game, held the file when this one was
    // built: the last to save would overwrite the other's progress, so this one never saves.
    // The lock goes with the process that holds it, however it ends.
    bool inUse() const { return _inUse; }

    // Runs once the new file is written and synced, just before it replaces the old one: the
    // instant a crash would matter. Tests stand in for that crash here. Set before any flush:
    // the writer calls it on its own thread.
    using ReplaceHook = std::function<void(const std::string& temporaryPath)>;
    void setBeforeReplaceHook(ReplaceHook hook) { _beforeReplace = std::move(hook); }

  private:
    // One save's disk work; logs and returns false when it failed.
    bool save(const std::string& text);

    // Does the disk work of the saves flush() hands over, on a thread of its own.
    class Writer;

    void load();

    std::string _path;
    std::unique_ptr<FileSteps> _steps;
    // The lock file's descriptor, -1 when it could not be opened.
    int _lock = -1;
    bool _inUse = false;
    // Why flushes are refused; empty when they are not.
    std::string _unsavable;
    ReplaceHook _beforeReplace;
    // The text of the last save that went through, or that was handed to the writer; empty
    // before one has.
    std::string _saved;
    // Null when saves run on the caller, and in a store that never saves.
    std::unique_ptr<Writer> _writer;
};

// Where a game keeps its settings: $XDG_DATA_HOME/<game>/settings.json, or
// $HOME/.local/share/<game>/settings.json when XDG_DATA_HOME is unset, empty or relative.
std::string defaultSettingsPath(const std::string& game);

}  // namespace engine
