#pragma once
// Control and menu identifiers of Form1.
#include <windows.h>

namespace vostrel {

enum ControlId : int {
  kProgressBar1 = 100,
  kList3,
  kTline1_0,
  kTline1_1,
  kTline1_2,
  kText2,
  kText1,
  kFile1,
  kStatusBar1,
  kList1,
  kFrame1,
  kCombo1,
  kCommand1,
  kCommand2,
  kCheck1,
  kCommand3,
  kCommand4,
  kCommand5,
  kCommand6,
  kFindBar,
};

enum MenuId : int {
  kMnuCol1 = 200,
  kMnuCol2,
  kMnuCol3,
  kMnuCol4,
  kMnuWGno,
  kMnuWMpg,
  kMnuWFld,
  kMnuMod,
  kMnuDel,
  kMnuRef,
  kMnuFind,
  kMnuSelectAll,
  kMnuDeleteSelected,
  kMnuRecordFolder,
  kMnuPictures,
};

enum TimerId : UINT_PTR {
  kTimer1 = 1,
  kClockTimer = 2,  // keeps the status bar's date and time current
  kSelectionSumTimer = 3,  // the selection's video sizes, read a slice at a time
};

enum AppMessage : UINT {
  kSelectionChanged = WM_APP + 1,  // posted once for any number of changes in a row
  kSelectionSumSlice,              // the next slice of the selection's video sizes
};

}  // namespace vostrel
