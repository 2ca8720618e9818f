#pragma once
// The mutex a running vostrel or vostrela holds. The window creates it to
// refuse a second copy; the lister only looks for it, before it replaces the
// cache file that a running window saves its own list over when it closes.
#include "text/text.h"

namespace vostrel {

// One name for both programs: they share every file in the working folder.
inline constexpr TextView kSingleInstanceMutexName = u"Local\\vostrel-single-instance";

}  // namespace vostrel
