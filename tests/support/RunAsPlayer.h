#pragma once
// File modes bind every user but root. Tests of what the game does with a folder or file
// it may not write run their body in a forked child as the player: the tests' own user,
// or the unprivileged user "nobody" (uid 65534) when the tests run as root.
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace gwtest {

inline uid_t PlayerUid() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }
inline gid_t PlayerGid() { return ::geteuid() == 0 ? 65534 : ::getegid(); }

// Makes a path the player's (a no-op unless the tests run as root).
inline void GiveToPlayer(const std::string& path) {
  if (::geteuid() == 0 && ::chown(path.c_str(), PlayerUid(), PlayerGid()) != 0) return;
}

// Runs body in a child process as the player. body returns the empty text when its checks
// hold, else what failed (gtest's assertions do not cross the fork). Returns that text, or
// why the child could not run or died.
inline std::string RunAsPlayer(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  pid_t child = ::fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    ::close(fds[0]);
    std::string result;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(PlayerGid()) != 0 ||
                             ::setuid(PlayerUid()) != 0 || ::setuid(0) == 0))
      result = "cannot drop root privileges to uid 65534";
    else
      result = body();
    if (!result.empty()) (void)!::write(fds[1], result.data(), result.size());
    ::close(fds[1]);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status))
    return "the player's process died (status " + std::to_string(status) + ")";
  return out;
}

}  // namespace gwtest
