// Layout: the window's resize handling, the column count and its guide bars.
#include <cfenv>
#include <cmath>

#include "window/main_window/form1.h"

namespace vostrel {
namespace {

constexpr float kSmallestWidth = 2200;
constexpr float kSmallestHeight = 800;
constexpr float kList1RightMargin = 195;
constexpr float kList1HeightAllowance = 1000;
constexpr float kFrameOffset = 265;
constexpr float kTextBoxAllowance = 300;
constexpr float kTextBoxGap = 5;
constexpr float kGuideBarHeightAllowance = 250;

// The layout keeps these in 16-bit integers; a taller window is held at the limit.
int16_t to_int16_half_even(float value) {
  const float rounded = std::nearbyint(value);  // the default rounding: a half to the even one
  if (rounded > 32767) return 32767;
  if (rounded < -32768) return -32768;
  return static_cast<int16_t>(rounded);
}

void place_find_bar(Form1& form) {
  if (!form.find_bar.visible()) return;
  form.list1.set_height(form.form_height() - kList1HeightAllowance - FindBar::kHeight);
  form.find_bar.place(form.list1.left(), form.list1.top() + form.list1.height(), form.list1.width());
}

}  // namespace

int16_t Form1::column_count() const {
  // The caption holds the count as decimal digits.
  int value = 0;
  for (char16_t c : command3.text()) {
    if (c < u'0' || c > u'9') break;
    value = value * 10 + (c - u'0');
    if (value > 32767) return 32767;
  }
  return static_cast<int16_t>(value);
}

float Form1::form_width() const {
  RECT r{};
  GetWindowRect(hwnd_, &r);
  return dpi_.to_twips(r.right - r.left);
}

float Form1::form_height() const {
  RECT r{};
  GetWindowRect(hwnd_, &r);
  return dpi_.to_twips(r.bottom - r.top);
}

void Form1::resize() {
  const float width = form_width();
  const float height = form_height();
  if (width < kSmallestWidth || height < kSmallestHeight) return;
  list1.set_width(width - list1.left() - kList1RightMargin);
  list3.set_width(list1.width());
  list3.set_columns(list3.columns());  // the column width follows the strip's width
  list1.set_height(height - kList1HeightAllowance);
  frame1.set_top(list1.height() - frame1.height() + kFrameOffset);
  const int16_t third = to_int16_half_even((list1.height() - frame1.height() + kTextBoxAllowance) / 3);
  const int16_t two_thirds = to_int16_half_even(2.0f * third);
  text1.set_height(two_thirds);
  text2.set_top(text1.top() + text1.height() + kTextBoxGap);
  text2.set_height(third);
  progress_bar1.set_top(list1.top() + list1.height() / 2);
  progress_bar1.set_left(list1.left() + (list1.width() - progress_bar1.width()) / 2);
  // Everything above is laid out as designed; the find bar, while shown,
  // then takes its height from the bottom of the list, and the guide bars
  // below follow the shortened list.
  place_find_bar(*this);
  place_column_guides(column_count());
}

float Form1::minimum_form_width() const {
  // Each place turns into whole pixels on its own: a few pixels to spare.
  constexpr float kRounding = 120;
  return list1.left() + kList1RightMargin + find_bar.minimum_width() + kRounding;
}

void Form1::place_column_guides(int16_t count) {
  list1.set_columns(count);
  const float l = list1.left();
  const float w = list1.width();
  switch (count) {
    case 1:
      for (TextBox& bar : tline1) bar.set_visible(false);
      break;
    case 2:
      tline1[0].set_left(l + w / 2 - 150);
      tline1[0].set_visible(true);
      tline1[1].set_visible(false);
      tline1[2].set_visible(false);
      break;
    case 3:
      tline1[0].set_left(l + w / 3 - 150);
      tline1[1].set_left(l + (w / 3) * 2 - 160);
      tline1[0].set_visible(true);
      tline1[1].set_visible(true);
      tline1[2].set_visible(false);
      break;
    case 4:
      tline1[0].set_left(l + w / 4 - 150);
      tline1[1].set_left(l + (w / 4) * 2 - 160);
      tline1[2].set_left(l + (w / 4) * 3 - 170);
      for (TextBox& bar : tline1) bar.set_visible(true);
      break;
    default:
      break;  // a count the settings file gave outside 1 to 4 leaves the bars alone
  }
  for (TextBox& bar : tline1) bar.set_height(list1.height() - kGuideBarHeightAllowance);
}

void Form1::column_button_click() {
  int count = column_count() + 1;
  if (count > 4) count = 1;
  command3.set_text(Text(1, static_cast<char16_t>(u'0' + count)));
  place_column_guides(static_cast<int16_t>(count));
}

}  // namespace vostrel
