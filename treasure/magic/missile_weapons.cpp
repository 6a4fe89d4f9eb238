#include "treasure/magic/magic.h"

namespace orv {

void RollMissileWeapon(Screen&, Random&) {}
void RollMissileWeapon(Screen&, Random&, WeaponRecord&) {}

}  // namespace orv
