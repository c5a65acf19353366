// A view header climbing out of src/ with "..".
#pragma once

#include "../core/Log.h"
#include "host/physics/Body.h"
