/*
 * Tests how the main window lays out its controls when resized, and how the column button places
 * the divider bars over the list. Each test starts the form with one recording and a settings text
 * through the fixture, then drives it with resize_to and column_button_click and checks places
 * against sizes worked out from the design size of 11895 x 6255 twips. A resize below the smallest
 * size leaves the controls as they were. A column count outside one to four leaves the bars in
 * place until the next click.
 */
#include <cmath>

#include "pixel_twips.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

class Layout : public WindowTest {
 protected:
  Form1& start_with(const Text& settings) {
    add_recording({u"12-03-05-10-43-00-News", u"Weekly", u"sup", u"0"});
    write_settings(settings);
    return start();
  }
  // Sets the form's size and first checks that it took it within half a pixel, so every later
  // check rests on the size asked for rather than the one the window settled on.
  void resize_to(float width, float height) {
    form().set_form_geometry(0, 0, width, height);
    ASSERT_NEAR(form().form_width(), width, twips_per_pixel() / 2);
    ASSERT_NEAR(form().form_height(), height, twips_per_pixel() / 2);
  }
  // Bar 0 to 2 sit this far left of the boundaries between the list's columns.
  static float bar_offset(int bar) { return 150.0f + 10.0f * static_cast<float>(bar); }
};

TEST_F(Layout, DesignWidthGivesListAndStripTheSameWidth) {
  Form1& f = start_with(u"");
  resize_to(11895, 6255);
  const float tol = twips_per_pixel();
  EXPECT_NEAR(f.list1.left(), 1920, tol);
  // The list starts 1920 twips in and keeps 195 free at the right, so at the design width it is
  // 11895 - 1920 - 195 = 9780 wide.
  EXPECT_NEAR(f.list1.width(), 11895 - 1920 - 195, tol);
  EXPECT_EQ(f.list3.width(), f.list1.width());
  EXPECT_NEAR(f.list1.height(), 6255 - 1000, tol);
  // At the design height the list is 6255 - 1000 = 5255 tall, and the frame sits 265 below the
  // point where its bottom would meet the list's bottom.
  EXPECT_NEAR(f.frame1.top(), f.list1.height() - f.frame1.height() + 265, tol);
  // The two text boxes share what is above the frame, plus 300, in thirds rounded to whole twips:
  // the first takes two thirds, the second one third, 5 twips lower.
  const float third = std::nearbyint((f.list1.height() - f.frame1.height() + 300) / 3);
  EXPECT_NEAR(f.text1.top(), 0, tol);
  EXPECT_NEAR(f.text1.height(), 2 * third, tol);
  EXPECT_NEAR(f.text2.top(), f.text1.top() + f.text1.height() + 5, tol);
  EXPECT_NEAR(f.text2.height(), third, tol);
  EXPECT_NEAR(f.progress_bar1.top(), f.list1.top() + f.list1.height() / 2, tol);
  EXPECT_NEAR(f.progress_bar1.left(), f.list1.left() + (f.list1.width() - f.progress_bar1.width()) / 2, tol);
  // The left column keeps its design widths and places.
  EXPECT_NEAR(f.text1.width(), 1695, tol);
  EXPECT_NEAR(f.frame1.left(), 120, tol);
}

TEST_F(Layout, OnlyWindowsOfTheSmallestSizeOrLargerAreLaidOut) {
  Form1& f = start_with(u"");
  const struct {
    const char* name;
    float width;
    float height;
    bool laid_out;
  } cases[] = {
      {"one pixel too narrow", pixels_below(2200), pixels_at_least(800), false},
      {"one pixel too low", pixels_at_least(2200), pixels_below(800), false},
      {"smallest laid out", pixels_at_least(2200), pixels_at_least(800), true},
      {"large", 9000, 5000, true},
  };
  // Each case starts again from the design size, so an unchanged list can only mean the resize was
  // not laid out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resize_to(11895, 6255);
    const TwipsRect before = f.list1.place();
    resize_to(c.width, c.height);
    if (c.laid_out) {
      // fmax mirrors a layout that never gives the list a negative size.
      EXPECT_NEAR(f.list1.width(), std::fmax(0.0f, c.width - 1920 - 195), twips_per_pixel());
      EXPECT_NEAR(f.list1.height(), std::fmax(0.0f, c.height - 1000), twips_per_pixel());
    } else {
      EXPECT_EQ(f.list1.width(), before.width);
      EXPECT_EQ(f.list1.height(), before.height);
    }
  }
}

TEST_F(Layout, EnlargingAfterATooSmallWindowLaysOutFromTheNewSize) {
  Form1& f = start_with(u"");
  resize_to(11895, 6255);
  // A size too small to lay out must not be taken as the base for later sizes, so the list keeps
  // the design width here and then follows 8000 x 4000 directly: 8000 - 2115 = 5885 wide and 3000
  // tall, with bars 250 shorter.
  resize_to(pixels_below(2200), pixels_below(800));
  EXPECT_NEAR(f.list1.width(), 11895 - 1920 - 195, twips_per_pixel());
  resize_to(8000, 4000);
  EXPECT_NEAR(f.list1.width(), 8000 - 1920 - 195, twips_per_pixel());
  EXPECT_NEAR(f.list3.width(), 8000 - 1920 - 195, twips_per_pixel());
  EXPECT_NEAR(f.list1.height(), 3000, twips_per_pixel());
  for (const TextBox& bar : f.tline1) EXPECT_NEAR(bar.height(), 3000 - 250, twips_per_pixel());
}

TEST_F(Layout, ColumnButtonCyclesTheCountAndPlacesTheBars) {
  Form1& f = start_with(u"");
  resize_to(11895, 6255);
  const float l = f.list1.left();
  const float w = f.list1.width();
  const float tol = twips_per_pixel();
  ASSERT_EQ(f.command3.text(), u"2");
  const struct {
    const char16_t* caption;
    bool shown[3];
  } clicks[] = {
      {u"3", {true, true, false}},
      {u"4", {true, true, true}},
      {u"1", {false, false, false}},
      {u"2", {true, false, false}},
  };
  // The bar places from the previous click, used to check that bars hidden at one column stay
  // where the four-column layout put them.
  float last_left[3] = {};
  // The caption cycles 2, 3, 4, 1, 2, and with a count of n only the first n - 1 bars show.
  for (const auto& c : clicks) {
    SCOPED_TRACE(std::string(c.caption, c.caption + 1));
    f.column_button_click();
    EXPECT_EQ(f.command3.text(), c.caption);
    const int count = c.caption[0] - u'0';
    EXPECT_EQ(f.list1.columns(), count);
    for (int bar = 0; bar < 3; ++bar) {
      EXPECT_EQ(f.tline1[bar].visible(), c.shown[bar]) << "bar " << bar;
      if (c.shown[bar]) {
        // For example with three columns, bar 1 sits two thirds along the list, at l + 2w/3, less
        // its offset of 160.
        const float boundary = l + (w / static_cast<float>(count)) * static_cast<float>(bar + 1);
        EXPECT_NEAR(f.tline1[bar].left(), boundary - bar_offset(bar), tol) << "bar " << bar;
      } else if (count == 1) {
        // Hidden bars keep the places of the four-column layout.
        EXPECT_EQ(f.tline1[bar].left(), last_left[bar]) << "bar " << bar;
      }
      EXPECT_NEAR(f.tline1[bar].height(), f.list1.height() - 250, tol);
      last_left[bar] = f.tline1[bar].left();
    }
  }
}

TEST_F(Layout, CountOutsideOneToFourLeavesTheBarsUntilTheNextClick) {
  // The settings give seven columns, which the button shows and the list takes, though there are
  // only three bars.
  Form1& f = start_with(u"列数7\r\n");
  EXPECT_EQ(f.command3.text(), u"7");
  EXPECT_EQ(f.list1.columns(), 7);
  TwipsRect before[3];
  bool shown_before[3];
  for (int bar = 0; bar < 3; ++bar) {
    before[bar] = f.tline1[bar].place();
    shown_before[bar] = f.tline1[bar].visible();
  }
  resize_to(9000, 5000);
  for (int bar = 0; bar < 3; ++bar) {
    SCOPED_TRACE(bar);
    // With a count outside one to four the resize leaves each bar's place and visibility as they
    // were, yet still sets its height.
    EXPECT_EQ(f.tline1[bar].left(), before[bar].left);
    EXPECT_EQ(f.tline1[bar].visible(), shown_before[bar]);
    EXPECT_NEAR(f.tline1[bar].height(), f.list1.height() - 250, twips_per_pixel());
  }
  // From seven the next click wraps to one, which hides every bar.
  f.column_button_click();
  EXPECT_EQ(f.command3.text(), u"1");
  EXPECT_EQ(f.list1.columns(), 1);
  for (const TextBox& bar : f.tline1) EXPECT_FALSE(bar.visible());
}

TEST_F(Layout, EveryResizeSetsTheHeightOfHiddenBarsToo) {
  Form1& f = start_with(u"列数1\r\n");
  for (float height : {6255.0f, 3000.0f, 8000.0f}) {
    resize_to(11895, height);
    for (const TextBox& bar : f.tline1) {
      EXPECT_FALSE(bar.visible());
      // For example at a height of 3000 the list is 2000 tall and every bar 1750, though none is
      // shown.
      EXPECT_NEAR(bar.height(), height - 1000 - 250, twips_per_pixel()) << height;
    }
  }
}

}  // namespace
}  // namespace vostrel::test
