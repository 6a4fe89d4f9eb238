#include "treasure/magic/magic.h"

namespace orv {

void RollRing(Screen&, Random&) {}

}  // namespace orv
