// A temporary file must not outlive a signal that ends the program. The
// terminal layer notes SIGINT, SIGTERM and SIGHUP and unwinds at the next key
// wait, where the file's owner removes it; but a handler that ends the
// program on the spot (the default action, or a layer that exits from its
// handler) runs no destructor. So while a temporary file is open, our own
// handlers stand in front of the earlier ones: they remove the file, then
// hand the signal on.
#pragma once

#include <signal.h>

#include <filesystem>

namespace orv::trmake {

// Holds back SIGINT, SIGTERM and SIGHUP for the life of the object, so that
// a step such as "create, then register" or "rename, then forget" cannot be
// cut in the middle. A signal that comes meanwhile is delivered afterwards.
class SignalsHeld {
  public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

// While it lives, one of the three signals first removes the file at path,
// then goes on to the handler that was in place before (or to the default
// action). A signal that was ignored stays ignored. Only one may live at a
// time; construct and destroy it with the signals held.
class RemoveOnSignal {
  public:
    explicit RemoveOnSignal(const std::filesystem::path& path);
    ~RemoveOnSignal();
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;
};

}  // namespace orv::trmake
