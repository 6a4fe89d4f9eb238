// The gem list: every gem is sorted into a value class, then into a kind of
// its class; the gems of one kind share one line, one size, one purity and
// one value. Four rare special gems follow the ordinary kinds.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "treasure/hoard/gem_tables.h"
#include "treasure/hoard/hoard.h"
#include "treasure/menus/pauses.h"
#include "treasure/record/hoard_record.h"
#include "treasure/tables.h"

namespace orv {

namespace {

using namespace gem_tables;

// One size or purity roll: both use the same roll and the same effects.
struct VariationRow {
    int low;
    int high;
    std::string_view sizeText;
    std::string_view purityText;
    double factor;
    bool rounded;  // the smallest two steps drop the fraction at once
};

constexpr std::array<VariationRow, 7> kVariationTable{{
    {1, 1, "very small ", "very poor ", 1.0 / 8, true},
    {2, 3, "small ", "poor ", 1.0 / 4, true},
    {4, 5, "fairly small ", "fairly poor ", 1.0 / 2, false},
    {6, 7, "fairly large ", "fairly good ", 2.0, false},
    {8, 9, "large ", "good ", 4.0, false},
    {10, 10, "very large ", "very good ", 8.0, false},
    {11, 15, "", "", 1.0, false},
}};
static_assert(CoversRange(kVariationTable, 1, 15));

constexpr std::int16_t kLinesBeforePause = 16;

using GroupCounts = std::array<std::int16_t, kClassGroups + 1>;
using LineCounts = std::array<std::int16_t, kGemLines.size()>;

const VariationRow& RollVariation(Random& random, double& value) {
    const VariationRow& row = RollOn(random, kVariationTable);
    value *= row.factor;
    if (row.rounded) {
        value = std::round(value);  // halves away from zero
    }
    return row;
}

void AddSpecialGem(Random& random, GroupCounts& groups, LineCounts& lines) {
    if (RollOn(random, kSpecialTable).tristal) {
        ++groups[kTristalGroup];
    } else {
        ++lines[kStarstone];
    }
}

void ClassifyGems(Random& random, bool belowLevel9, std::int16_t gemCount, GroupCounts& groups,
                  LineCounts& lines) {
    for (std::int16_t gem = 0; gem < gemCount; ++gem) {
        const int roll = PercentRoll(random) - (belowLevel9 ? 10 : 0);
        const std::size_t group = LookUp(kClassTable, roll).group;
        if (group == kSpecialGem) {
            AddSpecialGem(random, groups, lines);
        } else {
            ++groups[group];
        }
    }
}

template <std::size_t N>
void ResolveKinds(Random& random, const std::array<KindRow, N>& kinds, std::int16_t gems,
                  LineCounts& lines) {
    for (std::int16_t gem = 0; gem < gems; ++gem) {
        ++lines[RollOn(random, kinds).line];
    }
}

void ResolveAllKinds(Random& random, const GroupCounts& groups, LineCounts& lines) {
    ResolveKinds(random, kClass1Kinds, groups[0], lines);
    ResolveKinds(random, kClass2Kinds, groups[1], lines);
    ResolveKinds(random, kClass3Kinds, groups[2], lines);
    ResolveKinds(random, kClass4Kinds, groups[3], lines);
    ResolveKinds(random, kClass5Kinds, groups[4], lines);
    ResolveKinds(random, kClass6Kinds, groups[5], lines);
    ResolveKinds(random, kClass7Kinds, groups[6], lines);
    ResolveKinds(random, kTristalColours, groups[kTristalGroup], lines);
}

// Rounded, halves away from zero, right-aligned in at least two columns.
std::string ValueField(double value) {
    std::string text = std::to_string(std::lround(value));
    if (text.size() < 2) {
        text.insert(0, 2 - text.size(), ' ');
    }
    return text;
}

void PrepareLine(Random& random, const GemLine& line, bool varySize, bool varyPurity,
                 GemWork& work) {
    work.value = line.baseValue;
    if (line.randomSpan > 0) {
        work.value += random.uniform(line.randomSpan);
    }
    work.sizeText.clear();
    work.purityText.clear();
    if (varySize) {
        VaryGemSize(random, work.value, work.sizeText);
    }
    if (varyPurity) {
        VaryGemPurity(random, work.value, work.purityText);
    }
}

// The gem line as data: the words without their trailing blank, the value
// of one gem as shown.
GemEntry RecordedGem(const GemLine& line, std::int16_t count, const GemWork& work) {
    const bool tristal = line.joiner == kTristals;
    const auto trimmed = [](const std::string& word) {
        return word.empty() ? word : word.substr(0, word.size() - 1);
    };
    return GemEntry{count, std::string(line.name) + (tristal ? " tristal" : ""),
                    trimmed(work.sizeText), trimmed(work.purityText),
                    std::lround(work.value) * (line.unit == kHundreds ? 100 : 1)};
}

void WriteGemLine(Screen& out, const GemLine& line, std::int16_t count, const GemWork& work) {
    out.write(static_cast<long>(count));
    out.write(" ");
    out.write(work.sizeText);
    out.write(work.purityText);
    out.write(line.name);
    out.write(line.joiner);
    out.write(ValueField(work.value));
    out.writeLine(line.unit);
}

}  // namespace

// A roll of 11 to 15 has no word and leaves the text as it was.
void VaryGemSize(Random& random, double& value, std::string& sizeText) {
    const VariationRow& row = RollVariation(random, value);
    if (!row.sizeText.empty()) {
        sizeText = row.sizeText;
    }
}

void VaryGemPurity(Random& random, double& value, std::string& purityText) {
    const VariationRow& row = RollVariation(random, value);
    if (!row.purityText.empty()) {
        purityText = row.purityText;
    }
}

void RollGems(Screen& out, Random& random, bool varySize, bool varyPurity, bool belowLevel9,
              std::int16_t gemCount, GemWork& work, int menuColour, HoardRecord* record) {
    GroupCounts groups{};
    LineCounts lines{};
    ClassifyGems(random, belowLevel9, gemCount, groups, lines);
    ResolveAllKinds(random, groups, lines);

    out.endLine();
    std::int16_t printed = 0;
    for (std::size_t i = 0; i < kGemLines.size(); ++i) {
        // Every line draws its value and variations, present or not.
        PrepareLine(random, kGemLines[i], varySize, varyPurity, work);
        if (lines[i] <= 0) {
            continue;
        }
        WriteGemLine(out, kGemLines[i], lines[i], work);
        if (record != nullptr) {
            record->gems.push_back(RecordedGem(kGemLines[i], lines[i], work));
        }
        if (++printed == kLinesBeforePause) {
            MorePause(out, menuColour);
        }
    }
}

}  // namespace orv
