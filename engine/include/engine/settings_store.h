// The key-value store that keeps the player's progress and options. Reads take the caller's
// default for a key never written (or deleted); writes stay in memory until flush().
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual bool getBool(const std::string& key, bool defaultValue) const = 0;
    virtual int getInt(const std::string& key, int defaultValue) const = 0;
    virtual float getFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string getString(const std::string& key,
                                  const std::string& defaultValue) const = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    virtual void deleteKey(const std::string& key) = 0;
    virtual bool hasKey(const std::string& key) const = 0;

    // Makes every change so far durable; returns false (and logs) when it could not.
    virtual bool flush() = 0;
};

}  // namespace engine

namespace engine {

// Keeps the settings in a map; flush() has nowhere to write. Used by tests and as the base of
// the file-backed store.
class MemorySettingsStore : public SettingsStore {
  public:
    using Stored = std::variant<bool, int, float, std::string>;

    bool getBool(const std::string& key, bool defaultValue) const override;
    int getInt(const std::string& key, int defaultValue) const override;
    float getFloat(const std::string& key, float defaultValue) const override;
    std::string getString(const std::string& key, const std::string& defaultValue) const override;

    void setBool(const std::string& key, bool value) override { _values[key] = value; }
    void setInt(const std::string& key, int value) override { _values[key] = value; }
    void setFloat(const std::string& key, float value) override { _values[key] = value; }
    void setString(const std::string& key, const std::string& value) override {
        _values[key] = value;
    }

    void deleteKey(const std::string& key) override { _values.erase(key); }
    bool hasKey(const std::string& key) const override { return _values.count(key) != 0; }
    bool flush() override { return true; }

    const std::map<std::string, Stored>& values() const { return _values; }

  protected:
    std::map<std::string, Stored> _values;
};

}  // namespace engine
