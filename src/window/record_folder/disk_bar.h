#pragma once
// The record folder's drive as a picture: one bar across the window in four
// parts (this folder's recordings, the recycle bin, the rest of the used
// space, the free space) and a legend below it that gives each part's GB
// and share. Drawn in system colours, so it reads in high-contrast themes
// too; the bin's part is hatched, so it never depends on colour alone.
#include "records/space.h"
#include "window/controls/control.h"

namespace vostrel {

class DiskBar : public Control {
 public:
  // The height it needs at a width, in twips: the bar, two lines of legend
  // and the notes, however many lines they wrap to.
  float height_for(float width) const;

  void create(HWND parent, const Dpi& dpi, int id, HFONT font);
  // Nothing known yet: an empty bar.
  void clear();
  void set_figures(const SpaceFigures& figures);

  // The legend's lines, as drawn (for the window's tests and screen readers).
  Text legend_text() const;

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void paint(HDC dc, const RECT& client) const;
  Text part_label(int part) const;
  // The legend's lines at a width in pixels: two, or one a part.
  int legend_lines(HDC dc, int width) const;

  struct Part {
    Text label;
    uint64_t bytes = 0;
    bool known = false;
  };
  Part parts_[4];
  uint64_t total_ = 0;
  bool shares_ = true;  // false when the parts do not add up to the drive (sparse videos)
  Text note_;  // why a part is missing
  HFONT font_ = nullptr;
};

}  // namespace vostrel
