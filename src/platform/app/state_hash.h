#pragma once
// The state hash (`--state-hash`): 64 bits over the simulation state, so two runs can be compared in one
// line. It covers the scene index, every object (path, active flag, world position and rotation, local
// scale, rigid-body and character velocities), every stored key and every state section marked
// DumpAndHash (the class-wide shared fields among them). Objects are taken in path order; floats by their
// bits, so the hash is exact, not approximate. Wall-clock values never enter it.
#include <cstdint>
#include <string>

#include "platform/core/engine.h"

namespace tg {

uint64_t StateHash(Engine& engine);

// "state_hash=<16 hex digits>"
std::string StateHashLine(Engine& engine);

}  // namespace tg
