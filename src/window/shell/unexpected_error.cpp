#include "window/shell/unexpected_error.h"

#include <exception>
#include <string_view>

namespace vostrel {
namespace {

std::function<void(const Text&)>& handler() {
  static std::function<void(const Text&)> set;
  return set;
}

// An exception's text, ASCII as the library writes it; anything else shows as "?".
Text text_of(std::string_view what) {
  Text text(what.size(), u'?');
  for (size_t i = 0; i < what.size(); ++i) {
    if (static_cast<unsigned char>(what[i]) < 0x80) text[i] = static_cast<char16_t>(what[i]);
  }
  return text;
}

}  // namespace

void set_unexpected_error_handler(std::function<void(const Text& what)> set) { handler() = std::move(set); }

void report_unexpected_error() noexcept {
  Text what;
  try {
    throw;
  } catch (const std::exception& e) {
    what = text_of(e.what());
  } catch (...) {
    what = u"?";
  }
  // One at a time: a failure while the first is being said ends the program.
  static bool reporting = false;
  if (reporting || !handler()) std::terminate();
  reporting = true;
  try {
    handler()(what);
  } catch (...) {
    std::terminate();
  }
  reporting = false;
}

}  // namespace vostrel
