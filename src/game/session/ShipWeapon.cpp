#include "game/session/ShipWeapon.h"

ShipWeapon::Maker ShipWeapon::maker = nullptr;
