// Magic rings: the rest of a line that begins "ring of ". A ring of delusion
// names a false ring, which may itself be a delusion.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/magic/ring_table.h"
#include "treasure/tables/roll_tables.h"

namespace orv {
namespace {

using namespace ring_table;

// Adds "delusion - " for every delusion rolled and returns the first ring
// that is not one. The load makes sure a table has such a ring.
const RingRow& RollPastDelusions(RollContext& context, std::string& line) {
    for (;;) {
        const RingRow& ring = RollOn(context.random, context.tables.rings);
        if (ring.kind != RingKind::kDelusion) {
            return ring;
        }
        context.addShown(line, ring.text);
    }
}

// The number in a ring of wishes' text, "(2)".
std::optional<int> WishesIn(std::string_view text) {
    const std::size_t digits = text.find_first_of("0123456789");
    if (digits == std::string_view::npos) {
        return std::nullopt;
    }
    int wishes = 0;
    std::from_chars(text.data() + digits, text.data() + text.size(), wishes);
    return wishes;
}

}  // namespace

void RollRing(RollContext& context, MagicEntry& item) {
    std::string& line = item.lines.back();
    const RingRow& ring = RollPastDelusions(context, line);
    switch (ring.kind) {
        case RingKind::kElemental:
            context.addShown(line, RollText(context.random, context.tables.ringElements));
            context.addShown(line, ring.text);
            break;
        case RingKind::kWishes: {
            context.addShown(line, ring.text);
            const std::size_t start = line.size();
            context.addShown(line, RollText(context.random, context.tables.ringWishes));
            item.wishes = WishesIn(std::string_view(line).substr(start));
            break;
        }
        case RingKind::kPlain:
        case RingKind::kDelusion:
            context.addShown(line, ring.text);
            break;
    }
}

}  // namespace orv
