// POSIX: fork, then exec with the streams redirected to files.
#include "tools/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "text/native_path.h"

namespace vostrel::test {
namespace {

// Reads a capture file whole in binary, so CR LF in the tool's output reach the test unchanged.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The test program's folder, taken from the /proc/self/exe link with its last part cut off, in the
// backslash form that the tests' Text paths use.
Text own_folder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  std::string path(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  path.resize(path.rfind('/'));
  Text text = from_utf8(path);
  for (char16_t& c : text) {
    if (c == u'/') c = u'\\';
  }
  return text;
}

}  // namespace

std::filesystem::path file_system_path(const Text& path) { return native_path(path); }

// Tools sit in VOSTREL_TOOLS_DIR below the test program's folder.
Text tool_path(TextView name) { return own_folder() + u"\\" + from_utf8(VOSTREL_TOOLS_DIR) + u"\\" + Text(name); }

Text beside_test_program(TextView relative) { return own_folder() + u"\\" + Text(relative); }

ProgramRun run_program(const Text& program, const std::vector<Text>& arguments, const Text& working_folder,
                       const Text& capture_folder) {
  const std::string out_path = native_path(capture_folder) + "/stdout";
  const std::string err_path = native_path(capture_folder) + "/stderr";
  std::vector<std::string> args{native_path(program)};
  for (const Text& a : arguments) args.push_back(to_utf8(a));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Everything the child needs is built before fork, so after it the child only opens, redirects,
  // changes folder and execs.
  const std::string folder = native_path(working_folder);

  ProgramRun run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    // Status 126 means the streams or the working folder could not be set up; 127, reached only
    // after execv returns, means the program could not be started.
    if (out < 0 || err < 0 || in < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::dup2(in, 0) < 0 ||
        ::chdir(folder.c_str()) != 0) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  // A failed fork or wait returns the default ProgramRun without reading the captures.
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return run;
  // A signal gives 128 plus its number, as shells report it: SIGKILL gives 137.
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = read_all(out_path);
  run.err = read_all(err_path);
  return run;
}

}  // namespace vostrel::test
