#pragma once
// Text ids 985 to 1607, named as code refers to them.
