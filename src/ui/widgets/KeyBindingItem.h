#pragma once
// A menu item that shows the display name of a control's input code and, while the pointer is
// over it, takes the next key or button that goes down as the new binding. A key belongs to
// one action at most: binding it takes it away from any other action, which is left unbound.
#include <string>

#include "ui/widgets/MenuItem.h"

class KeyBindingItem : public MenuItem {
 public:
  KeyBindingItem(float x, float y, float z, std::string caption, std::string hint, int* key);
  ~KeyBindingItem() override;

  // Escape is never bound (it keeps closing the screen); no sound, no click.
  void tick(double t, double dt) override;
  // The bound code's name in the current language.
  void renderValue(float x, float y, float z) override;

  // Unbinds the code from every key setting of the application, then binds it to *key.
  static void bind(int* key, int code);

  int* pKey = nullptr;  // not owned
};
