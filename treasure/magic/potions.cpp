#include "treasure/magic/magic.h"

namespace orv {

void RollPotion(Screen&, Random&) {}

}  // namespace orv
