// The collation of a sorted list box (LBS_SORT): CompareStringW in the user's
// locale, ignoring case. It is a word sort: hyphens and apostrophes weigh
// almost nothing, and digits compare as text ("10" before "9").
#include <windows.h>

#include <limits>

#include "catalogue/list_order.h"

namespace vostrel {
namespace {

int length_for_win32(TextView text) {
  constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<int>::max());
  return static_cast<int>(text.size() < kMax ? text.size() : kMax);
}

}  // namespace

int list_order_compare(TextView a, TextView b) {
  const int result = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()),
                                    length_for_win32(a), reinterpret_cast<const wchar_t*>(b.data()),
                                    length_for_win32(b));
  if (result == CSTR_LESS_THAN) return -1;
  if (result == CSTR_GREATER_THAN) return 1;
  // Equal for the list box (Weekly, weekly) or not comparable: fix the order by the codes.
  return a.compare(b);
}

}  // namespace vostrel
