// The three spell lists a scroll can carry. Each call names its spells on
// the line the scroll's prefix began, one spell per line when there are
// several, and ends with the list's tag.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "treasure/magic/magic.h"
#include "treasure/tables.h"

namespace orv {
namespace {

// The spells of one level, in the order of the spell die.
struct SpellLevel {
    int low;
    int high;
    std::span<const std::string_view> spells;
};

// One spell list: its levels by the level d100, the die that picks a spell
// of a level, and the tag written after the last spell.
template <std::size_t Levels>
struct SpellList {
    std::array<SpellLevel, Levels> levels;
    int spellDie;
    std::string_view tag;
};

// Further spells stand under the first one, behind an indent as long as
// "spell scroll of " and "delay scroll of ".
constexpr std::string_view kJoiner = " &";
constexpr std::string_view kIndent = "                ";
static_assert(kIndent.size() == std::string_view("spell scroll of ").size());
static_assert(kIndent.size() == std::string_view("delay scroll of ").size());

// Magic-user spells end with a blank, so a magic-user line shows two blanks
// before " &" or the tag.
constexpr std::array<std::string_view, 13> kMagicUserLevel1{
    "analyze ", "charm person ",  "detect magic ",         "floating disc ",  "hold portal ",
    "light ",   "magic missile ", "protection from evil ", "read languages ", "read magic ",
    "shield ",  "sleep ",         "ventriloquism "};
constexpr std::array<std::string_view, 13> kMagicUserLevel2{
    "continual light ",  "detect evil ", "detect invisible ", "entangle ",      "ESP ",
    "invisibility ",     "knock ",       "levitate ",         "locate object ", "mirror image ",
    "phantasmal force ", "web ",         "wizard lock "};
constexpr std::array<std::string_view, 13> kMagicUserLevel3{"clairvoyance ",
                                                            "create air ",
                                                            "dispel magic ",
                                                            "fireball ",
                                                            "fly ",
                                                            "haste ",
                                                            "hold person ",
                                                            "infravision ",
                                                            "invisibility 10' radius ",
                                                            "lightning bolt ",
                                                            "protection from evil 10' radius ",
                                                            "protection from normal missles ",
                                                            "water breathing "};
constexpr std::array<std::string_view, 13> kMagicUserLevel4{"charm monster ",
                                                            "clothform ",
                                                            "confusion ",
                                                            "dimension door ",
                                                            "growth of plants ",
                                                            "hallucinatory terrain ",
                                                            "ice storm/wall of ice ",
                                                            "massmorph ",
                                                            "polymorph other ",
                                                            "polymorph self ",
                                                            "remove curse ",
                                                            "wall of fire ",
                                                            "wizard eye "};
constexpr std::array<std::string_view, 13> kMagicUserLevel5{
    "animate dead ", "cloudkill ",   "conjure elemental ", "contact outer plane ",
    "dissolve ",     "feeblemind ",  "hold monster ",      "magic jar ",
    "passwall ",     "telekinesis ", "teleport ",          "wall of stone ",
    "woodform "};
constexpr std::array<std::string_view, 13> kMagicUserLevel6{
    "anti-magic shell ",  "death spell ",    "disintigrate ", "geas ",
    "invisible stalker ", "lower water ",    "move earth ",   "projected image ",
    "reincarnation ",     "stone to flesh ", "stoneform ",    "wall of iron ",
    "weather control "};
constexpr std::array<std::string_view, 13> kMagicUserLevel7{"charm plant ",
                                                            "create normal monsters ",
                                                            "delayed blast fireball ",
                                                            "iron form ",
                                                            "lore ",
                                                            "magic door ",
                                                            "mass invisibility ",
                                                            "power word stun ",
                                                            "reverse gravity ",
                                                            "statue ",
                                                            "summon object ",
                                                            "sword ",
                                                            "teleport any object "};
constexpr std::array<std::string_view, 13> kMagicUserLevel8{"clone ",
                                                            "create magical monsters ",
                                                            "dance ",
                                                            "explosive cloud ",
                                                            "force field ",
                                                            "mass charm ",
                                                            "mind barrier ",
                                                            "permanence ",
                                                            "polymorph any object ",
                                                            "power word blind ",
                                                            "steelform ",
                                                            "symbol ",
                                                            "travel "};
// The ninth level has only twelve spells.
constexpr std::array<std::string_view, 12> kMagicUserLevel9{
    "contingency ",  "create any monster ", "gate ",
    "heal ",         "immunity ",           "maze ",
    "meteor swarm ", "power word kill ",    "prismatic wall ",
    "shapechange ",  "survival ",           "timestop "};

constexpr SpellList<9> kMagicUserList{{{{1, 28, kMagicUserLevel1},
                                        {29, 49, kMagicUserLevel2},
                                        {50, 64, kMagicUserLevel3},
                                        {65, 75, kMagicUserLevel4},
                                        {76, 84, kMagicUserLevel5},
                                        {85, 91, kMagicUserLevel6},
                                        {92, 96, kMagicUserLevel7},
                                        {97, 99, kMagicUserLevel8},
                                        {100, 100, kMagicUserLevel9}}},
                                      13,
                                      " (magic user)"};

constexpr std::array<std::string_view, 8> kClericLevel1{
    "cure light wounds",    "detect evil",           "detect magic", "light",
    "protection from evil", "purify food and water", "remove fear",  "resist cold"};
constexpr std::array<std::string_view, 8> kClericLevel2{
    "bless",       "find traps",         "hold person", "know alignment",
    "resist fire", "silence 15' radius", "snake charm", "speak with animal"};
constexpr std::array<std::string_view, 8> kClericLevel3{
    "continual light", "cure blindness", "cure disease",        "growth of animal",
    "locate object",   "remove curse",   "speak with the dead", "striking"};
constexpr std::array<std::string_view, 8> kClericLevel4{
    "animate dead",      "create water",      "cure serious wounds",
    "dispel magic",      "neutralize poison", "protection from evil 10' radius",
    "speak with plants", "sticks to snakes"};
constexpr std::array<std::string_view, 8> kClericLevel5{"commune",
                                                        "create food and water",
                                                        "cure critical wounds",
                                                        "dispel evil",
                                                        "insect plague",
                                                        "quest",
                                                        "raise dead",
                                                        "truesight"};
constexpr std::array<std::string_view, 8> kClericLevel6{
    "aerial servant", "animate object",      "barrier",       "create normal animals", "cureall",
    "find the path",  "speak with monsters", "word of recall"};
constexpr std::array<std::string_view, 8> kClericLevel7{
    "earthquake", "holy word", "raise dead fully", "restore", "survival",
    "travel",     "wish",      "wizardry"};

constexpr SpellList<7> kClericList{{{{1, 34, kClericLevel1},
                                     {35, 58, kClericLevel2},
                                     {59, 76, kClericLevel3},
                                     {77, 88, kClericLevel4},
                                     {89, 95, kClericLevel5},
                                     {96, 99, kClericLevel6},
                                     {100, 100, kClericLevel7}}},
                                   8,
                                   " (cleric)"};

constexpr std::array<std::string_view, 4> kDruidLevel1{"detect danger", "faerie fire", "locate",
                                                       "predict weather"};
constexpr std::array<std::string_view, 4> kDruidLevel2{"heat metal", "obscure", "produce fire",
                                                       "warp wood"};
constexpr std::array<std::string_view, 4> kDruidLevel3{"call lightning", "hold animal",
                                                       "protection from poison", "water breathing"};
constexpr std::array<std::string_view, 4> kDruidLevel4{
    "control temperature 10' radius", "plant door", "protection from lightning", "summon animals"};
constexpr std::array<std::string_view, 4> kDruidLevel5{"anti-plant shell", "control winds",
                                                       "dissolve", "pass plant"};
constexpr std::array<std::string_view, 4> kDruidLevel6{"anti-animal shell", "summon weather",
                                                       "transport through plants", "turn wood"};
constexpr std::array<std::string_view, 4> kDruidLevel7{"creeping doom", "metal to wood",
                                                       "summon elemental", "weather control"};

constexpr SpellList<7> kDruidList{{{{1, 34, kDruidLevel1},
                                    {35, 58, kDruidLevel2},
                                    {59, 76, kDruidLevel3},
                                    {77, 88, kDruidLevel4},
                                    {89, 95, kDruidLevel5},
                                    {96, 99, kDruidLevel6},
                                    {100, 100, kDruidLevel7}}},
                                  4,
                                  " (druid)"};

// No level may hold more spells than the spell die can reach.
template <std::size_t Levels>
constexpr bool SpellDieReachesEverySpell(const SpellList<Levels>& list) {
    for (const SpellLevel& level : list.levels) {
        if (level.spells.empty() || static_cast<int>(level.spells.size()) > list.spellDie) {
            return false;
        }
    }
    return true;
}

static_assert(CoversRange(kMagicUserList.levels, 1, 100));
static_assert(CoversRange(kClericList.levels, 1, 100));
static_assert(CoversRange(kDruidList.levels, 1, 100));
static_assert(SpellDieReachesEverySpell(kMagicUserList));
static_assert(SpellDieReachesEverySpell(kClericList));
static_assert(SpellDieReachesEverySpell(kDruidList));

// The level d100, then the spell die. A level with fewer spells than the
// die (the magic-user's ninth) throws that roll away and draws a fresh die
// of its own size.
template <std::size_t Levels>
std::string_view RollSpellText(Random& random, const SpellList<Levels>& list) {
    const SpellLevel& level = LookUp(list.levels, PercentRoll(random));
    int spell = Roll(random, list.spellDie);
    const int spellsOfLevel = static_cast<int>(level.spells.size());
    if (spellsOfLevel < list.spellDie) {
        spell = Roll(random, spellsOfLevel);
    }
    return level.spells[static_cast<std::size_t>(spell - 1)];
}

template <std::size_t Levels>
void NameSpells(Screen& out, Random& random, std::int16_t spellCount,
                const SpellList<Levels>& list) {
    for (int spell = 1; spell <= spellCount; ++spell) {
        out.write(RollSpellText(random, list));
        if (spell < spellCount) {
            out.writeLine(kJoiner);
            out.write(kIndent);
        } else {
            out.writeLine(list.tag);
        }
    }
}

}  // namespace

void RollMagicUserSpell(Screen& out, Random& random, std::int16_t spellCount) {
    NameSpells(out, random, spellCount, kMagicUserList);
}

void RollClericSpell(Screen& out, Random& random, std::int16_t spellCount) {
    NameSpells(out, random, spellCount, kClericList);
}

void RollDruidSpell(Screen& out, Random& random, std::int16_t spellCount) {
    NameSpells(out, random, spellCount, kDruidList);
}

}  // namespace orv
