/*
 * Lets the player type a comment over the drawn game and starts its upload on request. Each tick
 * turns the pressed key into a character for type(), which edits the string and has relayout()
 * rebuild the visible pieces. The string itself is not passed to CommentUpload: it travels in the
 * screenshot, so the overlay must still be on screen when send() runs.
 */
#include "ui/session/CommentOverlay.h"

#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextLine.h"
#include "engine/core/WrappedText.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Sound.h"
#include "engine/media/SpriteDrawable.h"
#include "engine/media/TextRun.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "ui/UiState.h"
#include "ui/session/CommentUpload.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/WidgetResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CommentOverlay, SkippableOverlay, makeRegisteredObject<CommentOverlay>)

namespace {
constexpr char BACKSPACE = 8;
// The pieces hang from their top-left corners.
constexpr int PIECE_LAYOUT_FLAGS = 2;

// Clears the flag as it reads it, so one click acts once.
bool takeClick(MenuButton* button) {
  const bool clicked = button->bClicked;
  button->bClicked = false;
  return clicked;
}
}  // namespace

CommentOverlay::CommentOverlay() {
  // A role without the program's pictures (a tool reading a peer's snapshot) makes it bare.
  if (!oxa || !oxa->pResourceManager) return;
  // The texts are fixed English: the screen is for the makers' testers.
  addChild(new GameButton(0, PANEL_Y, 0, "Type in your comment here:", PANEL_WIDTH, PANEL_HEIGHT, false));
  textPieces = new OxaBase();
  addChild(textPieces);
  sendButton = new MenuButton(-BUTTON_X, BUTTON_Y, 0, "Send comment", "");
  addChild(sendButton);
  cancelButton = new MenuButton(BUTTON_X, BUTTON_Y, 0, "\x02 Cancel", "");
  addChild(cancelButton);
}

// Bytes above 0x7D fail too, so an accented letter such as 0xE9 is refused.
bool CommentOverlay::accepts(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b == 0x20 || (b >= 0x21 && b <= 0x5F) || (b >= 0x61 && b <= 0x7D);
}

// Character 0 and refused ones return before relayout(), so frames without typing keep the present
// pieces.
bool CommentOverlay::type(char c) {
  if (c == BACKSPACE) {
    if (comment.empty()) return false;
    widgets::findSound("pop")->playWithPitch(BACKSPACE_PITCH);
    comment.pop_back();
  } else if (c != 0 && accepts(c)) {
    widgets::findSound("pop")->play();
    comment += c;
  } else {
    return false;
  }
  relayout();
  return true;
}

// Rebuilds the pieces from nothing. At a width of 800 the wrap is 800 * 0.75 = 600, so lines start
// at x = -300; a run 120 wide puts the next one at -180. From line to line y falls by the font's
// line height.
void CommentOverlay::relayout() {
  if (!textPieces) return;
  textPieces->destroyChildren();
  FontQuad* font = widgets::fontSmall();
  const int screenWidth = oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualWidth : 800;
  const int wrap = int(std::trunc(float(screenWidth) * WRAP_SHARE));
  // The underscore is the cursor; it goes into this copy, not into comment.
  const WrappedText layout(comment + "_", font, wrap, -1);
  float y = FIRST_LINE_Y;
  for (BasicLink* l = layout.firstChild; l; l = l->next, y -= float(font->lineHeight)) {
    float x = -float(wrap / 2);
    for (BasicLink* r = static_cast<const TextLine*>(l)->firstChild; r; r = r->next) {
      const auto* run = static_cast<const TextRun*>(r);
      const uint32_t colour = run->colour == TEXT_DEFAULT_COLOUR ? 0xFFFFFFFFu : run->colour;
      auto* piece = new SpriteDrawable(x, y, 0, run->text, font, colour);
      piece->layoutFlags = PIECE_LAYOUT_FLAGS;
      textPieces->addChild(piece);
      x += float(run->width);
    }
  }
}

void CommentOverlay::tickContents(double t, double dt) {
  OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
  // The game beneath holds the mouse; the buttons are clicked with a free pointer.
  if (input) input->bReleaseMouseAtEdge = true;
  SkippableOverlay::tickContents(t, dt);
  // The buttons are null in the bare form the constructor can leave, hence the checks.
  if (sendButton && takeClick(sendButton)) {
    MyRootObject* root = MyRootObject::current();
    CommentUpload::send(root ? root->gameController : nullptr);
    bDone = true;
  }
  if (cancelButton && takeClick(cancelButton)) bDone = true;
  if (input && textPieces) type(input->keyToChar(input->getPressedKey()));
}

void CommentOverlay::renderContents() {
  MyRootObject* root = MyRootObject::current();
  // Drawn back to front: the game, this overlay, then the pointer on top.
  if (root && root->gameController) root->gameController->renderRoot();
  OxaBase::render();
  if (uiState && uiState->pContextManager && uiState->pContextManager->pointerLayer)
    uiState->pContextManager->pointerLayer->renderRoot();
}
