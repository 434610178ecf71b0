// A track's worth of moving tiles for the engine's benchmarks: `count` nodes of a tile's size,
// five a row, each running a looping move and a looping fade.
#pragma once

#include "engine/action.h"
#include "engine/node.h"

inline engine::Node* movingTiles(int count) {
    using namespace engine;
    Node* track = Node::create();
    track->setContentSize({477.5f, 960.0f});
    for (int i = 0; i < count; ++i) {
        Node* tile = Node::create();
        tile->setContentSize({95.5f, 110.0f});
        tile->setPosition(static_cast<float>(i % 5) * 95.5f, static_cast<float>(i / 5) * 81.0f);
        track->addChild(tile, i / 5);
        tile->runAction(
            repeatForever(sequence({moveBy(0.5f, {0.0f, -50.0f}), moveBy(0.5f, {0.0f, 50.0f})})));
        tile->runAction(repeatForever(sequence({fadeTo(0.7f, 40), fadeTo(0.7f, 255)})));
    }
    return track;
}
