// Names of result codes, for log lines and fatal reports.
#include "platform/d3d/D3D8.h"

// Searches the table from the top and returns a string literal, which the caller must not free. A
// code that is not listed gives "Unknown" instead of null, so the result can go straight into a
// log line. A new code needs only a new row in the table.
const char* DXGetErrorString8(HRESULT result) {
  struct Name {
    HRESULT code;
    const char* name;
  };
  static const Name names[] = {
      {D3D_OK, "D3D_OK"},
      {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT"},
      {D3DERR_UNSUPPORTEDCOLOROPERATION, "D3DERR_UNSUPPORTEDCOLOROPERATION"},
      {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
      {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR"},
      {D3DERR_NOTFOUND, "D3DERR_NOTFOUND"},
      {D3DERR_MOREDATA, "D3DERR_MOREDATA"},
      {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
      {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
      {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
      {D3DERR_INVALIDDEVICE, "D3DERR_INVALIDDEVICE"},
      {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_FAIL, "E_FAIL"},
      {E_NOTIMPL, "E_NOTIMPL"},
  };
  for (const Name& n : names)
    if (n.code == result) return n.name;
  return "Unknown";
}
