/*
 * Extends the base class's packet state and its property list with the one pointer, the base part
 * first in both, so every peer must keep that order.
 */
#include "engine/core/OxaBasePointer.h"

#include "engine/core/PropertyContainer.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_CLASS(OxaBasePointer, OxaBase, makeRegisteredObject<OxaBasePointer>)

void OxaBasePointer::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  packet->doPointer2(pObject);
}

void OxaBasePointer::addPropertiesTo(PropertyContainer* container) {
  OxaBase::addPropertiesTo(container);
  container->add(new PropertyPointer("pObject", 0, &pObject, OxaBase::staticRuntimeClass()));
}
