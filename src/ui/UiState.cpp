/*
 * The pointer follows the latest object constructed; destroying an older one leaves it alone.
 */
#include "ui/UiState.h"

UiState* uiState = nullptr;

UiState::UiState() { uiState = this; }

UiState::~UiState() {
  if (uiState == this) uiState = nullptr;
}
