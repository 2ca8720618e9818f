#include "settings/registry.h"

namespace vostrel {

// No registry here: the record folder must come from the settings file.
RegistryFolder read_registry_record_folder() { return {}; }

}  // namespace vostrel
