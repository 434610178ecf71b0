// A boot on the tile whose effect it cancels: the demonstration of the boots screen and of the
// won-boot overlay.
#pragma once

namespace engine {
class Node;
class TimelineAnimation;
class TimelinePart;
}  // namespace engine

// The picture of boot `bota` in `personagem`: the boot's own part, else the chosen character's
// foot; null without a character or either part. The boots screen's slots show it too.
engine::TimelinePart* parteDaBota(engine::TimelineAnimation* personagem, int bota);

// Builds the demonstration of boot `bota` into `lugar`: its tile, the glue for the glue boot,
// and the boot's picture copied from `personagem`'s part (or, when the animation lacks it, the
// chosen character's own foot). Without a character, or a picture for the boot, only the tile.
void montaDemonstracaoBota(engine::Node* lugar, int bota, engine::TimelineAnimation* personagem);
