#pragma once
// What the pictures' tests share: a small picture of one colour and a
// receiver that keeps what a reading hands on.
#include <functional>
#include <string>
#include <vector>

#include "pictures/chapter_pictures.h"

namespace vostrel::test {

// A 24-bit picture of 16 x 9 pixels, all of one colour (0x00RRGGBB).
std::string small_bmp(uint32_t colour);

struct ReadPictures : PictureReceiver {
  bool was_listed = false;
  ChapterListing listing;
  std::vector<size_t> indexes;
  std::vector<DecodedPicture> pictures;
  std::function<void()> after_each;  // called after each picture is kept

  void listed(const ChapterListing& l) override {
    was_listed = true;
    listing = l;
  }
  void decoded(size_t index, DecodedPicture picture) override {
    indexes.push_back(index);
    pictures.push_back(std::move(picture));
    if (after_each) after_each();
  }
};

}  // namespace vostrel::test
