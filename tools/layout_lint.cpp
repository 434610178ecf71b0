// Checks one layout file against what its screen needs, for use by hand or in scripts:
//   layout_lint [--root DIR] [--atlas FILE]... --class Tela_Config --member _label_1:label
//               --handler onFecharClicked --tag 100/100:node
//               --handler-tags onFecharClicked:222,223 Builder/Tela_Config.ccbi
//   layout_lint [--root DIR] [--atlas FILE]... --screen Tela_Config [FILE]
// With --screen, what is checked comes from the game's own table of that screen, and the file
// is the screen's own unless one is given.
// It loads the game's atlas (or the ones given) and searches files where the game does.
// Prints each problem and exits 1, or prints "ok" and exits 0; 2 for a bad command line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Telas/RegistroTelas.h"
#include "engine/file_source.h"
#include "engine/layout_lint.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace {

// Kept apart from EXIT_FAILURE, so a script can tell a lint that could not run from a layout with
// problems.
constexpr int kUsageError = 2;
const char* const kGameAtlas = "Imagens/Game.plist";
const std::vector<std::string> kGameSearchPaths = {"Builder", "Builder/Imagens"};

int usage(const char* why) {
    std::fprintf(stderr,
                 "layout_lint: %s\n"
                 "usage: layout_lint [--root DIR] [--atlas FILE]... --screen NAME [FILE]\n"
                 "       layout_lint [--root DIR] [--atlas FILE]... --class NAME\n"
                 "                   [--member NAME:KIND]...\n"
                 "                   [--handler NAME]... [--tag TAG[/TAG]...:KIND]...\n"
                 "                   [--handler-tags NAME:TAG[,TAG]...]... FILE\n"
                 "kinds: node layer colorLayer gradientLayer sprite label button\n",
                 why);
    return kUsageError;
}

// "NAME:KIND" into its parts; false when the kind is not one of ours.
bool splitKind(const std::string& text, std::string& name, engine::LayoutKind& kind) {
    // Splits at the last colon, so "_label_1:label" gives the name "_label_1" and the kind label.
    // A leading colon would mean an empty name and is refused. The outputs are set only once the
    // kind is known.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const auto parsed = engine::layoutKindNamed(std::string_view(text).substr(colon + 1));
    if (!parsed)
        return false;
    name = text.substr(0, colon);
    kind = *parsed;
    return true;
}

// Appends the numbers of a separated list to path, so "222,223" with a comma gives 222 and 223. On
// false, path may already hold the numbers before the bad one; the callers then drop it.
bool parseTagList(const std::string& text, char separator, std::vector<int>& path) {
    size_t start = 0;
    // The bound includes the end of the text, so "100/" gets one more round with an empty part and
    // is refused, as is an empty text. After a proper last part, start is one past the size and
    // the loop ends.
    while (start <= text.size()) {
        // When no separator is left, find gives npos, and the minimum turns that into the end of
        // the text.
        const size_t slash = std::min(text.find(separator, start), text.size());
        const std::string part = text.substr(start, slash - start);
        char* end = nullptr;
        const long tag = std::strtol(part.c_str(), &end, 10);
        // The number must use up the whole part, so "12a" fails. The range is checked while the
        // value is still a long, before the cast could cut it down.
        if (part.empty() || *end != '\0' || tag < INT32_MIN || tag > INT32_MAX)
            return false;
        path.push_back(static_cast<int>(tag));
        start = slash + 1;
    }
    return !path.empty();
}

}  // namespace

int main(int argc, char** argv) {
    engine::LayoutRequirements required;
    std::string root = std::getenv("HEXHOP_ASSETS") ? std::getenv("HEXHOP_ASSETS") : "assets";
    std::string file;
    std::string screenFile;
    std::vector<std::string> atlases;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg.rfind("--", 0) == 0 && !hasValue)
            return usage(("no value after " + arg).c_str());
        if (arg == "--root") {
            root = argv[++i];
        } else if (arg == "--atlas") {
            atlases.emplace_back(argv[++i]);
        } else if (arg == "--screen") {
            const TelaTabela* tabela = telaComLayout(argv[++i]);
            if (!tabela)
                return usage(("no screen is named " + std::string(argv[i])).c_str());
            required = requisitosDaTela(*tabela);
            screenFile = tabela->arquivo();
        } else if (arg == "--class") {
            required.className = argv[++i];
        } else if (arg == "--member") {
            engine::LayoutRequirements::Member member;
            if (!splitKind(argv[++i], member.name, member.kind))
                return usage("a member is NAME:KIND");
            required.members.push_back(member);
        } else if (arg == "--handler") {
            required.handlers.emplace_back(argv[++i]);
        } else if (arg == "--tag") {
            engine::LayoutRequirements::TaggedNode tagged;
            std::string path;
            if (!splitKind(argv[++i], path, tagged.kind) || !parseTagList(path, '/', tagged.path))
                return usage("a tag is TAG[/TAG]...:KIND");
            required.tags.push_back(tagged);
        } else if (arg == "--handler-tags") {
            const std::string text = argv[++i];
            const size_t colon = text.rfind(':');
            engine::LayoutRequirements::HandlerTags rule;
            if (colon == std::string::npos || colon == 0 ||
                !parseTagList(text.substr(colon + 1), ',', rule.tags))
                return usage("handler tags are NAME:TAG[,TAG]...");
            rule.handler = text.substr(0, colon);
            required.handlerTags.push_back(rule);
        } else if (arg.rfind("--", 0) == 0 || !file.empty()) {
            return usage(("unexpected " + arg).c_str());
        } else {
            file = arg;
        }
    }
    if (file.empty())
        file = screenFile;
    if (file.empty() || required.className.empty())
        return usage("a file and --class, or --screen, are needed");

    auto& files = engine::FileSource::instance();
    files.setRoot(root);
    files.setSearchPaths(kGameSearchPaths);
    // The game's atlas when none is named and it is there; a named one must load.
    if (atlases.empty() && files.exists(kGameAtlas))
        atlases.emplace_back(kGameAtlas);
    for (const auto& atlas : atlases) {
        if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile(atlas)) {
            std::fprintf(stderr, "layout_lint: cannot load the atlas %s\n", atlas.c_str());
            return kUsageError;
        }
    }
    const auto problems = engine::lintLayout(file, required);
    engine::AutoreleasePool::instance().drain();
    for (const auto& problem : problems)
        std::printf("%s: %s\n", file.c_str(), problem.c_str());
    if (!problems.empty())
        return EXIT_FAILURE;
    std::printf("%s: ok\n", file.c_str());
    return EXIT_SUCCESS;
}
