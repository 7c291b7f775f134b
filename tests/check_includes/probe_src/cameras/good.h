#pragma once
// good: a new game folder, standard headers, clean platform headers, game headers.
#include <vector>
  #  include<cmath>
#include "platform/core/log.h"  // the log
#include "shared/state.h"
// #include <SDL.h>
