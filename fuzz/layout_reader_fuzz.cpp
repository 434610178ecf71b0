// Feeds arbitrary bytes to the layout reader as a screen's layout: it must neither crash nor
// leak, and whatever tree it gives must bind, draw and go away again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/layer.h"
#include "engine/layout_reader.h"
#include "engine/log.h"

namespace {

// Keeps what the layout binds, as a screen does, and answers every handler.
class FuzzScreen : public engine::Layer,
                   public engine::LayoutMemberBinder,
                   public engine::LayoutHandlerResolver,
                   public engine::LayoutLoadedListener {
  public:
    bool onAssignMember(engine::Ref*, const std::string&, engine::Node* node) override {
        members.emplace_back(node);
        return true;
    }
    engine::ControlHandler onResolveHandler(engine::Ref*, const std::string&) override {
        return [](engine::Ref*, engine::ControlEvent) {};
    }
    void onNodeLoaded(engine::Node* root, engine::NodeLoader*) override {
        if (root != this || getParent())
            std::abort();
    }

    std::vector<engine::RefPtr<engine::Node>> members;
};

class FuzzScreenLoader : public engine::LayerLoader {
  public:
    engine::Node* createNode() override { return engine::createAutoreleased<FuzzScreen>(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LoaderRegistry* loaders = [] {
        engine::setLogSink([](std::string_view) {});
        auto* registry = new engine::LoaderRegistry();
        registry->registerLoader("Tela_Fuzz", engine::createAutoreleased<FuzzScreenLoader>());
        return registry;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (engine::Node* root =
            engine::LayoutReader(*loaders).readText(text, "Builder/Tela_Fuzz.ccbi")) {
        engine::DrawList list;
        root->visit(list, {});
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
