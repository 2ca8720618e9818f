#pragma once
// What tells the two programs apart.
#include "text/text.h"

namespace vostrel {

struct ProgramConfig {
  Text name;     // message box titles
  Text caption;  // the window caption as designed
  bool sorted;   // whether the recording list keeps its lines sorted
};

inline ProgramConfig vostrel_config() { return {u"vostrel", u"vostrel V1.15     Tarvosk.", true}; }
inline ProgramConfig vostrela_config() { return {u"vostrela", u"vostrela V1.15     Tarvosk.", false}; }

}  // namespace vostrel
