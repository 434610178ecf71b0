// Every layout under assets/Builder against its screen's table, at the design widths the
// game must fit. A screen joins by adding its table to Classes/Telas/RegistroTelas.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "Telas/RegistroTelas.h"
#include "engine/label.h"
#include "engine/layout_lint.h"
#include "engine/node_query.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "support/screen_test.h"

namespace {

constexpr float kDesignHeight = 960.0f;
// Less than half a unit cannot be seen.
constexpr float kTolerance = 0.5f;
// Only panels with these tags are compared with _mascara in the stacking check.
constexpr int kPanelTags[] = {kTagPainel, kTagPainel2, kTagPainel3};

// The wording is compared letter for letter by the LayoutChecks tests below, so a change here must
// be made in their expected strings too.
std::string describe(const engine::Node* node) {
    const engine::LayoutNames& names = node->getLayoutNames();
    std::string text = engine::layoutKindName(engine::layoutKindOf(node));
    if (!names.member.empty())
        text += " " + names.member;
    if (!names.handler.empty())
        text += " calling " + names.handler;
    if (node->getTag() != engine::Node::kNoTag)
        text += " tagged " + std::to_string(node->getTag());
    return text;
}

// How a subtree is checked. A scene's scenery may run past the edges (backgrounds made for
// the widest screen, clouds, the track), so there only what a player reads or taps must be on
// the screen; in an overlay everything must. `dx` moves what is checked sideways: a panel that
// slides in is checked where it ends.
struct OnScreen {
    float width;
    bool readAndTappedOnly;
    float dx = 0;
};

// The kind of node decides this, not its name or tag: in a scene only labels and buttons count,
// and a plain node or sprite may lie anywhere.
bool mustBeOnScreen(const engine::Node* node, const OnScreen& check) {
    if (!check.readAndTappedOnly)
        return true;
    const engine::LayoutKind kind = engine::layoutKindOf(node);
    return kind == engine::LayoutKind::Label || kind == engine::LayoutKind::Button;
}

void checkOnScreen(const engine::Node* node, const OnScreen& check,
                   std::vector<std::string>& problems) {
    // A hidden node hides its whole subtree, so its children are not visited either.
    if (!node->isVisible())
        return;
    const engine::Size& size = node->getContentSize();
    // A node without area is not reported itself, but the walk still goes on to its children. That
    // is how a bare grouping node passes while its contents are checked.
    if (size.width > 0 && size.height > 0 && mustBeOnScreen(node, check)) {
        engine::Rect box = engine::worldBox(node);
        box.origin.x += check.dx;
        // Each edge has the tolerance to itself: at width 480 a right edge at 480.5 passes and one
        // at 481 fails.
        if (box.origin.x < -kTolerance || box.origin.y < -kTolerance ||
            box.origin.x + box.size.width > check.width + kTolerance ||
            box.origin.y + box.size.height > kDesignHeight + kTolerance) {
            // The position printed is the one after the sideways shift, so for a sliding panel it
            // tells where the part ends up, not where the layout puts it.
            problems.push_back(engine::format(
                "the %s runs off the screen: (%g, %g) %g x %g", describe(node).c_str(),
                static_cast<double>(box.origin.x), static_cast<double>(box.origin.y),
                static_cast<double>(box.size.width), static_cast<double>(box.size.height)));
        }
    }
    // What a scroll view holds may lie outside it: the view shows it by scrolling.
    if (dynamic_cast<const engine::ScrollView*>(node))
        return;
    for (const engine::Node* child : node->getChildren())
        checkOnScreen(child, check, problems);
}

void checkScreenOnScreen(const TelaLayout& screen, float width,
                         std::vector<std::string>& problems) {
    const TelaTabela& tabela = screen.getTabela();
    // The walk starts at the children, so the box of the screen node itself is never tested. Each
    // child gets its own check, which keeps the shift of one panel from leaking into the next.
    for (const engine::Node* child : screen.getChildren()) {
        OnScreen check{width, tabela.tipo == TipoTela::Cena};
        const auto& slides = tabela.deslizam;
        if (std::find(slides.begin(), slides.end(), child->getTag()) != slides.end()) {
            const engine::Rect box = engine::worldBox(child);
            // The shift brings the centre of the panel to the middle of the screen, and the whole
            // subtree shares it. At width 480 a panel without size at x = 480 gets 240 - 480 =
            // -240, so a part centred on x = 720 is checked at 480. Only direct children of the
            // screen are looked up among the sliding tags.
            check.dx = width / 2 - (box.origin.x + box.size.width / 2);
        }
        checkOnScreen(child, check, problems);
    }
}

void checkMascara(const TelaLayout& screen, float width, std::vector<std::string>& problems) {
    const engine::Node* mascara = screen.getMembro("_mascara");
    if (!mascara) {
        problems.push_back("an overlay needs its _mascara button");
        return;
    }
    // The stacking check below compares places in the screen's own list of children, which means
    // nothing for a node held by another parent.
    if (mascara->getParent() != &screen) {
        problems.push_back("_mascara is not a child of the screen");
        return;
    }
    const engine::Rect box = engine::worldBox(mascara);
    // This is the reverse of the test for other nodes: the box has to reach every edge and may go
    // beyond. A height of 900 centred on 480 spans 30 to 930 and falls short at both ends.
    if (box.origin.x > kTolerance || box.origin.y > kTolerance ||
        box.origin.x + box.size.width < width - kTolerance ||
        box.origin.y + box.size.height < kDesignHeight - kTolerance) {
        problems.push_back("_mascara does not cover the whole screen");
    }
    const auto& children = screen.getChildren();
    const auto at = [&](const engine::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    // A panel the screen does not have is skipped. One that comes earlier among the children than
    // _mascara is reported as lying below it.
    for (const int tag : kPanelTags) {
        const engine::Node* panel = screen.getChildByTag(tag);
        if (panel && at(panel) < at(mascara))
            problems.push_back(engine::format("the panel tagged %d lies below _mascara", tag));
    }
}

// What the reader cannot see in a screen laid out at one width.
std::vector<std::string> layoutProblems(const TelaLayout& screen, float width) {
    // Problems are gathered instead of failing at once, so the tests below can compare the full
    // list. Those of _mascara come first, then those of the nodes in the order they are walked.
    std::vector<std::string> problems;
    if (screen.getTabela().tipo == TipoTela::Overlay)
        checkMascara(screen, width, problems);
    checkScreenOnScreen(screen, width, problems);
    return problems;
}

class LayoutsLint : public testing_support::ScreenTest,
                    public testing::WithParamInterface<TabelaDeTela> {};

TEST_P(LayoutsLint, FitsItsScreenAtEveryWidth) {
    // The parameter is a function that returns the table, hence the second pair of brackets.
    const TelaTabela& tabela = GetParam()();
    for (const std::string& problem :
         engine::lintLayout(tabela.arquivo(), requisitosDaTela(tabela))) {
        ADD_FAILURE() << tabela.arquivo() << ": " << problem;
    }
    for (const float width : engine::kLintDesignWidths) {
        SCOPED_TRACE(testing::Message() << tabela.arquivo() << " at width " << width);
        // The width is set before the layout is loaded, and the layout is loaded afresh in every
        // pass, so each one is laid out for the width it is checked at.
        setDesignWidth(width);
        engine::RefPtr<engine::Node> node(tabela.carrega());
        const auto* screen = dynamic_cast<const TelaLayout*>(node.get());
        // A load that fails or gives another type ends the test here, since there is nothing to
        // check; the problems found further down are all reported without stopping.
        ASSERT_TRUE(screen);
        for (const std::string& problem : layoutProblems(*screen, width))
            ADD_FAILURE() << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Telas, LayoutsLint, testing::ValuesIn(telasComLayout()),
                         [](const testing::TestParamInfo<TabelaDeTela>& tela) {
                             // The class name becomes part of the test name, so it has to be
                             // unique among the tables and made of characters googletest accepts.
                             return std::string(tela.param().classe);
                         });

TEST(LayoutsLintFiles, EveryLayoutBelongsToARegisteredScreen) {
    // Without the environment variable the folder is looked up relative to the working directory
    // of the test run.
    const char* assets = std::getenv("HEXHOP_ASSETS");
    const std::filesystem::path folder =
        std::filesystem::path(assets ? assets : "assets") / "Builder";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".ccbi")
            files.insert(entry.path().stem().string());
    }
    for (TabelaDeTela tabela : telasComLayout()) {
        // Erasing answers 1 only when the file was still in the set, so a second table with the
        // same class name fails as well as a missing file. What is left after the loop has no
        // table.
        EXPECT_EQ(files.erase(tabela().classe), 1u) << tabela().arquivo() << " is missing";
    }
    for (const std::string& file : files)
        ADD_FAILURE() << "Builder/" << file << ".ccbi belongs to no registered screen";
}

// The checks themselves, on an overlay built in code.
class Tela_Checada : public TelaLayout {
  public:
    static const TelaTabela& tabela() {
        // The tables are static because the table is handed out by reference, to the base
        // constructor among others, and must outlive the call.
        static constexpr TelaMembro kMembros[] = {membro<&Tela_Checada::_mascara>("_mascara")};
        // Only the second panel tag slides, so a case turns sliding on or off just by the tag it
        // gives its panel.
        static constexpr int kDeslizam[] = {kTagPainel2};
        static constexpr TelaTabela kTabela{"Tela_Checada", TipoTela::Overlay, kMembros, {}, {},
                                            nullptr,        kDeslizam};
        return kTabela;
    }
    Tela_Checada() : TelaLayout(tabela()) {}

    engine::PushButton* _mascara = nullptr;
};

TEST(LayoutChecks, CatchAMascaraAboveOrShortOfThePanelAndNodesOffTheScreen) {
    // A sliding panel waits one screen to the right of where it ends, in the middle.
    const struct {
        const char* name;
        bool mascaraFirst;
        float mascaraHeight;
        bool slides;
        // This is the centre of the part within its panel. At x = 470 a part 40 wide spans 450 to
        // 490 and passes the right edge of 480; at x = 240 it fits unless the panel adds a shift
        // of its own.
        engine::Vec2 partAt;
        std::vector<std::string> problems;
    } cases[] = {
        {"a good overlay", true, 960, false, {240, 480}, {}},
        {"a mascara above the panel",
         false,
         960,
         false,
         {240, 480},
         {"the panel tagged 100 lies below _mascara"}},
        {"a mascara short of the screen",
         true,
         900,
         false,
         {240, 480},
         {"_mascara does not cover the whole screen"}},
        {"a part past the right edge",
         true,
         960,
         false,
         {470, 480},
         {"the node tagged 7 runs off the screen: (450, 470) 40 x 20"}},
        {"a sliding panel that fits in the middle", true, 960, true, {0, 480}, {}},
        {"a sliding panel too wide for the middle",
         true,
         960,
         true,
         {240, 480},
         {"the node tagged 7 runs off the screen: (460, 470) 40 x 20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<Tela_Checada> screen(engine::createAutoreleased<Tela_Checada>());
        screen->setContentSize({480, 960});
        auto* mascara = engine::PushButton::create();
        mascara->setPreferredSize({480, c.mascaraHeight});
        mascara->setPosition(240, 480);
        auto* panel = engine::Node::create();
        auto* part = engine::Node::create();
        // The part has a size and the panel has none, so only the part can be reported as off the
        // screen.
        part->setContentSize({40, 20});
        part->setAnchorPoint({0.5f, 0.5f});
        part->setPosition(c.partAt);
        panel->addChild(part, 0, 7);
        // The order of the two addChild calls is what the stacking check reads, so _mascara goes
        // in either before or after the panel.
        if (c.mascaraFirst)
            screen->addChild(mascara);
        if (c.slides)
            panel->setPosition(480, 0);
        screen->addChild(panel, 0, c.slides ? kTagPainel2 : kTagPainel);
        if (!c.mascaraFirst)
            screen->addChild(mascara);
        // The member is assigned by hand, as no layout file is loaded here. Without it getMembro
        // would find no _mascara, and every case would report that instead.
        screen->onAssignMember(screen.get(), "_mascara", mascara);
        // The whole list is compared, so an extra problem fails a case just as a missing one does.
        EXPECT_EQ(layoutProblems(*screen, 480), c.problems);
    }
}

// A scene's scenery may run off the screen; what a player reads or taps may not.
class Tela_Cena_Checada : public TelaLayout {
  public:
    static const TelaTabela& tabela() {
        // As a Cena it is not asked for a _mascara, and its table names no sliding tags, so its
        // children are checked where they stand.
        static constexpr TelaTabela kTabela{
            "Tela_Cena_Checada", TipoTela::Cena, {}, {}, {}, nullptr};
        return kTabela;
    }
    Tela_Cena_Checada() : TelaLayout(tabela()) {}
};

TEST(LayoutChecks, LetAScenesSceneryRunOffButNotItsLabelsAndButtons) {
    engine::RefPtr<Tela_Cena_Checada> screen(engine::createAutoreleased<Tela_Cena_Checada>());
    auto* background = engine::Sprite::create();
    background->setContentSize({720, 960});
    // The background spans -120 to 600 and leaves the screen on both sides, yet must not appear in
    // the result, because it is a sprite.
    background->setPosition(240, 480);
    screen->addChild(background);
    auto* label = engine::Label::create("", engine::Label::kDefaultFont, 24);
    label->setContentSize({100, 20});
    // Centred on -10 with a width of 100, the label spans -60 to 40 and passes the left edge; the
    // button, centred on 470, spans 420 to 520 and passes the right one.
    label->setPosition(-10, 900);
    screen->addChild(label, 0, 3);
    auto* button = engine::PushButton::create();
    button->setPreferredSize({100, 100});
    button->setPosition(470, 50);
    screen->addChild(button, 0, 4);
    EXPECT_EQ(layoutProblems(*screen, 480),
              (std::vector<std::string>{
                  "the label tagged 3 runs off the screen: (-60, 890) 100 x 20",
                  "the button tagged 4 runs off the screen: (420, 0) 100 x 100",
              }));
}

}  // namespace
