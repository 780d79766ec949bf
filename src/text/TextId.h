#pragma once
// Every text id by name; the number is the text's position in the table.
//
// Naming scheme: each id is an enumerator of the unscoped enum in namespace `tid`, spelled
// exactly as the id's name (tid::CONFIRM, tid::DIK_ESCAPE, tid::COUNTRYNONE + country), with its
// number written out, so a misplaced row is caught by the table check rather than by a shifted
// number. A name that is a macro of the C or C++ library gets a trailing underscore: id 0,
// named NULL, is tid::NULL_. Reserved ids have no enumerator, only a comment. The row itself keeps
// the plain name ("NULL"), which is what Language::idsByName answers to.
#include "text/TextIdsFrontEnd.h"
#include "text/TextIdsInGame.h"

using TextId = int;

inline constexpr int TEXT_COUNT = 1608;  // ids 0 to 1607
inline constexpr int LANGUAGE_MAX = 7;   // columns: five Western languages, Russian, raw key names
