// The one way a ledger command fails: a message for the referee and the
// exit status it ends with. Thrown inside the core, caught where a
// command's output is made, so that every open transaction is rolled back
// on the way out.
#pragma once

#include <stdexcept>
#include <string>

namespace orv::ledger {

// The referee's input was wrong (an unknown id, entry, member or key, a
// value out of range), or the file named is no campaign file or a newer
// one: nothing was changed.
constexpr int kBadInput = 2;
// The system failed (a full disk, a file locked or not writable): the
// campaign is as it was before the command.
constexpr int kSystemFailure = 1;

class LedgerError : public std::runtime_error {
  public:
    LedgerError(int status, const std::string& message)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

  private:
    int status_;
};

inline LedgerError BadInput(const std::string& message) {
    return LedgerError(kBadInput, message);
}

}  // namespace orv::ledger
