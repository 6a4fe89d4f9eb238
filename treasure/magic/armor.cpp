#include "treasure/magic/magic.h"

namespace orv {

void RollArmor(Screen&, Random&) {}

}  // namespace orv
