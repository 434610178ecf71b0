// The fixture of screen tests: the game's search paths and atlas, a design area of any width,
// screens opened from their real layouts in a running scene, and taps on members by name.
#pragma once

#include <initializer_list>
#include <string>

#include "Telas/TelaLayout.h"
#include "support/headless_app.h"

namespace testing_support {

class ScreenTest : public HeadlessTest {
  protected:
    void SetUp() override;

    // The design area width × 960 on a frame of the same size, as the start-up would make it.
    void setDesignWidth(float width);
    // Runs a new empty scene with that tag and returns it.
    engine::Scene* runScene(int tag = engine::Node::kNoTag);
    // Loads the screen of the table and adds it at z 100 to a new running scene with that tag;
    // the screen, or null (a test failure) when its layout cannot be read.
    TelaLayout* openScreen(const TelaTabela& tabela, int sceneTag = engine::Node::kNoTag);

    // The topmost node visible in the running scene that its layout named so: a member name
    // ("_btn_play") or a button's handler name ("onPlayClicked"); null when none.
    engine::Node* member(const std::string& name) const;
    // A finger down and up at the centre of that node's world box, then one frame; a test
    // failure when nothing visible has that name.
    void tapMember(const std::string& name);
    // The same at the centre of a node's world box; a test failure for null.
    void tapNode(const engine::Node* node);
    // Down the tree by tags: {100, 102} is the child 102 of the child 100; null when missing.
    static engine::Node* findByTags(const engine::Node* from, std::initializer_list<int> tags);
    // The node's box in design units (engine::worldBox).
    static engine::Rect worldBox(const engine::Node* node);
};

}  // namespace testing_support
