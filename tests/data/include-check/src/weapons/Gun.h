// A gun reaching up to the player, who is built on the guns.
#pragma once

#include "host/scene/World.h"
#include "player/Player.h"
#include "weapons/Gun.h"
