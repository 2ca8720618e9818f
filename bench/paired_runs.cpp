// paired-runs: runs shell commands in rounds, each command once per round,
// so that a burst of load on a shared machine hits a command and its
// baseline alike. The order within a round turns from round to round.
// Prints one CSV line per run: round, name, wall seconds, peak memory (KiB).
//
//   paired-runs ROUNDS WARMUP NAME=COMMAND...
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string name;
  std::string line;
};

struct Run {
  double seconds = 0;
  long peak_kib = 0;
  bool ok = false;
};

Run run(const Command& command) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) return {};
  Run result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peak_kib = usage.ru_maxrss;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: paired-runs ROUNDS WARMUP NAME=COMMAND...\n");
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  const int warmup = std::atoi(argv[2]);
  std::vector<Command> commands;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t equals = arg.find('=');
    if (equals == std::string::npos || equals == 0) {
      std::fprintf(stderr, "paired-runs: %s is no NAME=COMMAND\n", argv[i]);
      return 2;
    }
    commands.push_back({arg.substr(0, equals), arg.substr(equals + 1)});
  }
  std::printf("round,name,seconds,peak_kib\n");
  const size_t n = commands.size();
  for (int round = -warmup; round < rounds; ++round) {
    for (size_t k = 0; k < n; ++k) {
      const Command& command = commands[(k + static_cast<size_t>(round + warmup)) % n];
      const Run result = run(command);
      if (!result.ok) {
        std::fprintf(stderr, "paired-runs: %s failed\n", command.name.c_str());
        return 1;
      }
      if (round >= 0) std::printf("%d,%s,%.6f,%ld\n", round, command.name.c_str(), result.seconds, result.peak_kib);
    }
  }
  return 0;
}
