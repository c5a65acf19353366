// A folder the floors do not know.
#pragma once
