/*
 * Lists the role's own id counter, by address, after the inherited properties; THEROLE is tested
 * because it is null between ticks.
 */
#include "engine/core/RootObject.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyInt.h"
#include "engine/core/RemoteCallRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(RootObject, OxaBase, makeRegisteredObject<RootObject>)

void RootObject::addPropertiesTo(PropertyContainer* container) {
  OxaBase::addPropertiesTo(container);
  if (THEROLE) container->add(new PropertyInt("THEROLE->nextObjectUID", PROP_UNSIGNED, &THEROLE->nextObjectUID));
}
