#include "treasure/magic/magic.h"

namespace orv {

void RollSword(Screen&, Random&) {}
void RollSword(Screen&, Random&, WeaponRecord&) {}

}  // namespace orv
