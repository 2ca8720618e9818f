#pragma once
// What a recording folder's name says beside its start. mAgicTV names a
// folder "YY-MM-DD-HH-MM-SS-T-CHANNEL": the start to the second, the tuner's
// digit and the channel, as in "24-11-02-21-00-00-0-NHK総合".
#include <optional>

#include "text/text.h"

namespace vostrel {

// The part after the seconds ("0-NHK総合"), which tells apart recordings of
// the same minute. None when the name does not begin with the six two-digit
// fields of a start and their dashes, or nothing follows them.
std::optional<TextView> part_after_seconds(TextView folder_name);

// The channel ("NHK総合"): the text after the tuner's digit and its dash.
// None unless the name has the whole form with a channel of one character
// or more.
std::optional<TextView> channel_of(TextView folder_name);

}  // namespace vostrel
