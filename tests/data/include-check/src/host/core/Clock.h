// A core header that reaches up into the scene and out into the game.
#pragma once

#include <cstdint>

#include "host/core/Log.h"
#include "host/scene/World.h"
#include "player/Player.h"
