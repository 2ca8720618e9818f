#pragma once
// The scopes a command runs in, one meaning each:
// - ControlsOff: the interactive controls are off. Scopes nest; only the
//   outermost pair switches the controls (the window's set_controls_enabled).
// - BusyScope: a command is under way, its message boxes modal or its rescan
//   giving the event loop turns. A close waits until the last one ends.
// - CancellableScope: a job that Escape can stop after the item in hand (a
//   body search, a batch deletion).
#include <functional>

namespace vostrel {

class CommandScopes {
 public:
  // Set by the window: switches the controls off and on again.
  std::function<void(bool enabled)> set_controls_enabled;
  // Set by the window: runs as each busy scope ends.
  std::function<void()> busy_ended;

  bool busy() const { return busy_depth_ > 0; }
  // A close asked for while busy waits: true when it has to.
  bool defer_close() {
    if (busy_depth_ == 0) return false;
    close_pending_ = true;
    return true;
  }
  // True once, when a close waited and nothing is busy any more.
  bool take_waiting_close() {
    if (!close_pending_ || busy_depth_ > 0) return false;
    close_pending_ = false;
    return true;
  }

  bool cancellable() const { return cancellable_depth_ > 0; }
  void request_cancel() { cancel_requested_ = true; }
  bool cancel_requested() const { return cancel_requested_; }

 private:
  friend class BusyScope;
  friend class CancellableScope;
  int busy_depth_ = 0;
  bool close_pending_ = false;
  int cancellable_depth_ = 0;
  bool cancel_requested_ = false;
};

class ControlsOff {
 public:
  explicit ControlsOff(CommandScopes& scopes) : scopes_(scopes) { scopes_.set_controls_enabled(false); }
  ~ControlsOff() { scopes_.set_controls_enabled(true); }
  ControlsOff(const ControlsOff&) = delete;
  ControlsOff& operator=(const ControlsOff&) = delete;

 private:
  CommandScopes& scopes_;
};

class BusyScope {
 public:
  explicit BusyScope(CommandScopes& scopes) : scopes_(scopes) { ++scopes_.busy_depth_; }
  ~BusyScope() {
    --scopes_.busy_depth_;
    scopes_.busy_ended();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  CommandScopes& scopes_;
};

class CancellableScope {
 public:
  explicit CancellableScope(CommandScopes& scopes) : scopes_(scopes) {
    if (scopes_.cancellable_depth_++ == 0) scopes_.cancel_requested_ = false;
  }
  ~CancellableScope() { --scopes_.cancellable_depth_; }
  CancellableScope(const CancellableScope&) = delete;
  CancellableScope& operator=(const CancellableScope&) = delete;

 private:
  CommandScopes& scopes_;
};

}  // namespace vostrel
