#include "treasure/magic/magic.h"

namespace orv {

void RollMagicUserSpell(Screen&, Random&, std::int16_t) {}
void RollClericSpell(Screen&, Random&, std::int16_t) {}
void RollDruidSpell(Screen&, Random&, std::int16_t) {}

}  // namespace orv
