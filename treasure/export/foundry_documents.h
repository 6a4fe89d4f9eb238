// The documents of Foundry Virtual Tabletop that the exports write, as its
// "Import Data" takes them and its versions 12 and 13 read them: a roll
// table for each table and each treasure type, and a journal entry for
// each hoard. Every document has a stable _id, so that one exported again
// stands for the same document, and flags scoped kFlagScope.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "treasure/export/drawn_tables.h"
#include "treasure/export/treasure_type_kinds.h"
#include "treasure/record/hoard.h"

namespace orv {

// A table: its formula, and a result for each row with the range of the
// formula's values that give it. A {NAME} in a text links to NAME's table;
// a row that is one {NAME} draws on it.
nlohmann::ordered_json FoundryRollTable(const DrawnTable& table);

// A treasure type as a treasure table of the Old-School Essentials system
// (flags.ose.treasure): each kind a result whose weight is its percent
// chance, each rolled on its own.
nlohmann::ordered_json FoundryTreasureType(const TreasureTypeKinds& type);

// A hoard: one text page of its HTML, and in its flags the hoard's JSON as
// `treasure --roll --json` gives it (`hoard`).
nlohmann::ordered_json HoardJournalEntry(const Hoard& record, const nlohmann::ordered_json& hoard);

// "hoard-h-7-1.json": the letter, the seed and the roll's number.
std::string HoardFileName(const Hoard& record);

// A document as its file holds it: indented JSON, UTF-8 as it is (a byte
// that is not UTF-8 as U+FFFD), LF-ended.
std::string DocumentText(const nlohmann::ordered_json& document);

}  // namespace orv
