// The settings store kept in one JSON file: read when the store is built, rewritten whole by
// flush() through a synced temporary file renamed over the old one, so a crash leaves either the
// old or the new settings. The file is one object of key to value; an int is written as a plain
// integer and a float always with a point or an exponent, so each reads back as its own kind.
#pragma once

#include <functional>
#include <string>

#include "engine/settings_store.h"

namespace engine {

class FileSettingsStore : public MemorySettingsStore {
  public:
    // Loads the file at path, first removing the temporary files of flushes a crash cut short.
    // A missing file is a fresh start. One that cannot be read (no permission, not a regular
    // file, a read error) is left alone: the store plays on defaults and every flush fails, so
    // the player's file is never replaced. One that is read but damaged, or too large to be
    // ours, is renamed aside ("<path>.corrupt-<n>") and the store starts from defaults. An entry
    // the store cannot hold (null, list, object, a number out of range) is skipped, and a copy
    // of the file is kept aside the same way so the next flush loses nothing.
    explicit FileSettingsStore(std::string path);

    bool flush() override;

    const std::string& path() const { return _path; }

    // Runs once the new file is written and synced, just before it replaces the old one: the
    // instant a crash would matter. Tests stand in for that crash here.
    using ReplaceHook = std::function<void(const std::string& temporaryPath)>;
    void setBeforeReplaceHook(ReplaceHook hook) { _beforeReplace = std::move(hook); }

  private:
    void load();

    std::string _path;
    // Why flushes are refused; empty when they are not.
    std::string _unsavable;
    ReplaceHook _beforeReplace;
};

// Where a game keeps its settings: $XDG_DATA_HOME/<game>/settings.json, or
// $HOME/.local/share/<game>/settings.json when XDG_DATA_HOME is unset, empty or relative.
std::string defaultSettingsPath(const std::string& game);

}  // namespace engine
