// The real registry: only in the Windows build, where it runs under Wine.
#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/registry.h"

namespace vostrel {
namespace {

// The key chain runs from the top down, so SetUp can find the first missing key, and deleting that
// one key's tree removes exactly what the test created.
const wchar_t* const kKeyChain[] = {
    L"Software\\I-O DATA",
    L"Software\\I-O DATA\\Kilimanjaro",
    L"Software\\I-O DATA\\Kilimanjaro\\TVmanager",
    L"Software\\I-O DATA\\Kilimanjaro\\TVmanager\\Record",
};
// RecordFolder lives in the deepest key of the chain.
const wchar_t* const kRecordKey = kKeyChain[3];

// Opens the key read-only only to test that it exists; the handle is closed at once.
bool key_exists(const wchar_t* path) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

struct StoredValue {
  DWORD type = REG_NONE;
  std::string data;
};

// Reads the value in two calls: the first passes no buffer and learns the type and size, the
// second fills a buffer of that size. The data is then trimmed to the size the second call
// reports. RRF_RT_ANY accepts every type and RRF_NOEXPAND leaves expandable strings as stored. A
// missing key or value gives nullopt.
std::optional<StoredValue> stored_value() {
  StoredValue v;
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kRecordKey, L"RecordFolder", RRF_RT_ANY | RRF_NOEXPAND, &v.type, nullptr,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  v.data.assign(size, '\0');
  if (RegGetValueW(HKEY_CURRENT_USER, kRecordKey, L"RecordFolder", RRF_RT_ANY | RRF_NOEXPAND, &v.type,
                   v.data.data(), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  v.data.resize(size);
  return v;
}

// Sets the value for one test and puts the registry back as it was: the keys
// the test created are removed, a value that was there is restored.
class RegistryRecordFolder : public ::testing::Test {
 protected:
  // Finds the first missing key before anything is created. When the whole chain already exists,
  // the existing value is saved instead so TearDown can restore it.
  void SetUp() override {
    for (const wchar_t* path : kKeyChain) {
      if (!key_exists(path)) {
        first_created_ = path;
        break;
      }
    }
    if (!first_created_) saved_ = stored_value();
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRecordKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // Every test starts with the value absent; this call's result is not checked.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRecordKey, L"RecordFolder");
  }

  // Undoes SetUp in one of three ways: it deletes the created keys, writes back the saved type and
  // data, or deletes the value the test added to keys that already existed.
  void TearDown() override {
    if (first_created_) {
      RegDeleteTreeW(HKEY_CURRENT_USER, first_created_);
    } else if (saved_) {
      set(saved_->type, saved_->data);
    } else {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kRecordKey, L"RecordFolder");
    }
  }

  // ASSERT_EQ inside a void helper returns only from the helper on failure, not from the test that
  // called it.
  static void set(DWORD type, const std::string& data) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kRecordKey, L"RecordFolder", type, data.data(),
                              static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }

  // Stores the wide string's bytes, NULs included, as REG_SZ, so embedded and trailing NULs reach
  // the reader exactly as given.
  static void set_text(const std::wstring& text_with_nuls) {
    set(REG_SZ, std::string(reinterpret_cast<const char*>(text_with_nuls.data()),
                            text_with_nuls.size() * sizeof(wchar_t)));
  }

  const wchar_t* first_created_ = nullptr;
  std::optional<StoredValue> saved_;
};

TEST_F(RegistryRecordFolder, ReadsTheTextUpToTheFirstNul) {
  // Twelve characters are stored, so the text after the first NUL is present in the value and must
  // be ignored.
  set_text(std::wstring(L"D:\\TV\0stray\0", 12));
  const RegistryFolder got = read_registry_record_folder();
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.folder, u"D:\\TV");
}

TEST_F(RegistryRecordFolder, EmptyValueIsAnEmptyFolder) {
  set_text(std::wstring(1, L'\0'));
  const RegistryFolder got = read_registry_record_folder();
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.folder, u"");
}

TEST_F(RegistryRecordFolder, ValueOfMoreThan250BytesFails) {
  // 249 letters and a NUL are 500 bytes as UTF-16 yet pass, while 250 fail. The limit is therefore
  // the same as in the data tests, not a count of stored bytes.
  set_text(std::wstring(249, L'a') + L'\0');
  EXPECT_EQ(read_registry_record_folder().folder, Text(249, u'a'));
  set_text(std::wstring(250, L'a') + L'\0');
  const RegistryFolder got = read_registry_record_folder();
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.folder, u"");
}

TEST_F(RegistryRecordFolder, OtherTypesAreCodePage932Bytes) {
  set(REG_BINARY, std::string("D:\\\x98\x5e\x89\xe6\0x", 9));
  const RegistryFolder got = read_registry_record_folder();
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.folder, u"D:\\録画");
}

TEST_F(RegistryRecordFolder, MissingValueOrKeyFails) {
  EXPECT_FALSE(read_registry_record_folder().ok);
  // The key chain is deleted only when this test created it; otherwise the second half is skipped.
  if (!first_created_) GTEST_SKIP() << "the key belongs to an installed program";
  RegDeleteTreeW(HKEY_CURRENT_USER, kRecordKey);
  RegDeleteKeyW(HKEY_CURRENT_USER, kRecordKey);
  EXPECT_FALSE(read_registry_record_folder().ok);
}

}  // namespace
}  // namespace vostrel

#endif  // _WIN32
