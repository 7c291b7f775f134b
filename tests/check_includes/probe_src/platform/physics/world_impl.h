#pragma once
// good: engine modules may include their libraries and the layers below.
#include <btBulletDynamicsCommon.h>
#include "platform/core/log.h"
