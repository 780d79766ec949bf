/*
 * Supplies the default packet walk of a property tree and the text form shared by floats and
 * doubles.
 */
#include "engine/core/Property.h"

#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(Property, OxaBase, nullptr)

void Property::netSerialize(Packet* packet) {
  // An excluded property returns before the loop, so its whole subtree is left out too.
  if ((flags & PROP_NONET) && (packet->flags & Packet::FLAG_NETWORK)) return;
  if ((flags & PROP_NOSAVE) && (packet->flags & Packet::FLAG_SNAPSHOT)) return;
  for (BasicLink* l = firstChild; l; l = l->next) static_cast<OxaBase*>(l)->netSerialize(packet);
}

std::string Property::toString() { return formatString("%s:%s", name.c_str(), valueString().c_str()); }

std::string formatPropertyFloat(double value) {
  std::string s = formatString("%.9lf", value);
  // Infinity and NaN print without a point and stay untouched; 2 prints as 2.000000000, shrinks to
  // "2." and gets one zero back.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.push_back('0');
  }
  return s;
}
