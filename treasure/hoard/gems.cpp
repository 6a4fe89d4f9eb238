#include "treasure/hoard/hoard.h"

namespace orv {

void VaryGemSize(Random&, double&, std::string&) {}
void VaryGemPurity(Random&, double&, std::string&) {}
void RollGems(Screen& out, Random&, bool, bool, bool, std::int16_t, GemWork&, int) {
    out.endLine();
}

}  // namespace orv
