#pragma once
// bad: every spelling of a library, system or leaking header.
#include <SDL.h>
#include <SDL2/SDL.h>
#include "SDL.h"
#include <AL/al.h>
#include <sqlite3.h>
#include <stb_image.h>
  #  include<btBulletDynamicsCommon.h>
#include <LinearMath/btVector3.h>
#include <Recast.h>
#include <epoxy/gl.h>
#include <GL/gl.h>
#include <unistd.h>
#include "../platform/physics/world_impl.h"
#include "platform/physics/world_impl.h"
#include LIBRARY_HEADER
