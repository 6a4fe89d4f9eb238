#include "treasure/magic/magic.h"

namespace orv {

void RollScroll(Screen&, Random&, std::int16_t&) {}

}  // namespace orv
