// Anchors the interface's type information in one object file.
#include "objects/InterFacePlayTriggerAttack.h"

namespace objects {

InterFacePlayTriggerAttack::~InterFacePlayTriggerAttack() = default;

}  // namespace objects
