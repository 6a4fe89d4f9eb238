// The orderly stop: "Runtime error NNN" at the cursor, exit status NNN.
#pragma once

#include <stdexcept>
#include <string>

namespace orv {

class RuntimeStop : public std::runtime_error {
  public:
    RuntimeStop(int code, std::string sentence) : std::runtime_error(sentence), code_(code) {}
    int code() const { return code_; }
    // "Runtime error 106"
    std::string line() const;

  private:
    int code_;
};

}  // namespace orv
