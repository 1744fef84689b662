#pragma once
// A real HTTPS server on 127.0.0.1 for tests: a Python program from tests/servers/ run as
// a child process with a certificate made at test time by openssl. The test talks to it
// over the child's stdin and stdout (one JSON line each way) to script faults and read
// what it received; the child stops when the test closes its stdin or dies.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestWorld.h"

namespace gwtest {

// Runs a program (no shell) and waits for it; true when it exited with 0.
inline bool RunProgram(const std::vector<std::string>& argv) {
  pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Two certificate authorities and a server certificate for 127.0.0.1 signed by each,
// made once per test program in a folder of its own.
struct TestPki {
  std::string dir;
  std::string caFile, serverCert, serverKey;     // the authority the game trusts
  std::string otherCaFile, otherCert, otherKey;  // one it does not

  ~TestPki() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  static const TestPki& Get() {
    static TestPki pki;
    static bool built = (pki.Build(), true);
    (void)built;
    return pki;
  }

 private:
  static void MakeAuthority(const std::string& dir, const std::string& name) {
    if (!RunProgram({"openssl",
                     "req",
                     "-x509",
                     "-newkey",
                     "ec",
                     "-pkeyopt",
                     "ec_paramgen_curve:prime256v1",
                     "-nodes",
                     "-days",
                     "3",
                     "-subj",
                     "/CN=Gravewatch test " + name,
                     "-addext",
                     "basicConstraints=critical,CA:TRUE",
                     "-addext",
                     "keyUsage=critical,keyCertSign,cRLSign",
                     "-keyout",
                     dir + "/" + name + ".key",
                     "-out",
                     dir + "/" + name + ".pem"}))
      throw std::runtime_error("openssl: cannot make the test authority");
  }
  static void MakeServer(const std::string& dir, const std::string& ca, const std::string& name) {
    std::string ext = dir + "/server.ext";
    if (!std::filesystem::exists(ext)) {
      FILE* f = std::fopen(ext.c_str(), "w");
      std::fputs(
          "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\n"
          "extendedKeyUsage=serverAuth\nsubjectAltName=IP:127.0.0.1,DNS:localhost\n",
          f);
      std::fclose(f);
    }
    if (!RunProgram({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                     "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", dir + "/" + name + ".key",
                     "-out", dir + "/" + name + ".csr"}) ||
        !RunProgram({"openssl", "x509", "-req", "-days", "3", "-in", dir + "/" + name + ".csr",
                     "-CA", dir + "/" + ca + ".pem", "-CAkey", dir + "/" + ca + ".key",
                     "-CAcreateserial", "-extfile", ext, "-out", dir + "/" + name + ".pem"}))
      throw std::runtime_error("openssl: cannot make the test server certificate");
  }
  void Build() {
    TestPki& p = *this;
    p.dir = MakeTempDir();
    MakeAuthority(p.dir, "ca");
    MakeAuthority(p.dir, "otherca");
    MakeServer(p.dir, "ca", "server");
    MakeServer(p.dir, "otherca", "other");
    p.caFile = p.dir + "/ca.pem";
    p.serverCert = p.dir + "/server.pem";
    p.serverKey = p.dir + "/server.key";
    p.otherCaFile = p.dir + "/otherca.pem";
    p.otherCert = p.dir + "/other.pem";
    p.otherKey = p.dir + "/other.key";
  }
};

// Frames that move no game time until the condition holds, within a generous bound of
// real time: replies arrive on the web thread whatever the frame rate.
inline bool FramesUntil(const std::function<bool()>& done, double seconds = 60) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine::World::Frame(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class HttpsTestServer {
 public:
  HttpsTestServer() = default;
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;
  ~HttpsTestServer() { Stop(); }

  // Starts tests/servers/SCRIPT with --cert and --key (of the trusted authority, or of the
  // other one) and the extra arguments; false when it does not report its port.
  bool Start(const std::string& script, const std::vector<std::string>& args,
             bool otherAuthority = false) {
    const TestPki& pki = TestPki::Get();
    ::signal(SIGPIPE, SIG_IGN);  // a server that died must fail the test, not kill it
    std::vector<std::string> argv = {"python3",
                                     "-u",
                                     std::string(GW_TEST_SERVERS) + "/" + script,
                                     "--cert",
                                     otherAuthority ? pki.otherCert : pki.serverCert,
                                     "--key",
                                     otherAuthority ? pki.otherKey : pki.serverKey};
    argv.insert(argv.end(), args.begin(), args.end());
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC)) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      std::vector<char*> a;
      for (auto& s : argv) a.push_back(s.data());
      a.push_back(nullptr);
      ::execvp(a[0], a.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toServer_ = in[1];
    fromServer_ = out[0];
    if (pid_ < 0) return false;
    auto hello = ReadLine();
    if (!hello.contains("port")) return false;
    port_ = hello["port"].get<int>();
    return true;
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::close(toServer_);  // the server stops at the end of its input
    for (int i = 0; i < 200; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        break;
      }
      ::usleep(25000);
    }
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
    ::close(fromServer_);
  }

  int port() const { return port_; }
  std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

  // Sends one command and returns the server's answer.
  nlohmann::json Command(const nlohmann::json& cmd) {
    std::string line = cmd.dump() + "\n";
    if (::write(toServer_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return {{"ok", false}, {"error", "write"}};
    return ReadLine();
  }
  nlohmann::json Fault(nlohmann::json fault) {
    fault["cmd"] = "fault";
    return Command(fault);
  }
  void Reset() { Command({{"cmd", "reset"}}); }
  // The bodies of the requests received so far, oldest first.
  std::vector<std::string> RequestBodies() {
    std::vector<std::string> r;
    nlohmann::json answer = Command({{"cmd", "requests"}});
    for (auto& q : answer["requests"]) r.push_back(q["body"]);
    return r;
  }

 private:
  nlohmann::json ReadLine() {
    std::string line;
    char c;
    while (true) {
      pollfd p{fromServer_, POLLIN, 0};
      if (::poll(&p, 1, 60000) <= 0) return {{"ok", false}, {"error", "timeout"}};
      if (::read(fromServer_, &c, 1) != 1) return {{"ok", false}, {"error", "closed"}};
      if (c == '\n') break;
      line += c;
    }
    auto j = nlohmann::json::parse(line, nullptr, false);
    return j.is_discarded() ? nlohmann::json{{"ok", false}, {"error", line}} : j;
  }

  pid_t pid_ = 0;
  int toServer_ = -1, fromServer_ = -1;
  int port_ = 0;
};

}  // namespace gwtest
