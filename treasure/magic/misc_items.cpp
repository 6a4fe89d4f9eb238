#include "treasure/magic/magic.h"

namespace orv {

void RollMiscItem(Screen&, Random&) {}

}  // namespace orv
