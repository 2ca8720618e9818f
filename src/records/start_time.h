#pragma once
// A recording's start as a text and as a time: "YYYY-MM-DDTHH:MM" in local
// time, from the fields its date column is made of.
#include <cstdint>
#include <ctime>
#include <optional>

#include "text/text.h"

namespace vostrel {

// The start (the year 2000 + YY) from the date column's source, when its
// five fields are two digits each.
std::optional<Text> start_text(TextView folder_name, TextView metadata_text);

// "YYYY-MM-DDTHH:MM" as one number that orders as the text does
// (YYYYMMDDHHMM), and back; 0 gives none.
int64_t start_number(TextView start);
std::optional<Text> start_of_number(int64_t number);

// "YYYY-MM-DDTHH:MM" as local time; none when it is no such text.
std::optional<std::time_t> local_time(TextView start);

}  // namespace vostrel
