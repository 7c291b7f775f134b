#pragma once
// bad: lower layers never include higher ones or game code.
#include "platform/app/engine_setup.h"
#include "platform/render/camera.h"
#include "shared/state.h"
#include "../core/log.h"
