#include "window/shell/file_drop_data.h"

#include <shlobj.h>

#include <cstring>

namespace vostrel {
namespace {

FORMATETC file_drop_format() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// A DROPFILES block with the paths as wide strings, as CF_HDROP carries it;
// null when the memory cannot be had.
HGLOBAL make_drop_files(const std::vector<Text>& files) {
  // The paths one after the other, each ended by a NUL, and one more NUL.
  size_t characters = 1;
  for (const Text& f : files) characters += f.size() + 1;
  const size_t size = sizeof(DROPFILES) + characters * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GHND, size);
  if (!block) return nullptr;
  auto* header = static_cast<DROPFILES*>(GlobalLock(block));
  if (!header) {
    GlobalFree(block);
    return nullptr;
  }
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  auto* out = reinterpret_cast<char16_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES));
  for (const Text& f : files) {
    std::memcpy(out, f.data(), f.size() * sizeof(char16_t));
    out += f.size() + 1;  // GHND zeroed the terminators
  }
  GlobalUnlock(block);
  return block;
}

}  // namespace

ComRef<FileDropData> FileDropData::from_source(FileSource source) {
  auto* data = new FileDropData;
  data->source_ = std::move(source);
  return ComRef<FileDropData>::adopt(data);
}

ComRef<FileDropData> FileDropData::holding(std::vector<Text> files) {
  auto* data = new FileDropData;
  data->files_ = std::move(files);
  return ComRef<FileDropData>::adopt(data);
}

void FileDropData::freeze() {
  if (!source_) return;
  files_ = source_();
  source_ = nullptr;
}

std::vector<Text> FileDropData::files() const { return source_ ? source_() : files_; }

HRESULT FileDropData::QueryGetData(FORMATETC* format) {
  if (!format) return E_INVALIDARG;
  if (format->cfFormat != CF_HDROP || format->dwAspect != DVASPECT_CONTENT) return DV_E_FORMATETC;
  if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
  return S_OK;
}

HRESULT FileDropData::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!medium) return E_INVALIDARG;
  const HRESULT usable = QueryGetData(format);
  if (usable != S_OK) return usable;
  // An empty list would read as one empty path: there is nothing to give.
  const std::vector<Text> list = files();
  if (list.empty()) return DV_E_FORMATETC;
  HGLOBAL block = make_drop_files(list);
  if (!block) return E_OUTOFMEMORY;
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = block;
  medium->pUnkForRelease = nullptr;
  return S_OK;
}

HRESULT FileDropData::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

HRESULT FileDropData::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  if (out) out->ptd = nullptr;
  return E_NOTIMPL;
}

// Targets tell the source what they did (the shell's "Performed DropEffect"
// and the like); nothing here follows a drop up.
HRESULT FileDropData::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT FileDropData::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (direction != DATADIR_GET) return E_NOTIMPL;
  FORMATETC format = file_drop_format();
  return SHCreateStdEnumFmtEtc(1, &format, out);
}

HRESULT FileDropData::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT FileDropData::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT FileDropData::EnumDAdvise(IEnumSTATDATA**) { return OLE_E_ADVISENOTSUPPORTED; }

}  // namespace vostrel
