// Starts the real programs in a temporary working folder with a record folder
// and settings, waits for the recording list, closes the window as a user
// would and checks the files written on close.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/temp_folder.h"
#include "text/codepage.h"
#include "text/wide.h"

namespace vostrel::test {
void set_program(int index, const std::wstring& path);
void set_unzipped(const std::wstring& folder, int recordings);
namespace {

std::wstring g_programs[2];
// The release unzipped by tests/package/check-unzipped.sh, and how many
// recordings its record folder holds.
std::wstring g_unzipped;
int g_unzipped_recordings = 0;
constexpr int kList1Id = 109;  // the recording list's control id

struct Found {
  DWORD process;
  HWND window = nullptr;
};

BOOL CALLBACK find_form(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  wchar_t name[64];
  if (process == found->process && GetClassNameW(hwnd, name, 64) && std::wstring(name) == L"VostrelForm1") {
    found->window = hwnd;
    return FALSE;
  }
  return TRUE;
}

void write_recording(const TempFolder& work, const Text& name, const Text& title) {
  work.make_folder(u"rec\\" + name + u"\\ChpBmp0000");
  work.write(u"rec\\" + name + u"\\" + name + u"-0.gno",
             encode_cp932(u"<title>" + title + u"</title>\r\n<supplement></supplement>\r\n<protect>0</protect>\r\n"
                          u"<filename>x.mpg</filename>\r\n"));
}

void run_and_close(const std::wstring& program, const std::wstring& folder, LRESULT recordings) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION process{};
  std::wstring command = L"\"" + program + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                             &startup, &process));
  Found found{process.dwProcessId};
  HWND list = nullptr;
  for (int i = 0; i < 300; ++i) {  // up to 30 s
    if (!found.window) EnumWindows(&find_form, reinterpret_cast<LPARAM>(&found));
    if (found.window) {
      list = GetDlgItem(found.window, kList1Id);
      if (list && IsWindowVisible(list) && SendMessageW(list, LB_GETCOUNT, 0, 0) == recordings) break;
    }
    Sleep(100);
  }
  ASSERT_TRUE(found.window) << "no window";
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), recordings);
  PostMessageW(found.window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD exit_code = 1;
  GetExitCodeProcess(process.hProcess, &exit_code);
  EXPECT_EQ(exit_code, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

class Smoke : public ::testing::TestWithParam<int> {};

TEST_P(Smoke, StartsListsAndWritesCacheAndStateOnClose) {
  TempFolder work;
  write_recording(work, u"12-03-05-10-43-00-News", u"Weekly");
  write_recording(work, u"12-03-06-10-43-00-News", u"ニュース");
  work.write(u"vostrel.ini", encode_cp932(u"Dir=" + work.path() + u"\\rec\r\n列長20\r\n"));
  run_and_close(g_programs[GetParam()], wide(work.path()), 2);
  const std::string cache = work.read(u"vostrel.tmp");
  EXPECT_NE(cache.find(to_utf8(u"News,Weekly")), std::string::npos) << cache;
  EXPECT_NE(cache.find(encode_cp932(u"News,ニュース")), std::string::npos);
  const std::string state = work.read(u"vostrel.ini2");
  EXPECT_EQ(state.substr(0, 4), "top=");
  EXPECT_NE(state.find("\r\nheig="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, Smoke, ::testing::Values(0, 1));

// The shipped vostrel.exe started in its unzipped folder; the script checks
// which files it wrote.
TEST(Unzipped, ListsTheRecordingsAndCloses) {
  if (g_unzipped.empty()) GTEST_SKIP() << "no --unzipped folder given";
  run_and_close(g_unzipped + L"\\vostrel.exe", g_unzipped, g_unzipped_recordings);
}

}  // namespace

void set_program(int index, const std::wstring& path) { g_programs[index] = path; }
void set_unzipped(const std::wstring& folder, int recordings) {
  g_unzipped = folder;
  g_unzipped_recordings = recordings;
}

}  // namespace vostrel::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--unzipped") {
    const std::string folder = argv[2];
    vostrel::test::set_unzipped(std::wstring(folder.begin(), folder.end()), std::atoi(argv[3]));
    return RUN_ALL_TESTS();
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: smoke_tests VOSTREL.EXE VOSTRELA.EXE | smoke_tests --unzipped FOLDER RECORDINGS\n");
    return 2;
  }
  for (int i = 0; i < 2; ++i) {
    const std::string path = argv[i + 1];
    // ctest passes Linux paths; Wine maps "/" to drive Z:.
    std::wstring w(path.begin(), path.end());
    if (!w.empty() && w[0] == L'/') w = L"Z:" + w;
    for (wchar_t& c : w) {
      if (c == L'/') c = L'\\';
    }
    vostrel::test::set_program(i, w);
  }
  return RUN_ALL_TESTS();
}
