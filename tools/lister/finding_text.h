#pragma once
// A finding of the health check in the lister's English words: the reason
// field of its line.
#include "records/finding.h"
#include "text/text.h"

namespace vostrel::tools {

Text english_reason(const Finding& finding);

}  // namespace vostrel::tools
