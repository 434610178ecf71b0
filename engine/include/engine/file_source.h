// Where asset files come from: one root folder on disk and an ordered list of search paths
// inside it. A relative name is looked up under each search path, then under the root.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileSource {
  public:
    static FileSource& instance();

    void setRoot(const std::string& root);
    const std::string& getRoot() const { return _root; }
    void setSearchPaths(const std::vector<std::string>& paths) { _searchPaths = paths; }
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The full path of an existing file, or empty. Names that climb out of the root ("..")
    // or are absolute are refused.
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }
    std::optional<std::string> readText(const std::string& name) const;

  private:
    std::string _root = ".";
    std::vector<std::string> _searchPaths;
};

}  // namespace engine
