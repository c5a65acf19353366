// Anchors the interface's type information in one object file.
#include "weapons/InterFacePlayTriggerAttack.h"

namespace weapons {

InterFacePlayTriggerAttack::~InterFacePlayTriggerAttack() = default;

}  // namespace weapons
