#pragma once
// Text ids 0 to 984, named as code refers to them.
