#include "treasure/hoard/hoard.h"

namespace orv {

void RollJewelry(Screen& out, Random&, bool, std::int16_t, int) {
    out.clear();
    out.endLine();
    out.endLine();
    out.writeLine("                               Jewelry");
    out.endLine();
}

}  // namespace orv
