#include "treasure/hoard/hoard.h"

namespace orv {

void RollSpecialTreasures(Screen& out, Random&, std::int16_t) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("                          Special Treasures");
    out.endLine();
}

}  // namespace orv
