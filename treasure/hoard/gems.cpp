// The gem list: every gem is sorted into a value class, then into a kind of
// its class; the gems of one kind share one line, one size, one purity and
// one value. The special gems follow the ordinary kinds: the starstone and
// the tristals by colour.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "treasure/hoard/gem_tables.h"
#include "treasure/hoard/hoard.h"
#include "treasure/tables/roll_tables.h"

namespace orv {

namespace {

using namespace gem_tables;

// One line of the listing: a kind of a class, the starstone or a tristal
// colour. Its value is its base plus, for the special gems, a uniform draw
// 0..span-1; tristals count hundreds of gold pieces.
struct GemLine {
    std::string_view name;
    std::string_view joiner;  // between the name and the value
    int baseValue;
    int randomSpan;  // 0: no draw
    std::string_view unit;
};

// The gems of each line, counted while they are sorted. The lines stand in
// listing order: the kinds of classes 1 to 7, the starstone, the tristals.
class GemCounts {
  public:
    explicit GemCounts(const RollTables& tables) : tables_(tables) {
        std::size_t first = 0;
        for (std::size_t group = 0; group < kClassGroups; ++group) {
            firstLine_[group] = first;
            first += tables.gemKinds[group].size();
        }
        starstoneLine_ = first;
        firstLine_[kTristalGroup] = first + 1;
        counts_.assign(first + 1 + tables.tristalColours.size(), 0);
    }

    void addKindOf(std::size_t group, std::size_t row) { ++counts_[firstLine_[group] + row]; }
    void addStarstone() { ++counts_[starstoneLine_]; }

    std::size_t lines() const { return counts_.size(); }
    std::int16_t count(std::size_t line) const { return counts_[line]; }

    GemLine line(std::size_t line) const {
        if (line < starstoneLine_) {
            std::size_t group = 0;
            while (line >= firstLine_[group] + tables_.gemKinds[group].size()) {
                ++group;
            }
            const GemKindRow& kind = tables_.gemKinds[group][line - firstLine_[group]];
            return GemLine{kind.text, kGems, kind.baseValue, 0, kGold};
        }
        if (line == starstoneLine_) {
            return GemLine{kStarstone, kGems, kSpecialGemBase, kStarstoneSpan, kGold};
        }
        return GemLine{tables_.tristalColours[line - firstLine_[kTristalGroup]].text, kTristals,
                       kSpecialGemBase, kTristalSpan, kHundreds};
    }

  private:
    const RollTables& tables_;
    std::array<std::size_t, kClassGroups + 1> firstLine_{};
    std::size_t starstoneLine_ = 0;
    std::vector<std::int16_t> counts_;
};

using GroupCounts = std::array<std::int16_t, kClassGroups + 1>;

const VariationRow& RollVariation(Random& random, Table<VariationRow> table, double& value) {
    const VariationRow& row = RollOn(random, table);
    value *= row.factor;
    if (row.rounded) {
        value = std::round(value);  // halves away from zero
    }
    return row;
}

void AddSpecialGem(Random& random, const RollTables& tables, GroupCounts& groups,
                   GemCounts& lines) {
    switch (RollOn(random, tables.gemSpecials).kind) {
        case SpecialGem::tristal:
            ++groups[kTristalGroup];
            break;
        case SpecialGem::starstone:
            lines.addStarstone();
            break;
        case SpecialGem::none:
            break;
    }
}

void ClassifyGems(Random& random, const RollTables& tables, bool belowLevel9, std::int16_t gemCount,
                  GroupCounts& groups, GemCounts& lines) {
    for (std::int16_t gem = 0; gem < gemCount; ++gem) {
        const int roll = PercentRoll(random) - (belowLevel9 ? 10 : 0);
        const std::size_t group = LookUp(tables.gemClasses, roll).group;
        if (group == kSpecialGem) {
            AddSpecialGem(random, tables, groups, lines);
        } else if (group < kClassGroups) {
            ++groups[group];
        }
    }
}

template <typename Row>
std::size_t RollRowOf(Random& random, Table<Row> table) {
    return static_cast<std::size_t>(&RollOn(random, table) - &table.front());
}

void ResolveAllKinds(Random& random, const RollTables& tables, const GroupCounts& groups,
                     GemCounts& lines) {
    for (std::size_t group = 0; group < kClassGroups; ++group) {
        for (std::int16_t gem = 0; gem < groups[group]; ++gem) {
            lines.addKindOf(group, RollRowOf(random, tables.gemKinds[group]));
        }
    }
    for (std::int16_t gem = 0; gem < groups[kTristalGroup]; ++gem) {
        lines.addKindOf(kTristalGroup, RollRowOf(random, tables.tristalColours));
    }
}

void PrepareLine(RollContext& context, const GemLine& line) {
    GemWork& work = context.work.gems;
    work.value = line.baseValue;
    if (line.randomSpan > 0) {
        work.value += context.random.uniform(line.randomSpan);
    }
    work.sizeText.clear();
    work.purityText.clear();
    if (context.options.varySize) {
        VaryGemSize(context, work.value, work.sizeText);
    }
    if (context.options.varyPurity) {
        VaryGemPurity(context, work.value, work.purityText);
    }
}

// A size or purity word without the blank that follows it.
void SetWord(std::string& word, const std::string& shown) {
    const bool blank = !shown.empty() && shown.back() == ' ';
    word.assign(shown, 0, shown.size() - (blank ? 1 : 0));
}

// The gem line as data: the value of one gem as shown, a tristal's hundreds
// multiplied out.
void RecordGem(RollContext& context, const GemLine& line, std::int16_t count,
               std::vector<GemEntry>& gems) {
    const GemWork& work = context.work.gems;
    GemEntry& gem = gems.emplace_back();
    gem.count = count;
    gem.tristal = line.joiner == kTristals;
    context.addShown(gem.name, line.name);
    if (gem.tristal) {
        gem.name += " tristal";
    }
    SetWord(gem.size, work.sizeText);
    SetWord(gem.purity, work.purityText);
    gem.valueGp = std::lround(work.value) * (line.unit == kHundreds ? 100 : 1);
}

}  // namespace

// A row without a word leaves the text as it was.
void VaryGemSize(RollContext& context, double& value, std::string& sizeText) {
    const VariationRow& row = RollVariation(context.random, context.tables.gemSizes, value);
    if (!row.text.empty()) {
        sizeText = context.shown(row.text);
    }
}

void VaryGemPurity(RollContext& context, double& value, std::string& purityText) {
    const VariationRow& row = RollVariation(context.random, context.tables.gemPurities, value);
    if (!row.text.empty()) {
        purityText = context.shown(row.text);
    }
}

void RollGems(RollContext& context, std::int16_t gemCount, std::vector<GemEntry>& gems) {
    const RollTables& tables = context.tables;
    GroupCounts groups{};
    GemCounts lines(tables);
    ClassifyGems(context.random, tables, context.options.belowLevel9, gemCount, groups, lines);
    ResolveAllKinds(context.random, tables, groups, lines);
    for (std::size_t i = 0; i < lines.lines(); ++i) {
        const GemLine line = lines.line(i);
        // Every line draws its value and variations, present or not.
        PrepareLine(context, line);
        if (lines.count(i) > 0) {
            RecordGem(context, line, lines.count(i), gems);
        }
    }
}

}  // namespace orv
