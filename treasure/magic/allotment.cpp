#include "treasure/magic/magic.h"

namespace orv {

void RollMagicItems(Screen& out, Random&, bool, char, std::int16_t&, WeaponRecord&) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("                           Magical Treasures");
    out.endLine();
}

}  // namespace orv
