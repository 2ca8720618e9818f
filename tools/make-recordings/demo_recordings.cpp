#include "tools/make-recordings/demo_recordings.h"

#include <iterator>
#include <stdexcept>

#include "settings/settings.h"
#include "text/codepage.h"
#include "text/lines.h"
#include "tools/make-recordings/tool_paths.h"

namespace vostrel::tools {
namespace fs = std::filesystem;
namespace {

Recording recording(TextView folder_name, TextView title, TextView protect, StartTime start) {
  Metadata m;
  m.title = title;
  m.protect = protect;
  m.start = start;
  m.channel = folder_name.substr(folder_name.rfind(u'-') + 1);
  m.genre = u"ドキュメンタリー／教養";
  m.supplement = u"出演者が各地を訪ね、土地の人々と語り合います。\n字幕放送・解説放送あり。";
  m.minutes = 60;
  Recording r;
  r.folder_name = folder_name;
  r.metadata = std::move(m);
  return r;
}

// The start time that a folder name says, for the metadata file of a valid name.
StartTime named(TextView name) {
  auto field = [&](size_t at) { return (name[at] - u'0') * 10 + (name[at + 1] - u'0'); };
  return {2000 + field(0), field(3), field(6), field(9), field(12), field(15)};
}

Recording recording(TextView folder_name, TextView title, TextView protect) {
  return recording(folder_name, title, protect, named(folder_name));
}

}  // namespace

// In folder-name order, which is the order of the folder indexes.
std::vector<Recording> demo_recordings() {
  std::vector<Recording> set;
  // 30 February is no date: the date column comes from the metadata file.
  set.push_back(recording(u"12-02-30-21-00-00-1-BSプレミアム", u"映像の世紀　第１集「２０世紀の幕開け」", u"0",
                          {2012, 3, 1, 21, 0, 0}));
  set.push_back(recording(u"12-03-05-10-43-00-News", u"Weekly", u"1"));
  // Month 13 and no metadata file: no date at all, and the folder name gives the title.
  set.push_back({u"12-13-01-09-00-00-0-ＮＨＫ Ｅテレ", std::nullopt});
  // A long title whose cut falls in the middle of a two-cell character.
  set.push_back(recording(u"18-07-14-19-30-00-0-NHK総合",
                          u"NHKスペシャル　シリーズ　人体　神秘の巨大ネットワーク　第１集", u"0"));
  // Exactly as wide as the title column (28 cells): cut as well.
  set.push_back(recording(u"19-04-01-19-30-00-0-NHK総合", u"クローズアップ現代＋　特集号", u"0"));
  // One cell narrower: padded with one space.
  set.push_back(recording(u"20-01-15-18-00-00-0-TBS", u"日曜劇場「半沢直樹」 第1話!", u"1"));
  set.push_back(recording(u"20-08-08-06-00-00-1-ｱﾆﾏｯｸｽ", u"ﾆｭｰｽ ﾀﾞｲｼﾞｪｽﾄ", u"0"));
  set.push_back(recording(u"21-05-03-21-00-00-0-NHK総合", u"[字]ニュースウオッチ９", u"0"));
  set.push_back(recording(u"22-10-10-12-00-00-0-フジテレビ", u"Ｆ１グランプリ　日本ＧＰ　決勝", u"1"));
  // Lines ended by LF alone: the whole file is one line, and the title keeps its line break.
  Recording lf = recording(u"23-03-21-19-00-00-0-NHK総合", u"ドキュメント７２時間\n「駅前の食堂」", u"0");
  lf.line_end = LineEnd::lf;
  set.push_back(std::move(lf));
  Recording extra = recording(u"23-12-31-19-15-00-0-NHK総合", u"第７４回ＮＨＫ紅白歌合戦", u"1");
  extra.extra_subfolder = true;
  set.push_back(std::move(extra));
  Recording cut = recording(u"24-06-01-08-00-00-0-日テレ", u"ｽｯｷﾘ", u"0");
  cut.cut_before_protect = true;
  set.push_back(std::move(cut));
  // A folder that mAgicTV left with neither metadata file nor video.
  Recording empty_folder{u"24-11-02-21-00-00-0-NHK総合", std::nullopt};
  empty_folder.video = false;
  set.push_back(std::move(empty_folder));
  set.push_back(recording(u"24-11-03-20-00-00-1-WOWOWプライム", u"映画「七人の侍」", u"65535"));
  // Three episodes of one series, their titles written three ways: the space
  // report shows them as one series, and the plan to make room never
  // proposes the protected one.
  set.push_back(recording(u"24-11-08-22-00-00-0-NHK総合", u"【新】ドラマ１０「大奥」(1)", u"0"));
  set.push_back(recording(u"24-11-15-22-00-00-0-NHK総合", u"ドラマ１０「大奥」（２）［字］", u"1"));
  set.push_back(recording(u"24-11-22-22-00-00-0-NHK総合", u"[終]ドラマ１０「大奥」 #3「最終回」", u"0"));
  // A final of three hours in 4K, the largest by far.
  set.push_back(recording(u"24-12-18-23-00-00-1-BS4K", u"ＦＩＦＡワールドカップ　決勝", u"0"));
  // Video sizes as a recorder leaves them, in MiB: an hour is about 2.4 GB,
  // the film still being recorded has reached 6.8 GB, the 4K final 45 GB,
  // and the recording cut short by a crash left an empty video. Folder 12
  // has no video at all.
  const uint64_t mebibytes[] = {2410, 1205, 1530, 2890, 1740, 3120, 610,  1450, 4780,
                                2980, 9860, 0,    2330, 6970, 2650, 2710, 2690, 46080};
  static_assert(sizeof mebibytes / sizeof mebibytes[0] == 18);
  for (size_t i = 0; i < set.size() && i < std::size(mebibytes); ++i) set[i].video_bytes = mebibytes[i] << 20;
  // Real pictures, one for every three minutes of an hour, mostly 24-bit as
  // a recorder writes them; a few in the other forms a picture may take.
  for (size_t i = 0; i < set.size(); ++i) {
    set[i].chapter_pictures = 60 / 3 + 1;
    set[i].pictures = PictureForm::bgr24;
    set[i].picture_seed = i + 1;
  }
  set[1].pictures = PictureForm::palette8;           // Weekly
  set[6].pictures = PictureForm::palette8;           // ﾆｭｰｽ ﾀﾞｲｼﾞｪｽﾄ
  set[13].pictures = PictureForm::bgrx32_top_down;   // the film still being recorded
  set[17].pictures = PictureForm::bgrx32_top_down;   // the 4K final
  set[12].chapter_pictures = 0;                      // the folder left empty: no pictures either
  set[14].broken_picture = 4;                        // a picture cut short among good ones
  return set;
}

void write_demo_settings(const fs::path& settings_folder, const fs::path& record_folder) {
  fs::create_directories(settings_folder);
  const Text related = program_path(settings_folder) + u"\\related";
  const Text keywords[] = {u"ニュース", u"NHKスペシャル", u"Weekly"};
  std::vector<Text> lines = {
      u"\tvostrel demo settings, written by make-recordings: a TAB starts a comment",
      u"Dir=" + program_path(record_folder),
      u"列長28",  // two columns fit the window's design width
      u"wait3000\tthe status line is rebuilt every 3 seconds",
      u"intrpt=1",
      u"ゴミ箱=1",
  };
  // The keyword is the text before the TAB without its last character.
  for (const Text& keyword : keywords) {
    lines.push_back(u"FOLD:" + keyword + u" \t" + related + u"\\" + keyword);
    const fs::path folder = to_fs_path(related + u"\\" + keyword);
    fs::create_directories(folder);
    write_file(folder / to_fs_path(keyword + u" 番組表.txt"), encode_cp932(u"放送予定\r\n"));
    write_file(folder / "notes.txt", "notes\r\n");
  }
  const Text settings_file = program_path(settings_folder) + u"\\" + Text(kSettingsFileName);
  if (!write_lines(settings_file, lines)) throw std::runtime_error("cannot write " + to_utf8(settings_file));
}

}  // namespace vostrel::tools
