#include "treasure/magic/magic.h"

namespace orv {

WeaponSpecial RollWeaponSpecial(Random&, bool, bool) { return {}; }

}  // namespace orv
