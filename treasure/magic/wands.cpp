#include "treasure/magic/magic.h"

namespace orv {

void RollWandStaffRod(Screen&, Random&) {}

}  // namespace orv
