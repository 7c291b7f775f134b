#pragma once
// Moving animals to measure: the practice range with its own animals and slot keeper taken away and `count`
// moving ones placed over the valley in herds of nine, one herd to a 24 m square (so they stand as densely
// at 1,000 as at 10): in each a third walkers (the herd's own patrol loop), runners (shuttling between the
// herd's two safety points on the navmesh, running from the start) and roamers. Shared by the game's
// `--bench animals` suite and the benchmarks in bench/.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace game {

struct LivingRange {
    std::unique_ptr<tg::Engine> engine;       // null when the range did not load cleanly
    std::vector<tg::Ref<tg::GameObject>> animals;  // the placed ones
    std::vector<tg::Vector3> placedAt;        // where each stood after the warm-up
};

// Made headless on a bench engine and warmed up for `warmUpFrames` frames of `dt`.
LivingRange MakeLivingRange(int count, const std::string& contentDir = "", int warmUpFrames = 120,
                            float dt = 1.0f / 60.0f);

// How far the placed animals got from where they stood after the warm-up, in metres, on average (a shuttle
// may be back near where it was, so this shows they move, not how much).
double MeanDistanceMoved(const LivingRange& range);

}  // namespace game
