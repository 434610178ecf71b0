/*
 * Tests LayoutReader from end to end: a JSON layout is written into a temporary asset folder, read
 * back through a LoaderRegistry, and judged by the node tree, the callbacks made on the root and
 * the lines logged. Tela_Teste plays the screen that such a file names. It notes each callback in
 * a static list, because a read that fails returns no object that could be asked. The Layouts
 * fixture registers its loader and empties the list before each test. Good layouts come first,
 * then files refused as a whole, then files where just the bad field is dropped.
 */
#include "engine/layout_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/label.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "support/headless_app.h"
#include "support/temp_assets.h"

using namespace engine;

namespace {

// A screen as the game writes them: binds two members, knows one handler, keeps a record.
class Tela_Teste : public Layer,
                   public LayoutMemberBinder,
                   public LayoutHandlerResolver,
                   public LayoutLoadedListener {
  public:
    // Shared by all instances, since the reader creates the screen itself. It has to be cleared
    // before each read whose calls are to be checked.
    static std::vector<std::string> calls;
    // Not reset by the fixture, so it tells something only after a read that has recorded
    // "loaded".
    static NodeLoader* loadedBy;

    // The call is recorded before the target is looked at, so a call meant for another object
    // would still show up in the list. Returning true claims the name; false leaves it unbound,
    // which the reader does not log.
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
        calls.push_back("member " + name);
        if (target != this)
            return false;
        if (name == "_label_1") {
            // A node of another type leaves the field null while the name still counts as claimed,
            // so tests must check the field itself.
            _label_1 = dynamic_cast<Label*>(node);
            return true;
        }
        if (name == "_btn_play") {
            _btn_play = dynamic_cast<PushButton*>(node);
            return true;
        }
        return false;
    }
    // Records the value as text and claims nothing: "cor" with "azul" becomes "custom cor=azul".
    bool onAssignCustomProperty(Ref*, const std::string& name, const Value& value) override {
        calls.push_back("custom " + name + "=" + value.asString());
        return false;
    }
    // An empty result means the name is unknown here. The reader then asks
    // onResolveMenuItemHandler for the same name, which is why onNadaClicked appears twice in the
    // expected calls and onPlayClicked once. The handler captures a bare this, so it must not run
    // after the screen is gone.
    ControlHandler onResolveHandler(Ref* target, const std::string& name) override {
        calls.push_back("handler " + name);
        if (target == this && name == "onPlayClicked")
            return [this](Ref*, ControlEvent event) { played.push_back(event); };
        return {};
    }
    MenuItemHandler onResolveMenuItemHandler(Ref*, const std::string& name) override {
        calls.push_back("menu item " + name);
        return {};
    }
    // Plain "loaded" needs both conditions: the root handed over is this screen, and nothing has
    // attached it to a parent yet.
    void onNodeLoaded(Node* root, NodeLoader* loader) override {
        calls.push_back(root == this && !getParent() ? "loaded" : "loaded wrongly");
        loadedBy = loader;
    }

    // Owning references: the bound nodes stay alive even if they are taken out of the tree.
    RefPtr<Label> _label_1;
    RefPtr<PushButton> _btn_play;
    // Filled by the resolved handler, in the order the events arrive.
    std::vector<ControlEvent> played;
};

std::vector<std::string> Tela_Teste::calls;
NodeLoader* Tela_Teste::loadedBy = nullptr;

// Being a LayerLoader, it serves layouts of kind "layer"; naming its class on a sprite is one of
// the refused cases below.
class Tela_Teste_Loader : public LayerLoader {
  public:
    // The screen is autoreleased, so tests put the root in a RefPtr before they go on using it.
    Node* createNode() override { return createAutoreleased<Tela_Teste>(); }
};

class Layouts : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Labels measure with the game's font, which this root must hold too.
        ASSERT_TRUE(assets.copyGameAsset(Label::kDefaultFont));
        // The list is static and would otherwise still hold the calls of the test that ran before.
        Tela_Teste::calls.clear();
        loaders.registerLoader("Tela_Teste", createAutoreleased<Tela_Teste_Loader>());
    }

    // Each call overwrites the file of that name, so one test can read many layouts in a row under
    // the default path. The result is null when the layout is refused.
    Node* read(const std::string& json, const std::string& file = "Builder/Tela_Teste.ccbi") {
        assets.write(file, json);
        return LayoutReader(loaders).readFile(file);
    }

    // Runs the design area at a width, 960 high, as the start-up does.
    void designWidth(float width) {
        // Frame and design area get the same size, so their proportions match and NoBorder has
        // nothing to crop.
        director().setFrameSize(width, 960);
        director().setDesignResolutionSize(width, 960, ResolutionPolicy::NoBorder);
    }

    testing_support::TempAssets assets;
    LoaderRegistry loaders;
};

// Both buttons sit one level down, in the group tagged 100, which shows that members and handlers
// of deeper nodes are still offered to the root. The second button uses names that Tela_Teste does
// not know.
const char* const kScreen = R"({
  "kind": "layer", "class": "Tela_Teste",
  "children": [
    {"kind": "label", "member": "_label_1", "text": "Titulo", "custom": {"cor": "azul"}},
    {"kind": "node", "tag": 100, "children": [
      {"kind": "button", "member": "_btn_play", "preferredSize": [200, 80],
       "position": [270, 480],
       "handler": {"name": "onPlayClicked", "events": ["touchDown", "touchUpInside"]}},
      {"kind": "button", "member": "_btn_outro", "preferredSize": [10, 10],
       "handler": {"name": "onNadaClicked", "events": ["touchUpInside"]}}
    ]}
  ]
})";

}  // namespace

// The order matters to screens: a node's custom properties and handler are reported before its
// member, the nodes follow the file, and "loaded" comes last, when every member has been offered.
// The handler is resolved once although the button lists two events.
TEST_F(Layouts, CallsTheRootBackInDocumentOrderAndTheHandlersWork) {
    RefPtr<Node> root(read(kScreen));
    auto* screen = dynamic_cast<Tela_Teste*>(root.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Tela_Teste::calls, (std::vector<std::string>{
                                     "custom cor=azul", "member _label_1", "handler onPlayClicked",
                                     "member _btn_play", "handler onNadaClicked",
                                     "menu item onNadaClicked", "member _btn_outro", "loaded"}));
    EXPECT_EQ(Tela_Teste::loadedBy, loaders.getLoader("Tela_Teste"));
    ASSERT_TRUE(screen->_label_1);
    EXPECT_EQ(screen->_label_1->getString(), "Titulo");
    ASSERT_TRUE(screen->_btn_play);
    // Binding a button to the screen does not move it: its parent is still the group.
    EXPECT_EQ(screen->_btn_play->getParent(), screen->getChildByTag(100));
    // Names the screen does not know are neither errors nor bound.
    EXPECT_TRUE(logs.lines().empty());

    // The screen has to be in the running scene before it is tapped. The tap at (270, 480) hits
    // _btn_play's position and gives both listed events. The tap at (5, 5) must add nothing: a 200
    // x 80 button placed there reaches no lower than (70, 400), wherever its anchor lies within
    // it.
    Scene* scene = runEmptyScene();
    scene->addChild(screen);
    tap(270, 480);
    tap(5, 5);
    EXPECT_EQ(screen->played,
              (std::vector<ControlEvent>{ControlEvent::TouchDown, ControlEvent::TouchUpInside}));
}

TEST_F(Layouts, EachNodeKeepsTheNamesTheLayoutGaveIt) {
    RefPtr<Node> root(read(kScreen));
    ASSERT_TRUE(root);
    // Joins class, member and handler with bars, so a missing name shows as an empty slot:
    // "Tela_Teste||" has a class and nothing else.
    const auto names = [](const Node* node) {
        const LayoutNames& n = node->getLayoutNames();
        return n.className + "|" + n.member + "|" + n.handler;
    };
    EXPECT_EQ(names(root.get()), "Tela_Teste||");
    EXPECT_EQ(names(root->getChildren()[0]), "|_label_1|");
    Node* group = root->getChildByTag(100);
    EXPECT_EQ(names(group), "||");
    EXPECT_EQ(names(group->getChildren()[0]), "|_btn_play|onPlayClicked");
    // Kept whether or not the screen knows the names.
    EXPECT_EQ(names(group->getChildren()[1]), "|_btn_outro|onNadaClicked");

    // A root is never a member, so it is not named as one either.
    RefPtr<Node> member(read(R"({"kind": "node", "member": "_eu"})"));
    ASSERT_TRUE(member);
    EXPECT_TRUE(member->getLayoutNames().empty());
}

// Each expression is resolved against the parent's size. At width 480 the band gets position (240,
// 860) and size 480 x 240. Its child measures against the band, not the screen: "center+10" gives
// 250, "right-40" used as a size gives 440, and "50%" of the band's height gives 120.
TEST_F(Layouts, RelativePlacesFitEveryDesignWidth) {
    const char* const layout = R"({
      "kind": "layer",
      "children": [
        {"kind": "node", "tag": 1, "position": ["50%", "top-100"], "size": ["100%", "25%"],
         "children": [{"kind": "node", "tag": 2, "position": ["center+10", "bottom+20"],
                       "size": ["right-40", "50%"]}]},
        {"kind": "button", "tag": 3, "position": ["right-40", 80], "preferredSize": ["10%", 60],
         "title": {"text": "OK", "dimensions": ["50%", 0]}}
      ]
    })";
    // With two widths, a number that ignores the design width can match at one of them at most.
    for (const float width : {480.0f, 720.0f}) {
        SCOPED_TRACE(width);
        // Set before the read, because the root takes its size from the design area in force at
        // that moment.
        designWidth(width);
        RefPtr<Node> root(read(layout));
        ASSERT_TRUE(root);
        EXPECT_EQ(root->getContentSize(), Size(width, 960));
        Node* band = root->getChildByTag(1);
        EXPECT_EQ(band->getPosition(), Vec2(width / 2, 860));
        EXPECT_EQ(band->getContentSize(), Size(width, 240));
        Node* inner = band->getChildByTag(2);
        EXPECT_EQ(inner->getPosition(), Vec2(width / 2 + 10, 20));
        EXPECT_EQ(inner->getContentSize(), Size(width - 40, 120));
        auto* button = static_cast<PushButton*>(root->getChildByTag(3));
        EXPECT_EQ(button->getPosition(), Vec2(width - 40, 80));
        EXPECT_EQ(button->getContentSize(), Size(width / 10, 60));
        // The title's "50%" refers to the button, which is itself 10% of the screen: 480 gives a
        // button 48 wide and a title 24 wide.
        EXPECT_EQ(button->getTitleLabel()->getDimensions().width, width / 20);
    }
}

TEST_F(Layouts, ReadsEveryKindWithItsProperties) {
    // The cached frame is 40 x 30 and the picture file 64 x 32, so the sizes checked below tell
    // which of the two a node has used.
    auto* texture = Texture::create("Imagens/Game.png", {256, 256});
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, {0, 0, 40, 30}),
                                                "btn_select_azul0000");
    assets.writePngHeader("Builder/Imagens/Fundo.png", 64, 32);
    // Copies the default font to a second path. The label can then name a font that loads and yet
    // differs from the default, so getFontFile proves that the layout's choice was taken.
    std::ifstream font(assets.root() + "/" + Label::kDefaultFont, std::ios::binary);
    assets.write("fonts/Teste.ttf", std::string(std::istreambuf_iterator<char>(font), {}));
    // The fields vary their forms on purpose: scale as a pair and as one number, colors with and
    // without a fourth value, and button art from both the frame cache and a file.
    RefPtr<Node> root(read(R"({
      "kind": "layer",
      "children": [
        {"kind": "colorLayer", "tag": 55, "color": [0, 0, 0], "opacity": 100, "z": -1},
        {"kind": "gradientLayer", "tag": 2, "startColor": [255, 0, 0], "endColor": [0, 0, 255, 10],
         "vector": [1, 0]},
        {"kind": "sprite", "tag": 3, "file": "Builder/Imagens/Fundo.png", "anchor": [0, 1],
         "scale": [2, 3], "rotation": 45, "visible": false, "flipX": true, "name": "fundo"},
        {"kind": "sprite", "tag": 4, "frame": "btn_select_azul0000", "scale": 0.5, "color": [9, 8, 7]},
        {"kind": "label", "tag": 5, "text": "Olá\nmundo", "font": "fonts/Teste.ttf", "fontSize": 30,
         "dimensions": [300, 0], "hAlign": "center", "vAlign": "bottom", "textColor": [1, 2, 3, 4],
         "outline": {"color": [68, 51, 19, 200], "width": 3},
         "shadow": {"color": [68, 51, 19, 200], "offset": [3, -3]}},
        {"kind": "button", "tag": 6, "frames": {"normal": "btn_select_azul0000"},
         "files": {"disabled": "Builder/Imagens/Fundo.png"},
         "backgroundColors": {"disabled": [140, 140, 140]}, "enabled": false, "selected": true,
         "title": {"text": "Jogar", "fontSize": 20}}
      ]
    })"));
    ASSERT_TRUE(root);
    EXPECT_TRUE(logs.lines().empty());

    auto* dimmer = dynamic_cast<LayerColor*>(root->getChildByTag(55));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getOpacity(), 100);
    EXPECT_EQ(root->getChildren().front(), dimmer);

    auto* gradient = dynamic_cast<LayerGradient*>(root->getChildByTag(2));
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getStartColor(), (Color3B{255, 0, 0}));
    // The fourth number of endColor is split off as the end opacity, leaving a color of three
    // parts.
    EXPECT_EQ(gradient->getEndColor(), (Color3B{0, 0, 255}));
    EXPECT_EQ(gradient->getEndOpacity(), 10);
    EXPECT_EQ(gradient->getVector(), Vec2(1, 0));

    auto* picture = dynamic_cast<Sprite*>(root->getChildByTag(3));
    ASSERT_NE(picture, nullptr);
    // The content size is the picture's own and stays 64 x 32 under the scale of 2 by 3.
    EXPECT_EQ(picture->getContentSize(), Size(64, 32));
    EXPECT_EQ(picture->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(picture->getScaleX(), 2.0f);
    EXPECT_EQ(picture->getScaleY(), 3.0f);
    EXPECT_EQ(picture->getRotation(), 45.0f);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_TRUE(picture->isFlippedX());
    EXPECT_EQ(root->getChildByName("fundo"), picture);

    auto* framed = dynamic_cast<Sprite*>(root->getChildByTag(4));
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), Size(40, 30));
    EXPECT_EQ(framed->getScale(), 0.5f);
    EXPECT_EQ(framed->getColor(), (Color3B{9, 8, 7}));

    auto* label = dynamic_cast<Label*>(root->getChildByTag(5));
    ASSERT_NE(label, nullptr);
    // In the raw string the \n is a JSON escape that the parser turns into a line break; here the
    // compiler does the same.
    EXPECT_EQ(label->getString(), "Olá\nmundo");
    EXPECT_EQ(label->getFontFile(), "fonts/Teste.ttf");
    EXPECT_EQ(label->getFontSize(), 30.0f);
    EXPECT_EQ(label->getDimensions(), Size(300, 0));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
    EXPECT_EQ(label->getTextColor(), (Color4B{1, 2, 3, 4}));
    EXPECT_EQ(label->getOutlineWidth(), 3);
    EXPECT_EQ(label->getOutlineColor(), (Color4B{68, 51, 19, 200}));
    EXPECT_TRUE(label->hasShadow());
    EXPECT_EQ(label->getShadowOffset(), Vec2(3, -3));

    auto* button = dynamic_cast<PushButton*>(root->getChildByTag(6));
    ASSERT_NE(button, nullptr);
    // Without a preferredSize the button takes the normal frame's 40 x 30, although it is disabled
    // and its disabled picture is 64 x 32.
    EXPECT_EQ(button->getContentSize(), Size(40, 30));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->getBackgroundColorForState(ControlState::Disabled), (Color3B{140, 140, 140}));
    EXPECT_EQ(button->getBackgroundSpriteFrameForState(ControlState::Disabled)->getRect(),
              Rect(0, 0, 64, 32));
    // The layout gives no art for the highlighted state, so the normal frame is used for it.
    EXPECT_EQ(button->getBackgroundSpriteFrameForState(ControlState::Highlighted)->getRect(),
              Rect(0, 0, 40, 30));
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleLabel()->getString(), "Jogar");
}

TEST_F(Layouts, AMalformedFileGivesNoScreenAndOneLineSayingWhy) {
    // One node wrapped 40 times makes 41 levels, beyond the limit of 32.
    std::string deep = R"({"kind": "node"})";
    for (int i = 0; i < 40; ++i)
        deep = R"({"kind": "node", "children": [)" + deep + "]}";
    // The text in says is just a part of the expected line, so wording around it may change.
    struct Case {
        std::string json;
        const char* says;
    };
    // One fault per case, so that a single line can explain it. Where a path is expected it leads
    // to the faulty node: "/" is the root and "/children/0" its first child. "top-10" is well
    // formed but names the vertical axis in the horizontal slot, and "right--5" has one sign too
    // many.
    const Case cases[] = {
        {"{\"kind\": \"layer\",", "not JSON"},
        {"[1, 2]", "/: a node must be an object"},
        {"{\"tag\": 1}", "needs a \"kind\""},
        {R"({"kind": "layer", "children": [{"kind": "sprit"}]})",
         "/children/0: unknown kind \"sprit\""},
        {R"({"kind": "layer", "class": "Tela_Nenhuma"})", "no loader for the class"},
        {R"({"kind": "sprite", "class": "Tela_Teste"})", "\"Tela_Teste\" is not a sprite"},
        {R"({"kind": "node", "tag": "7"})", "\"tag\" must be a whole number"},
        {R"({"kind": "node", "visible": 1})", "\"visible\" must be true or false"},
        {R"({"kind": "node", "children": {}})", "\"children\" must be an array"},
        {R"({"kind": "node", "position": [1e9, 0]})", "\"position\" is out of range"},
        {R"({"kind": "node", "position": [1, 2, 3]})", "\"position\" must be an array of 2"},
        {R"({"kind": "node", "position": ["top-10", 0]})", "bad coordinate \"top-10\""},
        {R"({"kind": "node", "position": ["right--5", 0]})", "bad coordinate \"right--5\""},
        {R"({"kind": "node", "position": ["50%%", 0]})", "bad percentage"},
        {R"({"kind": "node", "opacity": 300})", "\"opacity\" is out of range"},
        {R"({"kind": "label", "fontSize": 0})", "\"fontSize\" is out of range"},
        {R"({"kind": "label", "hAlign": "middle"})", "\"hAlign\" must be left, center or right"},
        {R"({"kind": "button", "handler": {"name": "onPlayClicked"}})",
         "\"handler\" needs \"name\" and \"events\""},
        {R"({"kind": "button", "handler": {"name": "onPlayClicked", "events": ["tap"]}})",
         "no control event \"tap\""},
        {deep, "nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        logs.clear();
        Tela_Teste::calls.clear();
        EXPECT_EQ(read(c.json), nullptr);
        // Fatal on a mismatch, because the checks below index the first line.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains("Builder/Tela_Teste.ccbi")) << logs.lines()[0];
        EXPECT_TRUE(logs.contains(c.says)) << logs.lines()[0];
        // A refused layout must not reach the screen at all, not even the one that names
        // Tela_Teste as its class.
        EXPECT_TRUE(Tela_Teste::calls.empty());
    }

    logs.clear();
    // Nothing has written this file, so the read itself fails; that too gives null and a single
    // line.
    EXPECT_EQ(LayoutReader(loaders).readFile("Builder/Tela_Nenhuma.ccbi"), nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("Builder/Tela_Nenhuma.ccbi: cannot be read"));
}

// These faults cost a field, not the screen: all three children are built and "loaded" is still
// reported. The root's member name is dropped before the binder hears of it, so no "member _eu"
// call appears.
TEST_F(Layouts, BadOptionalFieldsAreLoggedAndSkipped) {
    RefPtr<Node> root(read(R"({
      "kind": "layer", "class": "Tela_Teste", "member": "_eu",
      "children": [
        {"kind": "sprite", "tag": 1, "frame": "Nada0000", "positon": [1, 2]},
        {"kind": "label", "tag": 2, "text": "x", "font": "fonts/Nenhuma.ttf", "frame": "a"},
        {"kind": "button", "tag": 3, "frames": {"pressed": "b"}, "preferredSize": ["right-600", 10]}
      ]
    })"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(Tela_Teste::calls, std::vector<std::string>{"loaded"});
    // Order is part of the check. Within a node, fields that are unknown or do not apply are
    // reported before bad values: "positon" precedes the missing frame although the file has it
    // second. The last line's -60 is 540 - 600, from "right-600" on a root 540 wide.
    const std::vector<std::string> expected = {
        "/: the root cannot be the member \"_eu\"; skipped",
        "/children/0: unknown field \"positon\"; skipped",
        "/children/0: no sprite frame \"Nada0000\"; skipped",
        "/children/1: \"frame\" does not apply to a label; skipped",
        "/children/1: no font \"fonts/Nenhuma.ttf\"; skipped",
        "/children/2: no button state \"pressed\"; skipped",
        "/children/2: \"preferredSize\" comes out negative (-60 x 10); skipped",
    };
    // Fatal on a mismatch, so the loop cannot index past the captured lines.
    ASSERT_EQ(logs.lines().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(logs.lines()[i],
                  "[warning] LayoutReader: Builder/Tela_Teste.ccbi: " + expected[i]);
}
