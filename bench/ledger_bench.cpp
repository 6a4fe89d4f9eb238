// The campaign ledger on a real campaign file: importing 10,000 hoards of
// treasure --roll --json, dividing a hoard of 1,000 pieces among 10
// members, and the report of a campaign of 10,000 divided hoards.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "ledger/ledger.h"
#include "platform/headless/batch_rolls.h"
#include "platform/headless/roll_json.h"
#include "treasure/record/session_log.h"

namespace orv::bench {

namespace {

constexpr int kImportedHoards = 10000;
constexpr int kPieces = 1000;
constexpr int kMembers = 10;
constexpr const char* kNow = "2027-01-02 10:00:00 +0000";

// 10,000 hoards of the shipped type H as treasure --roll --json writes
// them, rolled once.
const std::string& HoardsOfH() {
    static const std::string lines = [] {
        std::string text;
        SessionLog log(2027);
        log.addOutput([&](const std::string& line) { text += line; }, FormatRollJson, false);
        RunBatchRolls(BatchRequest{'h', kImportedHoards, {}, 2027, {ORV_SHIPPED_TYPES}}, log);
        return text;
    }();
    return lines;
}

ledger::LedgerRequest Request(ledger::LedgerCommand command, std::vector<std::string> arguments) {
    ledger::LedgerRequest request;
    request.command = command;
    request.arguments = std::move(arguments);
    request.now = kNow;
    return request;
}

bool Run(const std::string& path, const ledger::LedgerRequest& request) {
    return ledger::RunLedgerCommand(path, path, request).status == 0;
}

void RemoveCampaign(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        unlink((path + suffix).c_str());
    }
}

void LedgerImport(benchmark::State& state) {
    const std::string path = "import.sqlite";
    ledger::LedgerRequest request = Request(ledger::LedgerCommand::import, {});
    request.input = HoardsOfH();
    request.inputName = "hoards.jsonl";
    for (auto _ : state) {
        state.PauseTiming();
        RemoveCampaign(path);
        state.ResumeTiming();
        if (!Run(path, request)) {
            state.SkipWithError("the import failed");
            break;
        }
    }
    RemoveCampaign(path);
    state.SetItemsProcessed(state.iterations() * kImportedHoards);
}
BENCHMARK(LedgerImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// One hoard of 1,000 pieces (gems, jewelry, special treasures and magic
// items of many values) and coins of every metal.
std::string HoardOfAThousandPieces() {
    std::string gems;
    std::string jewelry;
    std::string specials;
    std::string items;
    for (int i = 0; i < kPieces; ++i) {
        const std::string value = std::to_string(10 + (i * 7919) % 5000);
        switch (i % 4) {
            case 0:
                gems += std::string(gems.empty() ? "" : ",") +
                        R"({"count":1,"name":"agate","value_gp":)" + value + "}";
                break;
            case 1:
                jewelry += std::string(jewelry.empty() ? "" : ",") +
                           R"({"name":"locket","value_gp":)" + value + "}";
                break;
            case 2:
                specials += std::string(specials.empty() ? "" : ",") +
                            R"({"name":"incense","value_gp":)" + value +
                            R"(,"units":3,"unit":"stick"})";
                break;
            default:
                items += std::string(items.empty() ? "" : ",") +
                         R"({"category":"potion","text":"potion of healing"})";
        }
    }
    return R"({"type":"H","seed":1,"coins":{"copper":25000,"silver":31000,"electrum":7000,)"
           R"("gold":44000,"platinum":3000},"gems":[)" +
           gems + R"(],"jewelry":[)" + jewelry + R"(],"special_treasures":[)" + specials +
           R"(],"magic_items":[)" + items + "]}\n";
}

void AddParty(const std::string& path) {
    for (int member = 0; member < kMembers; ++member) {
        ledger::LedgerRequest request =
            Request(ledger::LedgerCommand::partyAdd, {"member " + std::to_string(member)});
        request.share = member == 0 ? "0.5" : "1";
        Run(path, request);
    }
}

void LedgerDivide(benchmark::State& state) {
    const std::string path = "divide.sqlite";
    RemoveCampaign(path);
    ledger::LedgerRequest import = Request(ledger::LedgerCommand::import, {});
    import.input = HoardOfAThousandPieces();
    import.inputName = "hoard.jsonl";
    AddParty(path);
    if (!Run(path, import) || !Run(path, Request(ledger::LedgerCommand::recover, {"1"}))) {
        state.SkipWithError("the hoard could not be made");
        return;
    }
    ledger::LedgerRequest divide = Request(ledger::LedgerCommand::divide, {"1"});
    divide.redo = true;
    divide.magicValues = {"m1=500", "m2=1500"};
    for (auto _ : state) {
        if (!Run(path, divide)) {
            state.SkipWithError("the division failed");
            break;
        }
    }
    RemoveCampaign(path);
}
BENCHMARK(LedgerDivide)->Unit(benchmark::kMillisecond);

// 10,000 hoards, every one recovered and divided, made once.
const std::string& DividedCampaign() {
    static const std::string path = [] {
        const std::string made = "report.sqlite";
        RemoveCampaign(made);
        AddParty(made);
        ledger::LedgerRequest import = Request(ledger::LedgerCommand::import, {});
        import.input = HoardsOfH();
        import.inputName = "hoards.jsonl";
        Run(made, import);
        ledger::Database db = ledger::OpenCampaign(made, made);
        for (int id = 1; id <= kImportedHoards; ++id) {
            ledger::RunLedgerCommand(db,
                                     Request(ledger::LedgerCommand::recover, {std::to_string(id)}));
            ledger::RunLedgerCommand(db,
                                     Request(ledger::LedgerCommand::divide, {std::to_string(id)}));
        }
        return made;
    }();
    return path;
}

void LedgerReport(benchmark::State& state) {
    const std::string& path = DividedCampaign();
    ledger::LedgerRequest report = Request(ledger::LedgerCommand::report, {});
    for (auto _ : state) {
        const ledger::LedgerOutput output = ledger::RunLedgerCommand(path, path, report);
        if (output.status != 0) {
            state.SkipWithError("the report failed");
            break;
        }
        benchmark::DoNotOptimize(output.out.data());
    }
}
BENCHMARK(LedgerReport)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace orv::bench
