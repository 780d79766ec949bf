#pragma once
// Every text id by name; the number is the text's position in the table.
#include "text/TextIdsFrontEnd.h"
#include "text/TextIdsInGame.h"
