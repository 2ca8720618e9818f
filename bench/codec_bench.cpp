// The code page 932 codec against the platform's own converter (iconv here),
// on 32,768 characters of a Japanese title, of characters the code page
// lacks, and of ASCII; and decoding the title's bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "text/codepage.h"
#include "text/codepage_platform.h"

namespace vostrel {
namespace {

constexpr size_t kLength = 32768;

Text repeated(TextView piece) {
  Text text;
  while (text.size() < kLength) text += piece;
  text.resize(kLength);
  return text;
}

const Text kJapanese = repeated(u"NHKスペシャル　人体　神秘の巨大ネットワーク「腎臓が寿命を決める」");
const Text kUnencodable = repeated(u"\u00E9\u301C\u20AC\u2603");
const Text kAscii = repeated(u"Weekly News 12/03/05 10:43 ");

void encode(benchmark::State& state, const Text& text) {
  for (auto _ : state) benchmark::DoNotOptimize(encode_cp932(text));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void encode_with_platform(benchmark::State& state, const Text& text) {
  for (auto _ : state) benchmark::DoNotOptimize(detail::platform_encode_cp932(text));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(encode, japanese, kJapanese);
BENCHMARK_CAPTURE(encode_with_platform, japanese, kJapanese);
BENCHMARK_CAPTURE(encode, unencodable, kUnencodable);
BENCHMARK_CAPTURE(encode_with_platform, unencodable, kUnencodable);
BENCHMARK_CAPTURE(encode, ascii, kAscii);
BENCHMARK_CAPTURE(encode_with_platform, ascii, kAscii);

void decode_japanese(benchmark::State& state) {
  const std::string bytes = encode_cp932(kJapanese);
  for (auto _ : state) benchmark::DoNotOptimize(decode_cp932(bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(decode_japanese);

}  // namespace
}  // namespace vostrel

BENCHMARK_MAIN();
