#pragma once
// A drag's data: a list of files in the file-drop format (CF_HDROP, Unicode
// paths), the one format offered. A list taken from a source is made each time
// a drop target asks for it, not when the drag starts. Once the drag is over
// the window freezes it: a target may keep the object after the window is gone.
#include <windows.h>

#include <ole2.h>

#include <functional>
#include <vector>

#include "text/text.h"
#include "window/shell/com_object.h"
#include "window/shell/com_ref.h"

namespace vostrel {

class FileDropData final : public ComObject<FileDropData, IDataObject, IID_IDataObject> {
 public:
  using FileSource = std::function<std::vector<Text>()>;

  static ComRef<FileDropData> from_source(FileSource source);
  static ComRef<FileDropData> holding(std::vector<Text> files);

  // Takes the list from the source one last time and lets the source go.
  void freeze();

  // IDataObject
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) override;

 private:
  friend class ComObject<FileDropData, IDataObject, IID_IDataObject>;
  FileDropData() = default;
  ~FileDropData() = default;
  std::vector<Text> files() const;

  FileSource source_;
  std::vector<Text> files_;
};

}  // namespace vostrel
