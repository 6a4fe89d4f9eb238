#include "platform/headless/hoard_entry.h"

#include "platform/headless/roll_json.h"
#include "treasure/export/foundry_documents.h"

namespace orv {

std::string HoardEntryFile(const HoardRecord& record) {
    return HoardFileName(record) + "\n" + DocumentText(HoardJournalEntry(record, RollJson(record)));
}

}  // namespace orv
