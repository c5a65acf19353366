// An arena reaching sideways into the bosses, on the same floor.
#pragma once

#include "bosses/Boss.h"
#include "level/Level.h"
