#pragma once
// Whether vostrel or vostrela is running: the lister must not replace the
// cache file under a running window, which saves its own list over it on close.
namespace vostrel::tools {

bool vostrel_is_running();

}  // namespace vostrel::tools
