// The application reaching sideways into audio.
#pragma once

#include "host/audio/Audio.h"
#include "host/scene/World.h"
