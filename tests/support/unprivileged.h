#pragma once

#include <unistd.h>

// Runs the scope without the administrator's rights, which read any file whatever its mode: as
// root, the effective user and group become "nobody" until the scope ends. Elsewhere it changes
// nothing, and the ordinary user already meets a file's mode.
class Unprivileged {
 public:
  Unprivileged() {
    if (geteuid() == 0) {
      dropped_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
    }
  }
  ~Unprivileged() {
    if (dropped_) {
      (void)seteuid(0);
      (void)setegid(0);
    }
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

  // False when the rights were there but could not be given up: a mode then proves nothing.
  static bool ModesApply() { return geteuid() != 0; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool dropped_ = false;
};
