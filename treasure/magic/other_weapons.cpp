#include "treasure/magic/magic.h"

namespace orv {

void RollOtherWeapon(Screen&, Random&) {}
void RollOtherWeapon(Screen&, Random&, WeaponRecord&) {}

}  // namespace orv
